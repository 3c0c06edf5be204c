// The pick-slot menu and the entry browser headless with the user port's
// presses on crafted play records: the cursor's moves, picks that move an
// entry out of another slot, the refusal of an unused own entry, the
// markers of two slots on one cell, a pending edited entry stored on
// entering, the own-entries page, and the menu leading to the browser and
// out; a snapshot while the browser waits resumes.
#include "play_editor_scene.hpp"
#include "resumed_runs.hpp"
#include "screen_fixture.hpp"

#include <main_segment/names.hpp>
#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <game_code.hpp>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace screen_test;
using namespace play_editor_test;
using dideve::memory::byte;
using dideve::memory::word;

// The port is not the player: tests open the browser for player 0 or 1, while the presses come
// from port 1, in the second byte of the word.
constexpr uint32_t port = 1;
constexpr uint32_t records = 0x806C0000;
constexpr uint32_t picks = 0x802E95DC;
constexpr uint32_t browser_cursor = 0x8032FCF8;
constexpr uint32_t strings = 0x806E3000;
constexpr uint32_t markers[3] = {0x0A000120, 0x0A000121, 0x0A000122};
constexpr uint32_t call_block = 0x806EB200;

constexpr uint32_t up = 0x01;
constexpr uint32_t down = 0x02;
constexpr uint32_t left = 0x04;
constexpr uint32_t right = 0x08;
constexpr uint32_t pick_press = 0x10;  // action 1
constexpr uint32_t leave_press = 0x20; // action 2
constexpr uint32_t page_press = 0x40;  // action 4

// Eighteen play records, "PLAY e" on one line, in use except 0 and 9 (the
// first own entry of each player); no picks; pages in order 0..5 then 0.
void plant_picks(main_test::MainConsole& console) {
    velmor_test::ConsoleView& ram = console.ram();
    uint8_t* rdram = console.rdram();
    word(rdram, ovl_b::play_slots) = records;
    for (uint32_t e = 0; e < 18; ++e) {
        const uint32_t record = records + 0x112 * e;
        // The zeros also clear the second line at offset 9, so a record shows one line until a
        // test writes there. "PLAY 10" with its terminator takes eight bytes and stays clear of
        // it.
        ram.write_bytes(record, std::vector<uint8_t>(0x112, 0));
        ram.write_string(record, "PLAY " + std::to_string(e));
        ram.write_byte(record + 0x13, e % 9 == 0 ? 0 : 1);
    }
    // Three slots for player 0, then three for player 1; 0xFF is an empty slot.
    ram.write_bytes(picks, std::vector<uint8_t>(6, 0xFF));
    plant_play_names(console);
    // All ones means no edited entry is pending, so entering the browser stores nothing unless a
    // test sets an index here.
    word(rdram, ovl_b::edit_slot) = 0xFFFFFFFF;
    word(rdram, ovl_b::play_changed) = 0;
    word(rdram, ovl_b::user_port) = port;
    ram.write_string(0x8033B188, "\x1b%dc\x1b%dc%s");
    ram.write_string(0x8033B1C8, "EMPTY");
    ram.write_string(0x8033B584, "HELP ONE");
    ram.write_string(0x8033B590, "HELP TWO");
    ram.write_string(0x8033B5A0, "NOT YOURS");
    // A page holds nine cells in three columns, and a pick is page * 9 + cell: page 4, cell 1 is
    // 37. Pages 0 to 3 are followed by the own entries, page 4 for player 0 and page 5 for player
    // 1.
    for (uint32_t page = 0; page < 6; ++page) {
        ram.write_string(strings + 16 * page, "PAGE " + std::to_string(page));
        word(rdram, ovl_b::entry_page_names + 4 * page) = strings + 16 * page;
        word(rdram, 0x8033B56C + 4 * page) = (page + 1) % 6;
    }
    ram.write_string(strings + 0x100, "PICK");
    ram.write_string(strings + 0x110, "A PLAY");
    // One pair of title lines serves all six pages, as no test here reads the titles.
    ram.write_words(strings + 0x120, std::vector<uint32_t>{strings + 0x100, strings + 0x110});
    for (uint32_t title = 0; title < 6; ++title)
        word(rdram, 0x8033B554 + 4 * title) = strings + 0x120;
    for (uint32_t slot = 0; slot < 3; ++slot)
        word(rdram, 0x8033B548 + 4 * slot) = markers[slot];
}

std::vector<int8_t> picks_of(uint8_t* rdram, uint32_t player) {
    std::vector<int8_t> found;
    // The signed cast turns an empty slot's 0xFF into -1, which the expected lists use.
    for (uint32_t slot = 0; slot < 3; ++slot)
        found.push_back(static_cast<int8_t>(byte(rdram, picks + 3 * player + slot)));
    return found;
}

