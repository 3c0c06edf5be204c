// The play slot grid headless on the process manager: the edited play put
// back into its slot, the cursor moved by the user port within the grid and
// the selectable cells, the cells' labels, the chosen slot remembered or
// opened for editing (a used play copied, a new one set up and named), a
// damaged slot number never written through; and a snapshot while the grid
// waits resumes into the same choice.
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
#include <string>
#include <vector>

namespace {

using namespace screen_test;
using namespace play_editor_test;
using dideve::memory::byte;
using dideve::memory::word;

// The button word holds one byte per port, so a press is shifted by 8 * port: right (0x08) on port
// 2 becomes 0x00080000.
constexpr uint32_t port = 2;
constexpr uint32_t slots = 0x802DF0B0;
constexpr uint32_t record_size = 274;
constexpr uint32_t cursor = 0x8032FC74;
constexpr uint32_t up = 0x01;
constexpr uint32_t down = 0x02;
constexpr uint32_t left = 0x04;
constexpr uint32_t right = 0x08;
constexpr uint32_t select_button = 0x10;

// Makes no range check, so slot(18) is the first address after the eighteen records and slot(40)
// lies well past them; the last test relies on both.
uint32_t slot(uint32_t s) { return slots + record_size * s; }

void name_slot(main_test::MainConsole& console, uint32_t s, const std::string& line_1, const std::string& line_2) {
    console.ram().write_string(slot(s), line_1);
    console.ram().write_string(slot(s) + 9, line_2);
    byte(console.rdram(), slot(s) + 0x13) = 1;
}

// Resets the grid's memory but leaves the cursor alone, so a test that needs a certain cell sets
// it itself. An `edited` of 0xFFFFFFFF stands for no play to put back; a `menu` of 0 has the
// chosen slot remembered, 1 or 2 has it opened for editing.
void plant_grid(main_test::MainConsole& console, uint32_t side, uint32_t edited, uint32_t menu) {
    uint8_t* rdram = console.rdram();
    plant_formations(console, port);
    console.ram().write_words(0x8032FAD4, std::vector<uint32_t>{0x01, 0x20, 0x31, 0x32});
    // Tests call this several times on one console, so names and used marks of an earlier run have
    // to go: 18 * 274 = 4932 bytes.
    for (uint32_t i = 0; i < 18 * record_size; ++i)
        byte(rdram, slots + i) = 0;
    word(rdram, ovl_b::play_slots) = slots;
    console.ram().write_string(0x8033B1C8, "EMPTY");
    console.ram().write_string(0x8033B1D0, "PL");
    console.ram().write_string(0x8033B1D4, "%d");
    word(rdram, ovl_b::edit_side) = side;
    word(rdram, ovl_b::edit_slot) = edited;
    word(rdram, 0x802EA414) = menu;
    // Nine selectable cells, the whole grid of one side; a case that wants fewer must overwrite
    // this after the call.
    word(rdram, 0x802844A0) = 9;
    PlayBuilder play(rdram);
}

class SlotGrid : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        start_play_editor(console);
    }
    // Runs the grid to its end with presses keyed by tick. The labels are read at tick 1, while
    // the grid still stands, because it takes its texts away on leaving.
    void choose(std::map<uint32_t, uint32_t> presses) {
        // A button left from the run before would otherwise still be down when the grid starts.
        word(rdram(), main_segment::player_presses) = 0;
        each_tick = [this, presses](uint32_t tick) {
            press_for_tick(rdram(), presses, tick, port);
            if (tick == 1)
                labels = menu_test::texts_of(rdram(), 0x1050);
        };
        run_call(ovl_b_func_80305060, {0});
    }
    std::vector<menu_test::Text> labels;
};

