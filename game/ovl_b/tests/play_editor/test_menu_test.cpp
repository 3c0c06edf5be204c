// The play test headless on the process manager, with the real menu
// routines, overlay switches and a recording stand-in of the match
// overlay: a test drive with the opponent's play from the start value, the
// user's controller made the first player while the match runs, the
// opponent's play chosen in the match, the start-value picker with its
// wrap, and the test panel; and a snapshot while the menu and the picker
// wait resumes into the same choice.
#include "match_overlay_fake.hpp"
#include "path_scene.hpp"
#include "play_editor_scene.hpp"
#include "resumed_runs.hpp"
#include "screen_fixture.hpp"

#include <boot/names.hpp>
#include <dideve/rom.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>
#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace screen_test;
using namespace play_editor_test;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

constexpr uint32_t port = 2;
constexpr uint32_t up = 0x01;
constexpr uint32_t down = 0x02;
constexpr uint32_t confirm = 0x10;
constexpr uint32_t last_value = 0x8032FC78;
constexpr uint32_t strings = 0x806E4000;

// Sixteen bytes for a side: the chosen play's address, at 4 the address of the name the panel
// shows, at 8 the start value, at 12 the flags. Flag 0x01 goes with a picked value, 0x02 with a
// chosen play. Side 1 starts at 0x802844DC.
uint32_t state(uint32_t side) { return 0x802844CC + 16 * side; }

// The test menus 6 and 7 (four items each), the texts and formats the
// menus, picker and panel print with.
void plant_test_menus(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    // The hex escape stops at the percent sign, which is no hex digit, so the string starts with
    // the single byte 0x1b. The formats differ in how many numbers come first and in whether text
    // or a number ends them.
    console.ram().write_string(0x8033B370, "\x1b%dc%s");
    console.ram().write_string(0x8033B188, "\x1b%dc\x1b%dc%s");
    console.ram().write_string(0x8033B378, "\x1b%dc\x1b%dc%d");
    // Menu 6 belongs to side 0 and menu 7 to side 1, as run_menu picks them by 6 + side. Both
    // share the same item texts.
    for (uint32_t menu = 6; menu <= 7; ++menu)
        plant_menu(console, menu, strings, {"TEST", "START", "OPPONENT", "DONE"});
    console.ram().write_string(strings + 0x200, "START AT");
    console.ram().write_words(0x8032F5F0, std::vector<uint32_t>{strings + 0x200, 0});
    console.ram().write_string(strings + 0x220, "I FORMATION");
    // Zero means that no value was picked yet, so the picker opens on its top row.
    word(rdram, last_value) = 0;
    for (uint32_t side = 0; side < 2; ++side)
        word(rdram, state(side) + 4) = strings + 0x220;
    // Each team's emblem.
    for (uint32_t team = 0; team < 8; ++team)
        word(rdram, main_segment::team_records + 100 * team + 0x5C) = picture(40 + team);
    word(rdram, ovl_b::user_port) = port;
    // Every port starts with the player of its own number. With the user on port 2, making that
    // controller first is then visible as a swap, and so is its undoing.
    for (uint32_t player = 0; player < 4; ++player)
        word(rdram, boot::port_players + 4 * player) = player;
    word(rdram, main_segment::human_slots) = 0;
    half(rdram, boot::custom_mapping_on) = 0;
    for (uint32_t j = 0; j < 10; ++j)
        word(rdram, 0x80283BF8 + 4 * j) = picture(20 + j);
    // Gives the test an edited play with one figure placed, at column 10, row 5.
    PlayBuilder play(rdram);
    play.start(0, 10, 5);
}