// Presses four ticks apart from tick 5, a pick's pause after a pick.
std::map<uint32_t, uint32_t> presses_of(const std::vector<uint32_t>& sequence) {
    std::map<uint32_t, uint32_t> presses;
    uint32_t tick = 5;
    for (uint32_t press : sequence) {
        presses[tick] = press;
        // Right, down, pick, leave thus fall on ticks 5, 9, 13 and 53. Tests that watch a certain
        // tick count on these gaps.
        tick += press == pick_press ? 40 : 4;
    }
    return presses;
}

// Prepares the console for each test. plant_picks comes last so that its words stand over whatever
// loading the overlay and starting the editor left there.
class PickSlots : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        console.load_overlay(main_test::Overlay::front_end);
        start_play_editor(console);
        plant_picks(console);
    }
    // Runs the browser for one slot and player until the sequence ends it, so the sequence must
    // contain leave_press. Picks and the changed word carry over from one call to the next within
    // a test.
    void browse(uint32_t slot, uint32_t player, const std::vector<uint32_t>& sequence,
                std::function<void(uint32_t)> watch = nullptr) {
        const std::map<uint32_t, uint32_t> presses = presses_of(sequence);
        word(rdram(), main_segment::player_presses) = 0;
        // Captured by value, because each_tick is a member and stays set after this call's presses
        // are gone. The tick's press is written before watch looks.
        each_tick = [=, this](uint32_t tick) {
            press_for_tick(rdram(), presses, tick, port);
            if (watch)
                watch(tick);
        };
        run_call(ovl_b_func_80310130, {slot, player}, {}, 1000);
    }
};

TEST_F(PickSlots, TheCursorStaysInsideTheGrid) {
    struct Case {
        const char* what;
        std::vector<uint32_t> moves;
        uint32_t cell;
    };
    const Case cases[] = {
        {"down three times stops on the bottom row", {down, down, down}, 6},
        {"right, then left twice, ends on cell 0", {right, left, left}, 0},
        {"up and right at once go up first, then right", {down, up | right}, 1},
        {"right stops at the last column", {right, right, right}, 2},
    };
    // The cases share one console. The first ends on cell 6 and the second expects 0, so the
    // browser has to open on cell 0 each time; without that, right, left, left would end on 6.
    for (const Case& test : cases) {
        std::vector<uint32_t> sequence = test.moves;
        sequence.push_back(leave_press);
        browse(0, 0, sequence);
        EXPECT_EQ(word(rdram(), browser_cursor), test.cell) << test.what;
        EXPECT_EQ(picks_of(rdram(), 0), (std::vector<int8_t>{-1, -1, -1})) << test.what << ": leaving stores nothing";
        EXPECT_TRUE(strings_of(0x1021).empty() && strings_of(0x1020).empty()) << test.what;
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 0xC06).empty()) << test.what;
    }
}

TEST_F(PickSlots, APickTakesTheCellsEntryAndMovesItOutOfAnotherSlot) {
    // From cell 0, right leads to 1 and down adds a row of three, which gives 4. The second browse
    // picks the same cell for slot 2, and the entry may stand in one slot only.
    browse(1, 0, {right, down, pick_press, leave_press}); // cell 4 of page 0
    EXPECT_EQ(picks_of(rdram(), 0), (std::vector<int8_t>{-1, 4, -1}));
    EXPECT_EQ(word(rdram(), ovl_b::play_changed), 1u);
    browse(2, 0, {right, down, pick_press, leave_press});
    EXPECT_EQ(picks_of(rdram(), 0), (std::vector<int8_t>{-1, -1, 4})) << "slot 1 gave it up";
    // Player 1 opens on page 3.
    browse(0, 1, {pick_press, leave_press});
    // Page 3 starts at entry 3 * 9 = 27. Player 0's picks are checked again because both players'
    // slots lie side by side.
    EXPECT_EQ(picks_of(rdram(), 1), (std::vector<int8_t>{27, -1, -1}));
    EXPECT_EQ(picks_of(rdram(), 0), (std::vector<int8_t>{-1, -1, 4}));
}