// Slot 4 gets the edited play although the cursor ends on 7, so the write back has to happen
// before edit_slot takes the new number.
TEST_F(SlotGrid, TheEditedPlayGoesBackToItsSlotAndTheCursorStays) {
    plant_grid(console, 0, 4, 0);
    word(rdram(), cursor) = 7;
    console.ram().write_string(ovl_b::play_edit_buffer, "EDITED");
    choose({{1, select_button}});
    EXPECT_EQ(console.ram().read_string(slot(4)), "EDITED");
    EXPECT_EQ(word(rdram(), ovl_b::edit_slot), 7u) << "outside the editor menus the slot is only remembered";
    EXPECT_EQ(console.ram().read_string(ovl_b::play_edit_buffer), "EDITED");
}

// A cell is 3 * row + column. From 4 (row 1, column 1) up gives 1 and right gives 2, both in one
// press. With five selectable cells, 4 to 5 is undone. Side 1 adds nine: 8, left to 7, is slot 16.
TEST_F(SlotGrid, TheCursorMovesWithinTheGridAndTheSelectableCells) {
    struct Case {
        const char* name;
        uint32_t side, from, count;
        std::map<uint32_t, uint32_t> presses;
        uint32_t chosen;
    };
    const Case cases[] = {
        {"up and right from 4 end on 2", 0, 4, 9, {{1, up | right}, {3, select_button}}, 2},
        {"down from 1", 0, 1, 9, {{1, down}, {3, select_button}}, 4},
        {"left on the first column stays", 0, 3, 9, {{1, left}, {3, select_button}}, 3},
        {"up on the first row stays", 0, 1, 9, {{1, up}, {3, select_button}}, 1},
        {"past the selectable cells goes back", 0, 4, 5, {{1, right}, {3, select_button}}, 4},
        {"side 1's slots follow side 0's", 1, 8, 9, {{1, left}, {3, select_button}}, 16},
    };
    for (const Case& test : cases) {
        plant_grid(console, test.side, 0, 0);
        word(rdram(), cursor) = test.from;
        word(rdram(), 0x802844A0) = test.count;
        choose(test.presses);
        EXPECT_EQ(word(rdram(), ovl_b::edit_slot), test.chosen) << test.name;
        // The grid must leave no sprites or labels behind, which also keeps them out of the next
        // case.
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 0xC06).empty()) << test.name;
        EXPECT_TRUE(menu_test::texts_of(rdram(), 0x1050).empty()) << test.name;
    }
}

TEST_F(SlotGrid, OneLineNamesSitOnTheMiddleLineAndTwoLineNamesAroundIt) {
    plant_grid(console, 0, 0xFFFFFFFF, 0);
    name_slot(console, 1, "AB", "");
    name_slot(console, 2, "", "CD");
    name_slot(console, 3, "EF", "GH");
    choose({{2, select_button}});
    struct Label {
        std::string text;
        float x, y;
    };
    std::vector<Label> found;
    for (const menu_test::Text& text : labels)
        found.push_back({text.string, text.x, text.y});
    const std::vector<std::pair<std::string, std::pair<float, float>>> expected = {
        {"EMPTY", {282.0f, 274.0f}}, {"AB", {366.0f, 274.0f}}, {"", {366.0f, 268.0f}},   {"", {450.0f, 283.0f}},
        {"CD", {450.0f, 274.0f}},    {"EF", {282.0f, 186.0f}}, {"GH", {282.0f, 171.0f}},
    };
    for (const auto& [text, place] : expected) {
        bool seen = false;
        // The order of the labels does not matter, and the coordinates are whole numbers that a
        // float holds exactly, so plain equality works.
        for (const Label& label : found)
            seen |= label.text == text && label.x == place.first && label.y == place.second;
        EXPECT_TRUE(seen) << "'" << text << "' at " << place.first << ", " << place.second;
    }
}