class TestMenu : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Copied into the fixture because run_menu sets another cartridge image, and TearDown has
        // to put this one back.
        const auto kept = dideve::get_rom();
        earlier_rom.assign(kept.begin(), kept.end());
        start_play_editor(console);
        plant_test_menus(console);
        selection_test::test_drives().clear();
        selection_test::match_calls().clear();
    }
    void TearDown() override {
        dideve::set_rom_contents(std::move(earlier_rom));
        ScreenTest::TearDown();
    }
    // The menu of `side` in `phase`, run with the presses by tick.
    void run_menu(uint32_t side, uint32_t phase, std::map<uint32_t, uint32_t> presses) {
        // The menu has to fit the side: the routine gets the side as its argument but the menu's
        // number through memory.
        word(rdram(), ovl_b::current_menu) = 6 + side;
        word(rdram(), main_segment::game_phase) = phase;
        // The image is made from memory as it stands now, so the front end that returns after the
        // match is the one this run began with.
        dideve::set_rom_contents(front_end_rom(rdram()));
        word(rdram(), main_segment::loaded_overlay) = 2;
        panel_texts.clear();
        each_tick = [this, presses](uint32_t tick) {
            // The match overlay stands loaded between ticks, with nothing to
            // copy from the cartridge; the front end comes back from it.
            word(rdram(), main_segment::loaded_overlay) = 2;
            const auto found = presses.find(tick);
            word(rdram(), main_segment::player_presses) = found == presses.end() ? 0 : found->second << (8 * port);
            const std::vector<std::string> texts = strings_of(0xC1A);
            // Keeps the last texts that were not empty, because the panel is gone by the time the
            // menu returns.
            if (!texts.empty())
                panel_texts = texts;
        };
        run_call(ovl_b_func_80303A40, {side}, {}, 3000);
    }
    std::vector<uint8_t> earlier_rom;
    std::vector<std::string> panel_texts;
};

// Down to the menu's last item and confirm: three steps, or two when the
// opponent's play is greyed and passed over.
std::map<uint32_t, uint32_t> then_leave(std::map<uint32_t, uint32_t> presses, uint32_t from, uint32_t steps = 3) {
    // With from = 200 and three steps, down comes at 200, 204 and 208 and the confirm at 212; with
    // two steps the confirm comes at 208. A press already scripted for one of these ticks would be
    // replaced.
    for (uint32_t step = 0; step < steps; ++step)
        presses[from + 4 * step] = down;
    presses[from + 4 * steps] = confirm;
    return presses;
}

TEST_F(TestMenu, ATestDriveStartsFromTheStartValuesPlayWithTheUsersControllerFirst) {
    struct Case {
        const char* name;
        uint32_t side;
        uint32_t value;
        uint8_t flags;
        uint8_t flags_after;
        int32_t team;
        selection_test::TestDrive drive;
        uint32_t opponent_disabled;
    };
    // The port table while the match runs: entries 0 and 2 have changed places, so port 2 holds
    // player 0.
    const std::vector<uint32_t> user_first = {2, 1, 0, 3};
    const Case cases[] = {
        {"offense, 85 picked: the other start's defense play",
         0,
         85,
         0x01,
         0x00,
         -1,
         {0x802E9228, 0x802918CC, 0, user_first, 1, 1},
         1},
        {"defense, 60 picked: its offense play in the first word",
         1,
         60,
         0x01,
         0x00,
         3,
         {0x802916D4, 0x802E924C, 1, user_first, 1, 1},
         1},
        {"a chosen play is kept though a value was picked after",
         1,
         80,
         0x03,
         0x03,
         2,
         {0x80295550, 0x802E924C, 1, user_first, 1, 1},
         1},
    };
    for (const Case& test : cases) {
        // A drive changes the flags and teams, so the memory is planted anew and the recorded
        // drives are emptied for each case.
        plant_test_menus(console);
        selection_test::test_drives().clear();
        // Planted in the first two cases as well, where the drive must not use it: flag 0x01 alone
        // takes the play from the start value and is then cleared. With 0x03 the chosen play wins
        // and both flags stay.
        word(rdram(), state(test.side)) = 0x80295550;
        word(rdram(), state(test.side) + 8) = test.value;
        byte(rdram(), state(test.side) + 12) = test.flags;
        // A team of -1 is stored as 0xFFFFFFFF, meaning none: the match then gets team 0 and the
        // panel shows no emblem.
        word(rdram(), ovl_b::test_team) = static_cast<uint32_t>(test.team);
        // After the drive the opponent's play is greyed: two steps leave.
        run_menu(test.side, 8, then_leave({{3, confirm}}, 200, 2));
        // Asserted rather than expected, since the next line reads entry 0.
        ASSERT_EQ(selection_test::test_drives().size(), 1u) << test.name;
        EXPECT_EQ(selection_test::test_drives()[0], test.drive) << test.name;
        EXPECT_EQ(byte(rdram(), state(test.side) + 12), test.flags_after) << test.name;
        EXPECT_EQ(word(rdram(), 0x802EA48C), test.value) << test.name;
        EXPECT_EQ(word(rdram(), main_segment::team_id), test.team < 0 ? 0u : static_cast<uint32_t>(test.team))
            << test.name;
        EXPECT_EQ(word(rdram(), main_segment::team_b), word(rdram(), main_segment::team_id)) << test.name;
        // The swap of controllers lasts for the match only; afterwards the ports, the human slots
        // and the mapping switch have to be as planted.
        for (uint32_t player = 0; player < 4; ++player)
            EXPECT_EQ(word(rdram(), boot::port_players + 4 * player), player) << test.name;
        EXPECT_EQ(word(rdram(), main_segment::human_slots), 0u) << test.name;
        EXPECT_EQ(half(rdram(), boot::custom_mapping_on), 0u) << test.name;
        EXPECT_EQ(word(rdram(), ovl_b::current_menu_record(6 + test.side) + 8 + 8), test.opponent_disabled)
            << test.name << ": phase 8 greys the opponent's play";
        EXPECT_EQ(menu_test::sprites_tagged(rdram(), 0x6007).size(), test.team < 0 ? 0u : 1u)
            << test.name << ": the team's emblem";
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 0xC0E).empty()) << test.name;
        EXPECT_TRUE(menu_test::texts_of(rdram(), 0xC1A).empty()) << test.name;
        // The last item, number 3, ended the menu.
        EXPECT_EQ(word(rdram(), ovl_b::menu_choice), 3u) << test.name;
    }
}

