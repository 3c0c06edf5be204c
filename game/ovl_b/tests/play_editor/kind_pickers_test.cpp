// The play kind picker and the start-row toggle headless on the process
// manager: the line they open on, the user port's moves (the kind's wrap,
// the toggle's stops), what each move writes into the edited play, the
// offense's question and its formation picker afterwards, a new play's
// defaults; and a snapshot while the toggle waits resumes into the same
// choice.
#include "formation_scene.hpp"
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
using dideve::memory::word;

// Presses travel packed in one word with a byte per port, so a button of port 2 sits 16 bits up:
// down, 0x02, becomes 0x00020000. With a port other than 0, a picker that read the lowest byte
// would see no move at all.
constexpr uint32_t port = 2;
constexpr uint32_t buffer = ovl_b::play_edit_buffer;
// The byte after this one, at 0x111, holds the formation that goes with the kind, and the tests
// read it as buffer + 0x111.
constexpr uint32_t kind = buffer + 0x110;
constexpr uint32_t up = 0x01;
constexpr uint32_t down = 0x02;
constexpr uint32_t left = 0x04;
constexpr uint32_t right = 0x08;
constexpr uint32_t select_button = 0x10;

// Offense: a plain kind and the goal-line kind; defense: two plain kinds.
void plant_kinds(main_test::MainConsole& console) {
    // The table is two pairs of words, picked by the picker's second argument: 0 takes 0x01 and
    // 0x20, 1 takes 0x31 and 0x32. The play itself keeps the chosen kind as a single byte.
    console.ram().write_words(0x8032FAD4, std::vector<uint32_t>{0x01, 0x20, 0x31, 0x32});
}

class KindPickers : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        start_play_editor(console);
        plant_formations(console, port);
        plant_kinds(console);
    }
    // Puts figure 3 on row 7, so a formation that places the figures shows up as a changed row.
    // With `path` the play also gets one path point, which is what makes the offense's question
    // appear.
    void plant_play(uint8_t play_kind, bool path = false) {
        PlayBuilder play(rdram());
        play.start(3, 20, 7);
        if (path)
            play.point(1, 1, 12, 12, 0);
        byte(rdram(), kind) = play_kind;
        // Cleared last, after the play is built, so a 1 found after the run was written by the
        // picker and not by this preparation.
        word(rdram(), ovl_b::play_changed) = 0;
    }
    // Runs a picker to its end with `presses` mapping a tick to the buttons newly pressed in it.
    // The map is captured by value because `each_tick` stays set after this method returns.
    void press(dideve_func_t* picker, std::vector<uint32_t> arguments, std::map<uint32_t, uint32_t> presses) {
        // A press left over from the case before would otherwise be taken as this picker's first
        // move.
        word(rdram(), main_segment::player_presses) = 0;
        bar_y = 0.0f;
        each_tick = [this, presses](uint32_t tick) {
            press_for_tick(rdram(), presses, tick, port);
            for (const menu_test::Sprite& sprite : menu_test::sprites_tagged(rdram(), 0xC07))
                if (tick == 1 && sprite.z == 4.0f)
                    bar_y = sprite.y;
        };
        run_call(picker, arguments);
    }
    float bar_y = 0.0f;
};

TEST_F(KindPickers, TheKindMovesByTheUserPortAndWrapsBetweenItsTwoValues) {
    struct Case {
        const char* name;
        uint8_t from;
        std::map<uint32_t, uint32_t> presses;
        uint8_t to;
        uint32_t changed;
    };
    // With only two values, up and down both come to the same swap. A kind found in neither place
    // counts as the first one: 0x55 moves to 0x32 either way, yet select alone leaves 0x55 in the
    // play and the changed word at 0, since only a move writes.
    const Case cases[] = {
        {"select keeps the kind", 0x32, {{1, select_button}}, 0x32, 0},
        {"up from the second", 0x32, {{1, up}, {3, select_button}}, 0x31, 1},
        {"up from the first wraps", 0x31, {{1, up}, {3, select_button}}, 0x32, 1},
        {"down from the second wraps", 0x32, {{1, down}, {3, select_button}}, 0x31, 1},
        {"neither kind, select keeps it", 0x55, {{1, select_button}}, 0x55, 0},
        {"neither kind, down takes the second", 0x55, {{1, down}, {3, select_button}}, 0x32, 1},
        {"neither kind, up takes the second", 0x55, {{1, up}, {3, select_button}}, 0x32, 1},
        {"a move with the select counts", 0x31, {{1, down | select_button}}, 0x32, 1},
        {"left and right do nothing", 0x31, {{1, left}, {2, right}, {3, select_button}}, 0x31, 0},
    };
    for (const Case& test : cases) {
        plant_play(test.from);
        // The first argument is 0 for a play that already exists, the second is 1 for defense, so
        // neither a formation nor a question follows the choice.
        press(ovl_b_func_8030A8FC, {0, 1}, test.presses);
        EXPECT_EQ(byte(rdram(), kind), test.to) << test.name;
        EXPECT_EQ(word(rdram(), ovl_b::play_changed), test.changed) << test.name;
        // The cases share one console, so whatever a picker left on the screen would still be
        // there for the next case to count.
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 0xC07).empty()) << test.name;
        EXPECT_TRUE(menu_test::texts_of(rdram(), 0x1060).empty()) << test.name;
    }
}