TEST_F(PickSlots, OnTheOwnPagesAnUnusedEntryIsRefused) {
    std::vector<std::string> info;
    // Page 0 → 4: the player's own entries 0..8; entry 0 is not in use.
    const std::vector<uint32_t> sequence{page_press, page_press, page_press, page_press,
                                         pick_press, right,      pick_press, leave_press};
    browse(0, 0, sequence, [&](uint32_t tick) {
        // Four page presses from tick 5 put the refused pick on tick 21. Tick 41 looks 20 ticks
        // later, while the message is up and before right follows on tick 61.
        if (tick == 5 + 16 + 20)
            info = strings_of(0x1021);
    });
    EXPECT_EQ(info, std::vector<std::string>{"NOT YOURS"});
    // The refused pick left its slot alone and the cursor on cell 0, so one step right reaches
    // entry 1, which is in use.
    EXPECT_EQ(picks_of(rdram(), 0), (std::vector<int8_t>{37, -1, -1})) << "entry 1 is page 4, cell 1";
}

TEST_F(PickSlots, TwoSlotsOnOneCellDrawBothMarkers) {
    // Entries 5 and 14 are both cell 5 of their pages, 0 and 1. A drawing that looked at the cell
    // alone would show the third marker too.
    console.ram().write_bytes(picks, std::vector<uint8_t>{5, 5, 14});
    run_call(ovl_b_func_8030FF7C, {0, 0});
    std::vector<uint32_t> images;
    for (const menu_test::Sprite& sprite : menu_test::sprites_tagged(rdram(), 0xC19)) {
        images.push_back(sprite.image);
        // Cell 5 is column 2 of row 1: 450 across and 205 up.
        EXPECT_EQ(sprite.x, 84.0f * 2 + 282.0f);
        EXPECT_EQ(sprite.y, 304.0f - 99.0f);
    }
    // Sorted, since the order in which the two markers are drawn is not part of the rule.
    std::sort(images.begin(), images.end());
    EXPECT_EQ(images, (std::vector<uint32_t>{markers[0], markers[1]})) << "entry 14 is on page 1";
}

TEST_F(PickSlots, APendingEditedEntryIsStoredOnEnteringAndTheCursorKept) {
    word(rdram(), ovl_b::edit_slot) = 2;
    console.ram().write_string(ovl_b::play_edit_buffer, "EDITED");
    // With an entry pending the browser keeps the cursor it finds, where it otherwise opens on
    // cell 0; 7 shows the difference.
    word(rdram(), browser_cursor) = 7;
    browse(0, 0, {leave_press});
    EXPECT_EQ(console.ram().read_string(records + 0x112 * 2), "EDITED");
    EXPECT_EQ(word(rdram(), ovl_b::edit_slot), 0xFFFFFFFFu);
    EXPECT_EQ(word(rdram(), browser_cursor), 7u);
}

// A damaged index past the eighteen records stores nothing anywhere.
TEST_F(PickSlots, AnEditedEntryPastTheRecordsIsDropped) {
    word(rdram(), ovl_b::edit_slot) = 18;
    console.ram().write_string(ovl_b::play_edit_buffer, "EDITED");
    // Index 18 would name the 0x112 bytes right after the last record. They are read beforehand
    // and compared, so a stray store shows whatever they held.
    const std::vector<uint8_t> after_records = console.ram().read_bytes(records + 0x112 * 18, 0x112);
    browse(0, 0, {leave_press});
    EXPECT_EQ(console.ram().read_bytes(records + 0x112 * 18, 0x112), after_records);
    EXPECT_EQ(word(rdram(), ovl_b::edit_slot), 0xFFFFFFFFu);
}

TEST_F(PickSlots, TheOwnPageShowsNamesOrTheEmptyText) {
    console.ram().write_string(records + 0x112 * 10 + 9, "SECOND"); // entry 10: two lines
    // Player 1's own entries start at 9, which is not in use and shows the empty text; 10 and 11
    // follow.
    run_call(ovl_b_func_8030FC78, {1});
    const std::vector<menu_test::Text> texts = menu_test::texts_of(rdram(), 0x1022);
    // Stops the test here if texts are lacking, as the lines below index the first four.
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[0].string, "EMPTY");
    EXPECT_EQ(texts[0].y, 274.0f);
    EXPECT_EQ(texts[1].string, "PLAY 10");
    EXPECT_EQ(texts[1].y, 283.0f) << "above the middle: the second line is there";
    EXPECT_EQ(texts[2].string, "SECOND");
    EXPECT_EQ(texts[2].y, 268.0f);
    EXPECT_EQ(texts[2].x, 84.0f + 282.0f);
    EXPECT_EQ(texts[3].string, "PLAY 11");
    EXPECT_EQ(texts[3].y, 274.0f) << "in the middle: its second line is empty";
}