// Two runs on the same memory. The first chooses the play, the second starts a drive without
// planting anything again, so the address in the drive shows that the choice was kept in the
// side's state.
TEST_F(TestMenu, TheOpponentsPlayIsChosenInTheMatchAndNamedOnThePanel) {
    selection_test::chosen_play() = 0x80297770;
    word(rdram(), state(1) + 4) = strings + 0x220;
    word(rdram(), state(1) + 8) = 98;
    // No flag is set at first, so the 0x02 found later comes from the choice itself.
    byte(rdram(), state(1) + 12) = 0;
    // Down to the opponent's play and confirm, then leave; a test drive
    // afterwards.
    run_menu(1, 9, then_leave({{3, down}, {7, down}, {11, confirm}}, 200));
    EXPECT_EQ(word(rdram(), state(1)), 0x80297770u);
    EXPECT_EQ(byte(rdram(), state(1) + 12), 0x02);
    EXPECT_EQ(word(rdram(), main_segment::offense_team), 0u) << "the offense plays' list";
    EXPECT_EQ(word(rdram(), 0x802EA498), 1u);
    for (uint32_t player = 0; player < 4; ++player)
        EXPECT_EQ(word(rdram(), boot::port_players + 4 * player), player);
    run_menu(1, 9, then_leave({{3, confirm}}, 200));
    EXPECT_EQ(selection_test::match_calls(), (std::vector<std::string>{"play choice", "test routine"}));
    ASSERT_EQ(selection_test::test_drives().size(), 1u);
    EXPECT_EQ(selection_test::test_drives()[0].a0, 0x80297770u);
    // The yards are 100 less the start value: 100 - 98 = 2.
    EXPECT_EQ(panel_texts, (std::vector<std::string>{"2", "I FORMATION"})) << "yards to go and the play, in phase 9";
}

