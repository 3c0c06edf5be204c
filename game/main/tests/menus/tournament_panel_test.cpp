// The open-match panel and the match chooser of the tournament menu,
// headless on the process manager: what the panel prints and shows on
// crafted brackets, and the chooser driven by scripted input.
#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"
#include "menu_fakes.hpp"
#include "menu_scene.hpp"
#include "tournament_fixture.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/mode_functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace main_test;
using namespace tournament_test;

constexpr uint32_t process_name = 0x806F0100;
constexpr uint32_t player = 2;
constexpr uint32_t panel_owner = 0x694;
constexpr uint32_t panel_tag = 0x6F72;
constexpr uint32_t cursor_tag = 5;
constexpr uint32_t plate_image = 0x0A000104;
constexpr uint32_t cursor_image = 0x0A000105;
// The pictures of the series marks: each occupied side with a count of 0 to 2 has two of them,
// filled up from the left.
constexpr uint32_t filled_mark = 0x0A0002F2;
constexpr uint32_t empty_mark = 0x0A0002F3;
// Directions and pressed buttons have separate bits: up and confirm are both 1, down and back both
// 2. Which is meant depends on the argument of input() they are passed in, so they must not be
// swapped.
constexpr uint32_t up = 1;
constexpr uint32_t down = 2;
constexpr uint32_t confirm = 1;
constexpr uint32_t back = 2;

void panel_process(uint8_t* rdram, dideve_context* ctx) {
    func_80260960(rdram, ctx);
    note("panel");
}

// The chooser leaves its result in r2. It is noted as a number after the call returns, and the
// test tells choosing (1) from backing out (0) by that text.
void chooser_process(uint8_t* rdram, dideve_context* ctx) {
    ctx->r4 = player;
    func_80260F6C(rdram, ctx);
    note("chose " + std::to_string(static_cast<uint32_t>(ctx->r2)));
}

class TournamentPanel : public testing::Test {
protected:
    // Resets the shared fakes first, then plants the pictures, the format strings and the loaded
    // bit 0x8000 in the state word. Without that bit the panel shows nothing, as the test with
    // 0x4000 checks.
    void SetUp() override {
        boot_test::reset_fakes();
        engine_test::reset_engine();
        menu_test::reset_menu();
        menu_test::plant_menu_data(
            console,
            {{plate_image, 64, 16}, {cursor_image, 64, 16}, {filled_mark, 8, 8}, {empty_mark, 8, 8}, {0x441, 16, 16}});
        ram().write_string(process_name, "TEST");
        ram().write_word(boot::ticks_per_frame, 1);
        ram().write_string(0x802AC43C, "\x1b%dc\x1b%dc%s");
        ram().write_string(0x802AC454, "\x1b%dc\x1b%dcTO COME");
        ram().write_string(0x802AC418, "\x1b%dc\x1b%dcTHE");
        ram().write_string(0x802AC42C, "\x1b%dc\x1b%dcCUP");
        ram().write_string(0x802AC448, "\x1b%dc\x1b%dcWIN");
        ram().write_word(state_word, 0x8000);
    }

    velmor_test::ConsoleView& ram() { return console.ram(); }
    uint8_t* rdram() { return console.rdram(); }

    // Runs the panel process to its end.
    void show_panel() {
        // The panel process finishes within these frames while its texts and sprites stay, so the
        // tests can look at them after the run. Calling this again replaces the panel shown
        // before.
        console.run([&](Scheduler& scheduler) {
            scheduler.call(func_802740D4, {process_name, 0x1234, console.address_of(panel_process), 0}, {0, 0, 0});
            menu_test::frames(scheduler, 2);
        });
    }

    std::vector<std::string> panel_lines() {
        std::vector<std::string> lines;
        for (const auto& text : menu_test::texts_of(rdram(), panel_owner))
            lines.push_back(text.string);
        return lines;
    }

    // The column tells the panel's sprites apart, since they share one tag: the plates are at 341,
    // the first marks at 383 and the second marks at 401.
    std::vector<uint32_t> images_at_x(float x) {
        std::vector<uint32_t> images;
        for (const auto& sprite : menu_test::sprites_tagged(rdram(), panel_tag))
            if (sprite.x == x)
                images.push_back(sprite.image);
        return images;
    }