TEST_F(SlotGrid, FromTheEditorMenusTheChosenSlotOpensForEditing) {
    // A used play is copied with its leads counted.
    plant_grid(console, 0, 0xFFFFFFFF, 1);
    name_slot(console, 1, "USED", "");
    // Two entries are set, with the values 2 and 4; the lead count expected below is 2, their
    // number and not their sum.
    byte(rdram(), slot(1) + 0x102) = 2;
    byte(rdram(), slot(1) + 0x104) = 4;
    // Set beforehand, so the 0 expected afterwards shows that opening the play clears it.
    word(rdram(), ovl_b::edit_view_flag) = 1;
    choose({{1, right}, {3, select_button}});
    EXPECT_EQ(word(rdram(), ovl_b::edit_slot), 1u);
    EXPECT_EQ(console.ram().read_string(ovl_b::play_edit_buffer), "USED");
    EXPECT_EQ(word(rdram(), ovl_b::play_lead_count), 2u);
    EXPECT_EQ(word(rdram(), ovl_b::edit_view_flag), 0u);
    // An empty slot 3 of side 1 is slot 12: the defense's formation 0 and
    // the default name, its second line the cell's number.
    plant_grid(console, 1, 0xFFFFFFFF, 2);
    // Down from cell 0 is cell 3, and 3 + 9 gives slot 12. The name counts cells from one within
    // the side, hence "4" and not "13".
    choose({{1, down}, {3, select_button}});
    EXPECT_EQ(word(rdram(), ovl_b::edit_slot), 12u);
    EXPECT_EQ(console.ram().read_string(ovl_b::play_edit_buffer), "PL");
    EXPECT_EQ(console.ram().read_string(ovl_b::play_edit_buffer + 9), "4");
    EXPECT_EQ(byte(rdram(), ovl_b::play_edit_buffer + 0x111), 0);
    EXPECT_EQ(byte(rdram(), ovl_b::play_edit_buffer + 0x13) & 1, 1);
    // An empty slot of side 0 takes the offense's first kind and formation.
    plant_grid(console, 0, 0xFFFFFFFF, 1);
    choose({{1, select_button}});
    // Kind 0x01 is the first of the four words plant_grid writes at 0x8032FAD4.
    EXPECT_EQ(byte(rdram(), ovl_b::play_edit_buffer + 0x110), 0x01);
    EXPECT_EQ(byte(rdram(), ovl_b::play_edit_buffer + 0x111), 2);
    EXPECT_EQ(console.ram().read_string(ovl_b::play_edit_buffer + 9), "1");
}

TEST_F(SlotGrid, ASlotNumberPastTheEighteenIsNotWrittenThrough) {
    plant_grid(console, 0, 40, 0);
    const uint32_t beyond = slot(18);
    // Marks the word right after the table and the place where record 40 would start; a write back
    // that trusted the number 40 would change the second.
    word(rdram(), beyond) = 0xCAFEF00D;
    word(rdram(), slot(40)) = 0x12345678;
    choose({{1, select_button}});
    EXPECT_EQ(word(rdram(), beyond), 0xCAFEF00Du);
    EXPECT_EQ(word(rdram(), slot(40)), 0x12345678u);
    EXPECT_LT(word(rdram(), ovl_b::edit_slot), 9u);
}

// A snapshot while the grid waits resumes into the same slot.
const main_test::Scenario waiting_grid{
    [](main_test::MainConsole& console) {
        start_play_editor(console);
        plant_grid(console, 0, 0xFFFFFFFF, 0);
        console.ram().write_words(0x806E0400, std::vector<uint32_t>{0x80305060, 0, 0, 0, 0, 0});
    },
    {{0, 0x806E0400}},
    [](uint32_t pass) {
        // Right at pass 10 moves to cell 1 and the confirm comes at pass 20. A snapshot at pass 15
        // lies between them, so the moved cursor has to survive it for edit_slot to end as 1.
        const uint32_t pressed = pass == 10 ? right : pass == 20 ? select_button : 0;
        return std::pair<uint32_t, uint32_t>{0, pressed << (8 * port)};
    },
    nullptr,
    {ovl_b::edit_slot, 1},
};

TEST(SlotGridResume, ResumesWhileTheGridWaits) { main_test::expect_resumed_run(waiting_grid, 15, 19, 50); }

} // namespace