TEST_F(KindPickers, ANewPlayTakesTheFirstKindAndOnOffenseItsFormation) {
    plant_play(0x55);
    // No presses are given because a new play must get its defaults without waiting for the user.
    press(ovl_b_func_8030A8FC, {1, 1}, {});
    EXPECT_EQ(byte(rdram(), kind), 0x31);
    EXPECT_EQ(byte(rdram(), buffer + 0x111), 0) << "no formation on defense";

    plant_play(0x55);
    press(ovl_b_func_8030A8FC, {1, 0}, {});
    // 0x55 was planted because it is in neither pair, so finding the first kind here proves that
    // it was written.
    EXPECT_EQ(byte(rdram(), kind), 0x01);
    EXPECT_EQ(byte(rdram(), buffer + 0x111), 2) << "the offense's first formation, no picker";
}

TEST_F(KindPickers, OnOffenseTheFormationPickerFollowsForTheKindChosen) {
    // The goal-line kind places its formation without a picker.
    plant_play(0x01);
    // Down at tick 1 goes from 0x01 to 0x20 and select at tick 3 takes it; no later press is
    // needed, as formation 7 is placed at once.
    press(ovl_b_func_8030A8FC, {0, 0}, {{1, down}, {3, select_button}});
    EXPECT_EQ(byte(rdram(), kind), 0x20);
    EXPECT_EQ(byte(rdram(), buffer + 0x111), 7);
    // A figure's data takes 32 bytes from 0x14 on, with the row in the second byte: 0x15 + 96 is
    // 0x75 for figure 3, which started on row 7.
    EXPECT_EQ(byte(rdram(), buffer + 0x15 + 32 * 3), 2) << "figure 3 on row 2";
    // A plain kind opens the formation picker, which the user moves on.
    plant_play(0x20);
    // The first two presses belong to the kind picker, the last two to the formation picker that
    // opens after it: down at tick 5 moves on to formation 3, select at tick 7 takes it.
    press(ovl_b_func_8030A8FC, {0, 0}, {{1, up}, {3, select_button}, {5, down}, {7, select_button}});
    EXPECT_EQ(byte(rdram(), kind), 0x01);
    EXPECT_EQ(byte(rdram(), buffer + 0x111), 3);
}

TEST_F(KindPickers, AnOffensePlayWithPathsAsksFirst) {
    plant_play(0x01, true);
    // A single select answers the question on the choice it opens with, which is to decline; the
    // run ends there and no kind picker follows.
    press(ovl_b_func_8030A8FC, {0, 0}, {{1, select_button}});
    EXPECT_EQ(byte(rdram(), buffer + 0x111), 0) << "declined: no formation written";
    EXPECT_EQ(byte(rdram(), buffer + 0x14 + 32 + 4), 12) << "the path stays";
    EXPECT_EQ(word(rdram(), ovl_b::play_changed), 0u);
}

TEST_F(KindPickers, TheStartRowTogglesBetweenSevenAndFiveWithoutWrapping) {
    struct Case {
        const char* name;
        uint8_t from;
        std::map<uint32_t, uint32_t> presses;
        uint8_t row;
        uint8_t flags;
        uint32_t changed;
    };
    // Unlike the kind, the row stops at both ends, and a press against a stop leaves the changed
    // word at 0. Row 9 is neither of the two values and opens as if it were 7, so down leads to 5.
    const Case cases[] = {
        {"down to row 5", 7, {{1, down}, {3, select_button}}, 5, 0x03, 1},
        {"up at row 7 stays", 7, {{1, up}, {3, select_button}}, 7, 0x01, 0},
        {"up to row 7", 5, {{1, up}, {3, select_button}}, 7, 0x01, 1},
        {"down at row 5 stays", 5, {{1, down}, {3, select_button}}, 5, 0x03, 0},
        {"another row starts on row 7's line", 9, {{1, down}, {3, select_button}}, 5, 0x03, 1},
        {"a move with the select counts", 7, {{1, down | select_button}}, 5, 0x03, 1},
    };
    for (const Case& test : cases) {
        plant_play(0x01);
        // Offset 0x75 is figure 3's row, overwriting the 7 that `plant_play` has just put there.
        byte(rdram(), buffer + 0x75) = test.from;
        // Bit 0x02 of the flags byte goes with row 5. It is planted to agree with the starting
        // row, so the cases that stay put can expect unchanged flags.
        byte(rdram(), buffer + 0x13) = test.from == 5 ? 0x03 : 0x01;
        press(ovl_b_func_803059DC, {}, test.presses);
        EXPECT_EQ(byte(rdram(), buffer + 0x75), test.row) << test.name;
        EXPECT_EQ(byte(rdram(), buffer + 0x13), test.flags) << test.name;
        EXPECT_EQ(word(rdram(), ovl_b::play_changed), test.changed) << test.name;
    }
}

// A snapshot while the toggle waits resumes into the same row.
const main_test::Scenario waiting_toggle{
    [](main_test::MainConsole& console) {
        start_play_editor(console);
        plant_formations(console, port);
        PlayBuilder play(console.rdram());
        play.start(3, 20, 7);
        // The first word is the address of the routine to run and the words after it are its
        // arguments, of which the toggle has none.
        console.ram().write_words(0x806E0400, std::vector<uint32_t>{0x803059DC, 0, 0, 0, 0, 0});
    },
    {{0, 0x806E0400}},
    [](uint32_t pass) {
        // Down comes at pass 10 and select at pass 30, which leaves a stretch of passes where the
        // row has moved and the toggle is still waiting.
        const uint32_t pressed = pass == 10 ? down : pass == 30 ? select_button : 0;
        return std::pair<uint32_t, uint32_t>{0, pressed << (8 * port)};
    },
    nullptr,
    {buffer + 0x10, 0x0000FF02},
};

TEST(KindPickersResume, ResumesWhileTheStartRowToggleWaits) {
    // Passes 15 to 19 lie between the two presses. The expected word at buffer + 0x10 ends in the
    // flags byte at 0x13, whose 0x02 shows that row 5 survived the resume.
    main_test::expect_resumed_run(waiting_toggle, 15, 19, 50);
}

} // namespace
