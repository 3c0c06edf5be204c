// The route-end action picker headless on the process manager: the point
// made the path's end, the action it opens on, the user port's steps with
// their wrap, confirm and cancel, what each leaves in the point's flags and
// in the changed mark, a point past the path refused; and a snapshot while
// it waits resumes into the same choice.
#include "play_editor_scene.hpp"
#include "resumed_runs.hpp"
#include "screen_fixture.hpp"

#include <main_segment/flow_functions.hpp>
#include <main_segment/names.hpp>
#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <cstdint>
#include <map>
#include <vector>

namespace {

using namespace screen_test;
using namespace play_editor_test;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

constexpr uint32_t port = 0;
// Figure 2's path: paths start 0x14 into the buffer and take 32 bytes each, eight points of 4
// bytes. The index must match the figure that plant_route_end builds.
constexpr uint32_t path = ovl_b::play_edit_buffer + 0x14 + 32 * 2;
// Point 3, 12 bytes into the path. Its first two bytes are the position and the halfword at +2
// holds the flags.
constexpr uint32_t end_point = path + 4 * 3;
constexpr uint32_t up = 0x01;
constexpr uint32_t down = 0x02;
constexpr uint32_t confirm = 0x10;
constexpr uint32_t cancel = 0x20;

// Action a's flags are bit a, but action 5 has none.
uint16_t action(uint32_t a) { return a == 5 ? 0 : static_cast<uint16_t>(1u << a); }

// Plants all that a run reads: the flags table of actions 0-10, the title and help texts, the user
// port and a path whose point 3 carries `flags`. That point sits at 14, 14, so a position of zero
// after a run is the picker's doing.
void plant_route_end(main_test::MainConsole& console, uint16_t flags) {
    uint8_t* rdram = console.rdram();
    for (uint32_t a = 0; a <= 10; ++a)
        word(rdram, 0x8032F53C + 4 * a) = action(a);
    console.ram().write_string(0x8033B188, "\x1b%dc\x1b%dc%s");
    console.ram().write_string(0x806E2000, "ROUTE END");
    console.ram().write_words(0x8032F5F8, std::vector<uint32_t>{0x806E2000, 0});
    console.ram().write_string(0x806E2010, "UP AND DOWN");
    console.ram().write_string(0x806E2020, "TO CHOOSE");
    console.ram().write_words(0x8032F990, std::vector<uint32_t>{0x806E2010, 0x806E2020});
    word(rdram, ovl_b::user_port) = port;
    PlayBuilder play(rdram);
    play.start(2, 10, 5).point(2, 1, 10, 9, 0).point(2, 2, 12, 12, 0).point(2, 3, 14, 14, flags);
    // Cleared after the path is built, so a 1 found later comes from the run itself.
    word(rdram, ovl_b::play_changed) = 0;
}

class RouteEndPicker : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        start_play_editor(console);
    }
    // Runs the picker to its end and returns its result. `presses` maps a tick to the buttons
    // pressed in it and is copied into the hook, which stays set after this call returns.
    uint32_t pick(std::map<uint32_t, uint32_t> presses, uint32_t point = 3) {
        // Drops a press left over from an earlier case before the new run can read it.
        word(rdram(), main_segment::player_presses) = 0;
        each_tick = [this, presses](uint32_t tick) {
            press_for_tick(rdram(), presses, tick, port);
            // The title is noted while the picker is still up, since its display is gone once the
            // call returns.
            if (tick == 1)
                title = strings_of(0x1000);
        };
        return run_call(ovl_b_func_8030CAF8, {path, point});
    }
    std::vector<std::string> title;
};