// The top row is 98, 80 lies two below it and 60 is the last. A stored 0 counts as none and opens
// the top row, while 5 is a real value below the range and opens the bottom one. 75 lies between
// two rows and opens on 80, the higher.
TEST_F(TestMenu, TheStartValuePickerStartsOnTheStoredValuesRowAndWraps) {
    struct Case {
        const char* name;
        uint32_t stored;
        std::map<uint32_t, uint32_t> presses;
        uint32_t value;
    };
    const Case cases[] = {
        {"none stored: the top row, 98", 0, {{3, confirm}}, 98},
        {"98 stored: the top row", 98, {{3, confirm}}, 98},
        {"60 stored: the bottom row", 60, {{3, confirm}}, 60},
        {"75 stored: the row of 80", 75, {{3, confirm}}, 80},
        {"150 stored: kept to the top row", 150, {{3, confirm}}, 98},
        {"5 stored: kept to the bottom row", 5, {{3, confirm}}, 60},
        {"up from the top wraps to 60", 98, {{3, up}, {5, confirm}}, 60},
        {"down from the bottom wraps to 98", 60, {{3, down}, {5, confirm}}, 98},
        {"down twice from the top: 80", 0, {{3, down}, {5, down}, {7, confirm}}, 80},
    };
    for (const Case& test : cases) {
        word(rdram(), last_value) = test.stored;
        // The presses are copied into the callback, which therefore does not depend on the loop's
        // variable.
        each_tick = [this, presses = test.presses](uint32_t tick) {
            const auto found = presses.find(tick);
            word(rdram(), main_segment::player_presses) = found == presses.end() ? 0 : found->second << (8 * port);
        };
        // The picked value comes back as the result and is also stored as the row to open on next
        // time.
        EXPECT_EQ(run_call(ovl_b_func_8030C788, {0}), test.value) << test.name;
        EXPECT_EQ(word(rdram(), last_value), test.value) << test.name;
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 0xC03).empty()) << test.name;
    }
}

// Two boxes go with each text: the yards alone make two, and the opponent's play in phase 9 brings
// them to four. A value of 60 gives 40 yards and 70 gives 30.
TEST_F(TestMenu, ThePanelShowsTheYardsToGoAndTheOpponentOnlyInPhaseNine) {
    struct Case {
        uint32_t phase;
        uint32_t side;
        uint32_t value;
        std::vector<std::string> texts;
        uint32_t boxes;
    };
    const Case cases[] = {
        {9, 0, 98, {"2", "I FORMATION"}, 4},
        {8, 0, 60, {"40"}, 2},
        {9, 1, 70, {"30", "I FORMATION"}, 4},
    };
    for (const Case& test : cases) {
        word(rdram(), main_segment::game_phase) = test.phase;
        word(rdram(), state(test.side) + 4) = strings + 0x220;
        word(rdram(), state(test.side) + 8) = test.value;
        // The panel's boxes remain after its call, so those of the case before, tagged 0xC0E, are
        // removed first; otherwise the counts would add up.
        console.call_on_console_thread(func_80278088, {0xC0E, 0xFFFFFFFF});
        run_call(ovl_b_func_8030CFBC, {test.side});
        EXPECT_EQ(strings_of(0xC1A), test.texts) << test.value;
        EXPECT_EQ(menu_test::sprites_tagged(rdram(), 0xC0E).size(), test.boxes) << test.value;
    }
}

// A snapshot while the menu waits for a choice (pass 10) and while the
// start-value picker waits (pass 40) resumes into the same choice.
const main_test::Scenario waiting_test_menu{
    [](main_test::MainConsole& console) {
        start_play_editor(console);
        plant_test_menus(console);
        word(console.rdram(), ovl_b::current_menu) = 6;
        // Phase 9, so that the opponent's play is not greyed and the menu has its four items to
        // move through.
        word(console.rdram(), main_segment::game_phase) = 9;
        console.ram().write_words(0x806E0400, std::vector<uint32_t>{0x80303A40, 0, 0, 0, 0, 0});
    },
    {{0, 0x806E0400}},
    [](uint32_t pass) {
        // Pass 20 goes down to item 1 and pass 26 opens the picker on its top row, since no value
        // is stored. Up at 45 wraps to 60, up at 49 gives 70, and pass 53 takes it, which is the
        // value expected in side 0's state.
        const uint32_t pressed = pass == 20                 ? down
                                 : pass == 26               ? confirm
                                 : pass == 45 || pass == 49 ? up
                                 : pass == 53               ? confirm
                                                            : 0;
        return std::pair<uint32_t, uint32_t>{0, pressed << (8 * port)};
    },
    nullptr,
    {state(0) + 8, 70},
};

TEST(TestMenuResume, ResumesWhileTheMenuAndThePickerWait) {
    main_test::expect_resumed_run(waiting_test_menu, 10, 13, 70);
    // Pass 47 lies between the two ups. If the picker forgot its row on resuming and began at the
    // top, the second up would end on 60 instead of 70.
    main_test::expect_resumed_run(waiting_test_menu, 47, 50, 70);
}

} // namespace