    // Holds the switches for two frames and lets go for one, so that two equal calls in a row
    // count as two presses.
    void input(Scheduler& scheduler, uint32_t direction, uint32_t pressed = 0) {
        menu_test::set_switches(rdram(), player, direction, pressed);
        menu_test::frames(scheduler, 2);
        menu_test::set_switches(rdram(), player, 0, 0);
        menu_test::frames(scheduler, 1);
    }

    // The cursor covers both sides of an entry, so one entry gives two heights: 270 - 60 * entry
    // and 30 below that. Entry 3 gives 90 and 60; an empty result means that no cursor is shown.
    std::vector<float> cursor_ys() {
        std::vector<float> ys;
        for (const auto& sprite : menu_test::sprites_tagged(rdram(), cursor_tag))
            ys.push_back(sprite.y);
        return ys;
    }

    MainConsole console{{panel_process, chooser_process}};
};

TEST_F(TournamentPanel, OpenMatchesShowTheirSidesPlatesAndSeriesMarks) {
    Bracket bracket;
    bracket.series = 1;
    // Node 1 waits for its first side (node 3); its second side (node 4,
    // DEE) plays on; node 5 and 6 are first-round pairings with wins.
    bracket.nodes[4].occupant = 3;
    // A count of 2 fills both marks, 1 fills the left one, 0 leaves both empty and 7 shows none.
    // With HAL at 7 and one side still to come, six of the eight sides have marks, hence six
    // pictures in each column.
    bracket.nodes[4].count = 2;
    bracket.nodes[11].count = 1;
    bracket.nodes[12].count = 0;
    bracket.nodes[13].count = 2;
    bracket.nodes[14].count = 7;
    bracket.write(ram(), record);
    show_panel();

    // Listed by stage: nodes 3, 5, 6, then the waiting semi-final 1.
    EXPECT_EQ(panel_lines(), (std::vector<std::string>{"ANN", "BOB", "EVE", "FAY", "GUS", "HAL", "TO COME", "DEE"}));
    const auto texts = menu_test::texts_of(rdram(), panel_owner);
    // Two texts belong to a row, the upper side 30 above the lower. The last row is at 272 - 180 =
    // 92 and 62.
    for (size_t row = 0; row < 4; ++row) {
        EXPECT_EQ(texts[2 * row].y, 272.0f - 60.0f * static_cast<float>(row));
        EXPECT_EQ(texts[2 * row + 1].y, 242.0f - 60.0f * static_cast<float>(row));
        EXPECT_EQ(texts[2 * row].x, 341.0f);
        EXPECT_EQ(texts[2 * row].z, 87.0f);
    }
    // Eight plates for eight sides: the side still to come has one too, although it gets no marks.
    EXPECT_EQ(images_at_x(341.0f), std::vector<uint32_t>(8, plate_image));
    // Marks by the sides' counts, for every occupied side: row 0 (0, 0),
    // row 1 (1, 0), row 2 (2, none for 7), row 3 (none for the empty
    // side, 2 for DEE).
    EXPECT_EQ(images_at_x(383.0f),
              (std::vector<uint32_t>{empty_mark, empty_mark, filled_mark, empty_mark, filled_mark, filled_mark}));
    EXPECT_EQ(images_at_x(401.0f),
              (std::vector<uint32_t>{empty_mark, empty_mark, empty_mark, empty_mark, filled_mark, filled_mark}));
    const auto marks = menu_test::sprites_tagged(rdram(), panel_tag);
    for (const auto& mark : marks) {
        // The plates carry the same tag, so the marks are picked out by their column before the
        // depth is checked.
        if (mark.x == 383.0f) {
            EXPECT_EQ(mark.z, 5.0f);
        }
    }
}

TEST_F(TournamentPanel, ACompleteBracketShowsItsChampionAndNoLoadedTournamentShowsNothing) {
    Bracket bracket;
    // Nodes 0 to 6 are all the pairings. With each one decided no match is open, and the panel
    // turns to the champion, participant 5, FAY.
    for (uint32_t i = 0; i < 7; ++i)
        bracket.nodes[i].occupant = 5;
    bracket.write(ram(), record);
    show_panel();
    EXPECT_EQ(panel_lines(), (std::vector<std::string>{"THE", "CUP", "FAY", "WIN"}));
    const auto texts = menu_test::texts_of(rdram(), panel_owner);
    EXPECT_EQ(texts[2].y, 150.0f);
    EXPECT_EQ(texts[2].x, 384.0f);
    // 4.9 has no exact float value, so this comparison allows for rounding, unlike the whole
    // numbers above.
    EXPECT_FLOAT_EQ(texts[2].z, 4.9f);

    // The complete bracket is still in the record; just the loaded bit is missing, so the empty
    // panel follows from the state word alone.
    ram().write_word(state_word, 0x4000);
    show_panel();
    EXPECT_TRUE(panel_lines().empty()) << "the old panel is gone and nothing is shown";
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), panel_tag).empty());
}