TEST_F(RouteEndPicker, TheUserStepsThroughTheActionsAndConfirmsOrCancels) {
    struct Case {
        const char* name;
        uint16_t entry;
        std::map<uint32_t, uint32_t> presses;
        // The chosen action's number, or 0xFFFFFFFF on cancel.
        uint32_t result;
        uint16_t flags;
        // A step onto an action with flags sets the mark, and a cancel does not take it back: from
        // 0x0008, up twice goes 3, 2, 1, then cancel restores 0x0008 but leaves 1. Stepping from 4
        // to 5, which has no flags, leaves 0.
        uint32_t changed;
    };
    const Case cases[] = {
        {"confirm the action it opens on", 0x0008, {{1, confirm}}, 3, 0x0008, 0},
        {"flags of no action open on action 0; cancel restores them", 0x4000, {{1, cancel}}, 0xFFFFFFFF, 0x4000, 0},
        {"cancel after moves restores the entry flags", 0x0008, {{1, up}, {3, up}, {5, cancel}}, 0xFFFFFFFF, 0x0008, 1},
        {"up from action 0 gives 10", 0x0001, {{1, up}, {3, confirm}}, 10, 0x0400, 1},
        {"down from action 10 gives 0", 0x0400, {{1, down}, {3, confirm}}, 0, 0x0001, 1},
        {"an action without flags clears them unchanged", 0x0010, {{1, down}, {3, confirm}}, 5, 0, 0},
        {"cancel wins over a confirm in the same tick", 0x0008, {{1, confirm | cancel}}, 0xFFFFFFFF, 0x0008, 0},
        {"other buttons wait", 0x0008, {{1, 0x04}, {2, 0x40}, {3, down}, {5, confirm}}, 4, 0x0010, 1},
    };
    for (const Case& test : cases) {
        // Planted anew for each case, because a run changes the point's flags and zeroes its
        // position.
        plant_route_end(console, test.entry);
        EXPECT_EQ(pick(test.presses), test.result) << test.name;
        EXPECT_EQ(half(rdram(), end_point + 2), test.flags) << test.name;
        // Holds for the cancelled cases too: cancel brings back the flags, not the position.
        EXPECT_EQ(byte(rdram(), end_point), 0) << test.name << ": the point ends the path";
        EXPECT_EQ(byte(rdram(), end_point + 1), 0) << test.name;
        EXPECT_EQ(word(rdram(), ovl_b::play_changed), test.changed) << test.name;
        EXPECT_EQ(title, std::vector<std::string>{"ROUTE END"}) << test.name;
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 0xC07).empty()) << test.name;
        EXPECT_TRUE(menu_test::texts_of(rdram(), 0x1060).empty()) << test.name;
    }
}

TEST_F(RouteEndPicker, APointPastThePathsEightIsRefusedUntouched) {
    plant_route_end(console, 0x0008);
    // Points 0-7 fill the 32 bytes, so index 8 lands on the first word of figure 3's path; the
    // marker there shows whether the call wrote to it.
    const uint32_t beyond = path + 4 * 8;
    word(rdram(), beyond) = 0x11223344;
    EXPECT_EQ(pick({{1, confirm}}, 8), 0xFFFFFFFFu);
    EXPECT_EQ(word(rdram(), beyond), 0x11223344u);
    EXPECT_EQ(word(rdram(), ovl_b::play_changed), 0u);
}

// A snapshot while the picker waits resumes into the same action.
const main_test::Scenario waiting_route_end{
    [](main_test::MainConsole& console) {
        start_play_editor(console);
        plant_route_end(console, 0x0008);
        // The picker's entry address, then its arguments: the path and point 3.
        console.ram().write_words(0x806E0400, std::vector<uint32_t>{0x8030CAF8, path, 3, 0, 0, 0});
    },
    {{0, 0x806E0400}},
    [](uint32_t pass) {
        // The picker opens on action 3, the down at pass 10 moves it to 4 and the confirm at pass
        // 30 takes it. The point's word then reads 0x00000010: position zero, flags 1 << 4.
        const uint32_t pressed = pass == 10 ? down : pass == 30 ? confirm : 0;
        return std::pair<uint32_t, uint32_t>{0, pressed << (8 * port)};
    },
    nullptr,
    {end_point, 0x00000010},
};

TEST(RouteEndPickerResume, ResumesWhileThePickerWaits) { main_test::expect_resumed_run(waiting_route_end, 15, 19, 50); }

} // namespace
