// The place kick's odds box on the headless console: the odds it shows,
// clamped in its argument word, and the box and text gone once the play is
// dead, in the same tick when the play was dead already; and a save state
// taken while it waits for the dead ball.
#include "overlay_console.hpp"
#include "resumed_runs.hpp"

#include "menu_scene.hpp"
#include "screen_fixture.hpp"

#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <main_segment/functions.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using namespace ovl_a;
using dideve::memory::word;

constexpr uint32_t odds_format = 0x80338CA0;
constexpr uint32_t text_owner = 0x320;
constexpr uint32_t box_class = 0x32A;
constexpr uint32_t block = 0x806EB000;
constexpr uint32_t process_id = 0x777;

class KickOddsBox : public match_test::OverlayTest {
protected:
    // The planted format prints all three arguments, so the expected strings check more than the
    // odds: in "10 FF00FFFF 64%" the 10 and the colour word come from the box's own call.
    KickOddsBox() { console.ram().write_string(odds_format, "%d %X %d%%"); }

    // Runs the box for `ticks` ticks, the play dead from tick `dead_at`;
    // `each` looks after every tick.
    void run_box(int32_t odds, uint32_t dead_at, uint32_t ticks, const std::function<void(uint32_t)>& each) {
        // With `dead_at` 0 the play is over before the process starts. The loop below counts from
        // 1 and so has no tick that matches 0.
        word(rdram(), play_state) = dead_at == 0 ? phase_over : phase_live;
        word(rdram(), block) = static_cast<uint32_t>(odds);
        console.run([&](main_test::Scheduler& scheduler) {
            scheduler.call(func_802740D4, {0x806F0700, process_id, 0x8032A64C, static_cast<uint32_t>(odds)}, {0, 0, 0});
            for (uint32_t tick = 1; tick <= ticks; ++tick) {
                // The play state changes before the tick's frame, so the box can see the dead ball
                // within tick `dead_at` itself, and `each` looks afterwards.
                if (tick == dead_at)
                    word(rdram(), play_state) = phase_over;
                menu_test::frames(scheduler, 1);
                each(tick);
            }
            // Ends what may be left of the process, so that the next case's lookup by id cannot
            // find an older box.
            scheduler.call(func_80275058, {process_id, 0xFFFFFFFF});
        });
    }
    std::vector<std::string> shown() {
        std::vector<std::string> strings;
        for (const menu_test::Text& text : menu_test::texts_of(rdram(), text_owner))
            strings.push_back(text.string);
        return strings;
    }
    // Gives the address of the process's argument words, or 0 when no process has the id. Callers
    // must ask while the box still waits.
    uint32_t process_block() {
        for (uint32_t record : main_test::process_records(rdram()))
            if (word(rdram(), record + main_segment::process::id) == process_id)
                return word(rdram(), record + main_segment::process::stack);
        return 0;
    }
};

TEST_F(KickOddsBox, TheOddsShowBetweenFiveAndNinetyFiveUntilThePlayIsDead) {
    struct Case {
        int32_t odds;
        const char* shown;
        uint32_t kept;
    };
    // The limits are 5 and 95, compared as signed numbers: 3 and -40 both rise to 5, 120 falls to
    // 95 and 64 stays. Compared as unsigned, -40 would be a huge number and end at 95.
    for (const Case& test : {Case{3, "10 FF00FFFF 5%", 5}, Case{120, "10 FF00FFFF 95%", 95},
                             Case{-40, "10 FF00FFFF 5%", 5}, Case{64, "10 FF00FFFF 64%", 64}}) {
        SCOPED_TRACE(test.odds);
        std::vector<std::string> while_live;
        uint32_t kept = 0;
        size_t boxes_live = 0;
        // This count and the "?" below start as the opposite of what is expected, so the test
        // fails if the look at tick 8 doesn't happen.
        size_t boxes_dead = 1;
        std::vector<std::string> after_dead{"?"};
        // The ball dies at tick 6. Tick 4 looks at the waiting box and tick 8 at what is left of
        // it.
        run_box(test.odds, 6, 8, [&](uint32_t tick) {
            if (tick == 4) {
                while_live = shown();
                kept = word(rdram(), process_block());
                boxes_live = menu_test::sprites_tagged(rdram(), box_class).size();
            }
            if (tick == 8) {
                after_dead = shown();
                boxes_dead = menu_test::sprites_tagged(rdram(), box_class).size();
            }
        });
        EXPECT_EQ(while_live, std::vector<std::string>{test.shown});
        EXPECT_EQ(kept, test.kept) << "the argument word holds the shown value";
        EXPECT_EQ(boxes_live, 1u);
        EXPECT_TRUE(after_dead.empty());
        EXPECT_EQ(boxes_dead, 0u);
    }
}

TEST_F(KickOddsBox, StartedAfterTheDeadBallItLeavesNothingBehindInItsFirstTick) {
    std::vector<std::string> texts{"?"};
    size_t boxes = 1;
    // The play is over from the start and one tick runs, so the box has no second tick in which to
    // clean up.
    run_box(50, 0, 1, [&](uint32_t) {
        texts = shown();
        boxes = menu_test::sprites_tagged(rdram(), box_class).size();
    });
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(boxes, 0u);
}

void plant_box(main_test::MainConsole& console) {
    screen_test::plant_screen_data(console);
    console.ram().write_string(odds_format, "%d %X %d%%");
    word(console.rdram(), play_state) = phase_live;
    // 120 lies above the upper limit, so the resumed run goes through the clamp as well.
    word(console.rdram(), block) = 120;
}

// The ball is dead from the twelfth pass on.
void kill_ball(uint8_t* rdram, uint32_t pass) {
    // One write is enough, as the word stays in console RAM. Pass 12 comes after the 6 and 8 given
    // to the resumed run and before its 20, so the box is still waiting at both.
    if (pass == 12)
        word(rdram, play_state) = phase_over;
}

std::pair<uint32_t, uint32_t> no_input(uint32_t) { return {0, 0}; }

TEST(KickOddsBoxResume, TheBoxResumesWhileItWaitsForTheDeadBall) {
    const main_test::Scenario scenario{plant_box, {{0x8032A64C, block}}, no_input, kill_ball, {play_state, phase_over}};
    main_test::expect_resumed_run(scenario, 6, 8, 20, {ovl_a::section()});
}

} // namespace