TEST_F(TournamentPanel, RemovingThePanelDeletesItsTextsAndSprites) {
    Bracket().write(ram(), record);
    show_panel();
    // Without this check the test would also pass if no panel had been shown in the first place.
    ASSERT_FALSE(panel_lines().empty());
    console.call_on_console_thread(func_80260F40);
    EXPECT_TRUE(panel_lines().empty());
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), panel_tag).empty());
}

// The list: node 1 (not playable: its second side waits), node 5, node 2
// (not playable: its first side waits), node 6. The cursor starts on entry 0 whatever it holds.
TEST_F(TournamentPanel, TheChooserStepsOverUnplayableEntriesAndChoosesOrBacksOut) {
    Bracket bracket;
    // With nodes 3 and 6 decided, nodes 4 and 5 stay open, and each of the semi-finals 1 and 2
    // lacks one side.
    for (auto [node, occupant] : {std::pair{3, 0}, {6, 7}})
        bracket.nodes[node].occupant = static_cast<int8_t>(occupant);
    bracket.write(ram(), record);
    // The list is written by hand to alternate unplayable and playable entries. Listing the
    // bracket would leave out node 6, which is already decided; here it serves as a playable entry
    // because both its leaves are occupied.
    const std::vector<uint32_t> list{node_address(1), node_address(5), node_address(2), node_address(6)};
    ram().write_words(open_matches, list);
    // A value beyond the four entries: it shows that the cursor does not start from the stored
    // choice and that backing out leaves the word as it was.
    ram().write_word(chosen_match, 9);
    console.run([&](Scheduler& scheduler) {
        scheduler.call(func_802740D4, {process_name, 0x1234, console.address_of(chooser_process), 0}, {0, 0, 0});
        menu_test::frames(scheduler, 3);
        EXPECT_EQ(cursor_ys(), (std::vector<float>{270.0f, 240.0f}));
        input(scheduler, down);
        EXPECT_EQ(cursor_ys(), (std::vector<float>{210.0f, 180.0f})) << "entry 1";
        input(scheduler, down);
        EXPECT_EQ(cursor_ys(), (std::vector<float>{90.0f, 60.0f})) << "over entry 2 to entry 3";
        input(scheduler, down);
        EXPECT_EQ(cursor_ys(), (std::vector<float>{90.0f, 60.0f})) << "no entry past the last";
        // The first press goes from entry 3 over entry 2 to entry 1. The second finds no playable
        // entry above and leaves the cursor there, although entry 0 was where it started.
        input(scheduler, up);
        input(scheduler, up);
        EXPECT_EQ(cursor_ys(), (std::vector<float>{210.0f, 180.0f})) << "entry 0 cannot be played";
        input(scheduler, 0, back);
        EXPECT_TRUE(cursor_ys().empty());
    });
    // The journal puts a prefix before the noted text, so the comparison begins after the first
    // space.
    EXPECT_EQ(journal().events.back().substr(journal().events.back().find(' ') + 1), "chose 0");
    EXPECT_EQ(ram().read_word(chosen_match), 9u) << "backing out chooses nothing";

    // Cleared so that the last event read below comes from the second run and not from the first.
    journal().events.clear();
    console.run([&](Scheduler& scheduler) {
        scheduler.call(func_802740D4, {process_name, 0x1234, console.address_of(chooser_process), 0}, {0, 0, 0});
        menu_test::frames(scheduler, 3);
        // Confirms without moving first, while the cursor is still on its starting entry.
        input(scheduler, 0, confirm);
    });
    EXPECT_EQ(journal().events.back().substr(journal().events.back().find(' ') + 1), "chose 1");
    EXPECT_EQ(ram().read_word(chosen_match), 0u) << "entry 0, though it cannot be played";
}

} // namespace