// Player 0's pick-slot menu (menu 12): four options whose labels and helps
// are planted, the flash's pictures.
void plant_pick_menu(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    // Menu records are 60 bytes each, so menu 12 lies at 0x8032F470.
    const uint32_t record = 0x8032F1A0 + 60 * 12;
    console.ram().write_string(0x8033B370, "\x1b%dc%s");
    word(rdram, record) = 4;
    // The option the menu opens on. It is planted as 2 so that the test can tell the menu sets it
    // to 0 itself: its first press has to land on option 0.
    word(rdram, record + 4) = 2;
    for (uint32_t option = 0; option < 4; ++option) {
        const uint32_t text = strings + 0x200 + 0x20 * option;
        console.ram().write_string(text, "SLOT " + std::to_string(option));
        word(rdram, strings + 0x300 + 4 * option) = text;
        // Helps go through one more table than labels: each entry points to a pair of lines, here
        // the option's label and a null for no second line.
        word(rdram, strings + 0x340 + 4 * option) = strings + 0x380 + 8 * option;
        word(rdram, strings + 0x380 + 8 * option) = text;
        word(rdram, strings + 0x380 + 8 * option + 4) = 0;
        game_code::write_float(rdram, ovl_b::menu_item_positions + 8 * option, 100.0f);
        game_code::write_float(rdram, ovl_b::menu_item_positions + 8 * option + 4, 300.0f - 30.0f * option);
    }
    word(rdram, record + 0x34) = strings + 0x300;
    word(rdram, record + 0x38) = strings + 0x340;
    for (uint32_t j = 0; j < 10; ++j)
        word(rdram, 0x80283BF8 + 4 * j) = picture(20 + j);
}

// Option 0 opens the browser for slot 0 (a pick there), back in the menu
// option 3 leaves: the menu's objects gone, no edited entry pending.
TEST_F(PickSlots, TheMenuOpensTheBrowserForTheChosenSlotAndLeavesOnTheLast) {
    plant_pick_menu(console);
    word(rdram(), ovl_b::edit_slot) = 0xFFFFFFFF;
    // Tick 5 chooses option 0; 40 and 44 pick cell 1 in the browser, and 90 leaves it. Back in the
    // menu three downs reach option 3, which 135 chooses. The gaps leave each screen time to open
    // before its first press.
    const std::map<uint32_t, uint32_t> presses{{5, pick_press}, {40, right}, {44, pick_press}, {90, leave_press},
                                               {120, down},     {124, down}, {128, down},      {135, pick_press}};
    word(rdram(), main_segment::player_presses) = 0;
    each_tick = [&](uint32_t tick) { press_for_tick(rdram(), presses, tick, port); };
    run_call(ovl_b_func_8030F724, {0}, {}, 1000);
    EXPECT_EQ(picks_of(rdram(), 0), (std::vector<int8_t>{1, -1, -1}));
    EXPECT_EQ(word(rdram(), 0x80284498), 3u) << "the last choice";
    EXPECT_EQ(word(rdram(), 0x8032F1A0 + 60 * 12 + 4), 0u) << "the menu opens on its first option next time";
    EXPECT_EQ(word(rdram(), ovl_b::edit_slot), 0xFFFFFFFFu);
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 0xC0C).empty());
}

// The browser for slot 1 of player 0, started through a call block with the routine's address and
// its arguments. The final word holds player 0's three slots and player 1's first: FF, 01, FF, FF,
// entry 1 coming from the one step right.
const main_test::Scenario browser_scenario{
    [](main_test::MainConsole& console) {
        console.load_overlay(main_test::Overlay::front_end);
        start_play_editor(console);
        plant_picks(console);
        console.ram().write_words(call_block, std::vector<uint32_t>{0x80310130, 1, 0, 0, 0, 0});
    },
    {{0, call_block}},
    [](uint32_t pass) {
        const std::map<uint32_t, uint32_t> presses{{10, right}, {20, pick_press}, {70, page_press}, {90, leave_press}};
        const auto found = presses.find(pass);
        // Presses go by pass here, not by tick, and are shifted to port 1's byte: right becomes
        // 0x0800. Other passes give 0, so a press lasts one pass.
        return std::pair<uint32_t, uint32_t>{0u, found == presses.end() ? 0u : found->second << (8 * port)};
    },
    nullptr,
    // Player 0's second slot holds entry 1; the third is empty.
    {picks, 0xFF01FFFF},
};

TEST(PickSlotsResume, ASnapshotWhileTheBrowserWaitsResumes) {
    // Pass 15 lies between the move and the pick, so the pick must still come out right after
    // resuming. Pass 40 lies after the pick, with the page change and the leave still ahead.
    for (uint32_t snapshot : {15u, 40u})
        main_test::expect_resumed_run(browser_scenario, snapshot, snapshot + 4, 120);
}

} // namespace
