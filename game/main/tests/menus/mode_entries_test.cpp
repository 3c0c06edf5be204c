// The game mode menu's entry processes headless on the process manager
// with scripted input: previews that end when the cursor moves on, the
// tournament submenu with its items, availability, match panel and leave,
// the season submenu's season line, and entry 3's screen and restart.
#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"
#include "menu_fakes.hpp"
#include "menu_scene.hpp"
#include "screen_hooks.hpp"
#include "season_pak_fakes.hpp"
#include "started_processes.hpp"
#include "tournament_fixture.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/mode_functions.hpp>
#include <main_segment/names.hpp>

#include <dideve/rom.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace main_test;
using namespace main_segment;
using season_test::season;

// Scratch places in console memory. Every process the tests start gets the name at process_name.
// SetUp lays 29 texts from strings on, 0x20 bytes apart, so they end at 0x806F13A0, below the
// pattern buffers that the strip test puts at 0x806F2000.
constexpr uint32_t process_name = 0x806F0100;
constexpr uint32_t strings = 0x806F1000;
constexpr uint32_t player = 1;
// This and the next arrays are indexed by entry number, 0 to 3. An owner picks out an entry's
// texts, a tag its sprites.
constexpr uint32_t entry_addresses[4] = {0x802574C8, 0x80257EB0, 0x80258B1C, 0x80259A90};
constexpr uint32_t owners[4] = {0x653, 0x654, 0x655, 0x656};
constexpr uint32_t tags[4] = {0x5F23, 0x5F24, 0x5F25, 0x5F26};
constexpr uint32_t descriptions[4] = {0x8028BA08, 0x8028BA8C, 0x8028BB14, 0x8028BB38};
// Entry 2 has no position record; the 0 makes SetUp skip the write.
constexpr uint32_t description_records[4] = {0x8028BA20, 0x8028BAA8, 0, 0x8028BB50};
// The item arrays stop at entry 2, because entry 3 opens no submenu: confirming it runs a screen
// at once.
constexpr uint32_t item_records[3] = {0x8028B9B8, 0x8028BA2C, 0x8028BAB4};
constexpr uint32_t item_names[3] = {0x8028B9F4, 0x8028BA74, 0x8028BAFC};
constexpr uint32_t sub_selections[3] = {0x8028B99C, 0x8028B9A0, 0x8028B9A4};
// Grey marks an item that cannot be chosen, lit the one under the cursor and plain the other items
// on offer.
constexpr uint32_t grey = 0xFF666666;
constexpr uint32_t plain = 0xFFA3A300;
constexpr uint32_t lit = 0xFFFFFF00;
// Directions and buttons are separate arguments of input(), so down and back can both be 2. Among
// the buttons 1 is confirm; among the directions 8 is right.
constexpr uint32_t down = 2;
constexpr uint32_t up = 1;
constexpr uint32_t back = 2;

constexpr float item_x = 120.0f;
// Items run 25 apart from 300, so item 1 lies at 275, the height the strip test expects to be
// passed on.
float item_y(uint32_t i) { return 300.0f - 25.0f * static_cast<float>(i); }

class ModeEntries : public testing::Test {
protected:
    // The fakes are reset before anything is planted, so calls logged by an earlier test cannot
    // show up in this one's checks.
    void SetUp() override {
        boot_test::reset_fakes();
        engine_test::reset_engine();
        menu_test::reset_menu();
        season_test::reset_season();
        menu_test::plant_menu_data(console, {{0xA0003B2, 16, 16},
                                             {0xA0003B3, 16, 16},
                                             {0xA0003B4, 16, 16},
                                             {legend::confirm_icon, 16, 16},
                                             {legend::back_icon, 16, 16},
                                             {0x0A000104, 16, 16},
                                             {0x0A000105, 16, 16}});
        console.call(func_8025A19C);
        ram().write_string(process_name, "TEST");
        ram().write_word(boot::ticks_per_frame, 1);
        ram().write_word(boot::tick_rate, 60);
        uint32_t next = strings;
        // Stores one text and returns its address for use as a pointer. A text has to fit in 0x20
        // bytes, or the next one overwrites its tail.
        const auto string = [&](const std::string& text) {
            ram().write_string(next, text);
            const uint32_t address = next;
            next += 0x20;
            return address;
        };
        // Gives each entry a name, its process address and a description list of two text pointers
        // followed by a zero word. The previews are then expected to show exactly those two lines.
        for (uint32_t e = 0; e < 4; ++e) {
            ram().write_word(mode_names + 4 * e, string("MODE " + std::to_string(e)));
            ram().write_word(mode_processes + 4 * e, entry_addresses[e]);
            ram().write_word(descriptions[e], string("ABOUT " + std::to_string(e)));
            ram().write_word(descriptions[e] + 4, string("MORE " + std::to_string(e)));
            ram().write_word(descriptions[e] + 8, 0);
            if (description_records[e] != 0)
                write_floats(description_records[e], {200.0f, 260.0f, 40.0f});
        }
        for (uint32_t e = 0; e < 3; ++e) {
            // Entry 0 has five items, the others six. The count matters because the tables touch:
            // five records of 12 bytes from 0x8028B9B8 end at 0x8028B9F4, where entry 0's name
            // pointers begin, and five pointers end at 0x8028BA08, its description list. A sixth
            // item would overwrite both.
            for (uint32_t i = 0; i < (e == 0 ? 5u : 6u); ++i) {
                write_floats(item_records[e] + 12 * i, {item_x, item_y(i), 30.0f});
                ram().write_word(item_names[e] + 4 * i, string("ITEM " + std::to_string(i)));
            }
        }
        write_floats(mode_text_anchor, {256.0f, 320.0f, 10.0f});
        ram().write_string(0x802ABBB8, "NO TOURNAMENT");
        ram().write_string(0x802ABCB8, "NO SEASON");
        // The two escape sequences each take a number, then come city, team and week. The texts
        // are compared without the escapes.
        ram().write_string(0x802ABC80, "\x1b%dc\x1b%dc%s %s WEEK %d");
        ram().write_string(0x802ABC9C, "\x1b%dc\x1b%dc%s %s DONE");
        ram().write_string(0x802AC43C, "\x1b%dc\x1b%dc%s");
        ram().write_string(legend::select_caption, "SELECT");
        // Teams are 100 bytes apart, with the city 0x20 bytes past the team name. Team 3's city is
        // therefore at 0x80720030 + 300 = 0x8072015C.
        for (uint32_t team = 0; team < 32; ++team) {
            ram().write_string(0x80720030 + 100 * team, "CITY" + std::to_string(team));
            ram().write_string(0x80720010 + 100 * team, "TEAM" + std::to_string(team));
        }
    }

    velmor_test::ConsoleView& ram() { return console.ram(); }
    uint8_t* rdram() { return console.rdram(); }
    // Writes the values as consecutive 4-byte singles, the layout of the three-float position
    // records.
    void write_floats(uint32_t address, std::vector<float> values) {
        for (size_t i = 0; i < values.size(); ++i)
            dideve::memory::single(rdram(), address + 4 * static_cast<uint32_t>(i)) = values[i];
    }

    // Sets game_mode before starting the process, since a preview ends once game_mode names
    // another entry. The process id is 0x6A00 plus the entry, so entry 3 is looked up as 0x6A03.
    // Three frames then let it draw.
    void start_entry(Scheduler& scheduler, uint32_t entry) {
        ram().write_word(game_mode, entry);
        scheduler.call(func_802740D4, {process_name, 0x6A00 + entry, entry_addresses[entry], player}, {0, 0, 0});
        menu_test::frames(scheduler, 3);
    }
    // Holds the input for two frames, then releases it for one, so that the same direction given
    // twice counts as two presses. A held direction moves the cursor a single step: one down from
    // item 3 is expected to stop at 4.
    void input(Scheduler& scheduler, uint32_t direction, uint32_t pressed = 0) {
        menu_test::set_switches(rdram(), player, direction, pressed);
        menu_test::frames(scheduler, 2);
        menu_test::set_switches(rdram(), player, 0, 0);
        menu_test::frames(scheduler, 1);
    }
    bool exists(Scheduler& scheduler, uint32_t id) { return scheduler.call(func_80274DD4, {id, 0xFFFFFFFF}) != 0; }

    // Returns an owner's texts in the order texts_of finds them. The tests mostly compare the
    // whole list, so a missing, extra or misplaced text fails.
    std::vector<std::string> lines(uint32_t owner) {
        std::vector<std::string> found;
        for (const auto& text : menu_test::texts_of(rdram(), owner))
            found.push_back(text.string);
        return found;
    }
    // Reads the colour from each item's sprite in console memory. Only texts that begin with ITEM
    // count, which leaves out the title and the bottom line, so index i in the result is item i.
    std::vector<uint32_t> item_colours(uint32_t owner) {
        std::vector<uint32_t> colours;
        for (const auto& text : menu_test::texts_of(rdram(), owner))
            if (text.string.rfind("ITEM", 0) == 0)
                colours.push_back(ram().read_word(text.sprite + sprite::colour));
        return colours;
    }

    // GoogleTest builds a new fixture for each test, so every test starts with its own console and
    // what one writes to its memory does not reach the next.
    MainConsole console{};
};

// Moving game_mode from 3 to 0 stands for the cursor moving on. One frame later the process, its
// texts and its sprites must be gone.
TEST_F(ModeEntries, APreviewShowsItsDescriptionAndEndsWhenTheCursorMovesOn) {
    console.run([&](Scheduler& scheduler) {
        start_entry(scheduler, 3);
        EXPECT_EQ(lines(owners[3]), (std::vector<std::string>{"ABOUT 3", "MORE 3"}));
        const auto texts = menu_test::texts_of(rdram(), owners[3]);
        // The second line sits 20 below the planted position: 260 - 20 = 240, at the same x.
        EXPECT_EQ(texts[1].x, 200.0f);
        EXPECT_EQ(texts[1].y, 240.0f);
        ram().write_word(game_mode, 0);
        menu_test::frames(scheduler, 1);
        EXPECT_FALSE(exists(scheduler, 0x6A03));
        EXPECT_TRUE(lines(owners[3]).empty());
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), tags[3]).empty());
    });
    // Looking at this preview must not run the entry's screen, which would have been logged here.
    EXPECT_TRUE(season().calls.empty());
}

// Covers the cursor's path over greyed items, the two buttons pressed together, and the way back
// from submenu to preview.
TEST_F(ModeEntries, WithoutATournamentTheSubmenuOffersOnlyItemsThreeAndFourAndBackShowsThePreviewAgain) {
    ram().write_word(sub_selections[1], 3);
    console.run([&](Scheduler& scheduler) {
        start_entry(scheduler, 1);
        // Starting the preview alone already runs the hook, once, before the submenu is opened.
        EXPECT_EQ(season().calls, (std::vector<std::string>{"tournament hook"}));
        // The entry's process watches this word. At 1 the preview's lines give way to the
        // submenu's.
        ram().write_word(submenu_open, 1);
        menu_test::frames(scheduler, 4);
        const auto shown = lines(owners[1]);
        EXPECT_EQ(shown, (std::vector<std::string>{"MODE 1", "ITEM 0", "ITEM 1", "ITEM 2", "ITEM 3", "ITEM 4", "ITEM 5",
                                                   "NO TOURNAMENT"}));
        // Items 0 to 2 and 5 are greyed, so the cursor can only go between 3 and 4. Down from 4
        // passes over 5 and wraps past 0 to 2 to reach 3; up from 3 takes the same way back.
        EXPECT_EQ(item_colours(owners[1]), (std::vector<uint32_t>{grey, grey, grey, lit, plain, grey}));
        input(scheduler, down);
        EXPECT_EQ(ram().read_word(sub_selections[1]), 4u);
        input(scheduler, down);
        EXPECT_EQ(ram().read_word(sub_selections[1]), 3u) << "down from 4 gives 3";
        input(scheduler, up);
        EXPECT_EQ(ram().read_word(sub_selections[1]), 4u) << "up from 3 gives 4";
        EXPECT_EQ(item_colours(owners[1]), (std::vector<uint32_t>{grey, grey, grey, plain, lit, grey}));
        // 3 is confirm (1) and back (2) in the same frame.
        input(scheduler, 0, 3);
        EXPECT_EQ(ram().read_word(submenu_open), 1u) << "confirm and back together do nothing";
        input(scheduler, 0, back);
        EXPECT_EQ(ram().read_word(submenu_open), 0u);
        EXPECT_FALSE(exists(scheduler, 0x6A01));
        EXPECT_TRUE(exists(scheduler, 0x6704)) << "a fresh preview under the restart id";
        // The new preview draws under the same owner as the submenu did, so this also shows that
        // the submenu's texts were removed.
        EXPECT_EQ(lines(owners[1]), (std::vector<std::string>{"ABOUT 1", "MORE 1"}));
    });
}

// The bracket record and the state word together stand for a tournament in progress. The test
// before this one plants neither and gets NO TOURNAMENT with four items greyed.
TEST_F(ModeEntries, WithATournamentTheSubmenuNamesItShowsItsMatchesAndOffersTheChooser) {
    tournament_test::Bracket bracket;
    bracket.name = "AUTUMN";
    bracket.write(ram(), tournament_test::record);
    ram().write_word(tournament_test::state_word, 0x8000);
    ram().write_word(sub_selections[1], 0);
    console.run([&](Scheduler& scheduler) {
        start_entry(scheduler, 1);
        ram().write_word(submenu_open, 1);
        menu_test::frames(scheduler, 4);
        EXPECT_EQ(lines(owners[1]).back(), "AUTUMN");
        // Each match takes two texts under this owner, so eight texts are four matches.
        EXPECT_EQ(lines(0x694).size(), 8u) << "four open matches";
        EXPECT_EQ(item_colours(owners[1]), (std::vector<uint32_t>{lit, plain, plain, plain, plain, plain}));
        input(scheduler, 0, 1);
        // Gives the chooser time to open. Its cursor must be seen here first, or the check after
        // back that it is gone would prove nothing.
        menu_test::frames(scheduler, 30);
        EXPECT_EQ(menu_test::sprites_tagged(rdram(), 5).size(), 2u) << "the chooser's cursor";
        // This back closes only the chooser. The same button pressed in the submenu itself ends
        // process 0x6A01.
        input(scheduler, 0, back);
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 5).empty());
        EXPECT_TRUE(exists(scheduler, 0x6A01)) << "backing out of the chooser stays in the submenu";
    });
}

// Entry 1's item 3 without a tournament in progress loads the tournament
// screens and runs their entry as a process at its console address in that
// overlay, for the player; the submenu waits for it to end.
TEST_F(ModeEntries, ANewTournamentRunsTheTournamentOverlaysEntryProcess) {
    // A blank ROM image, large enough for the overlay load to have something to read.
    dideve::set_rom_contents(std::vector<uint8_t>(0x130000));
    console.load_overlay(Overlay::tournament);
    ram().write_word(sub_selections[1], 3);
    console.run([&](Scheduler& scheduler) {
        start_entry(scheduler, 1);
        ram().write_word(submenu_open, 1);
        menu_test::frames(scheduler, 4);
        input(scheduler, 0, 1);
        // Waits until the fake logs the overlay's process, for at most 60 frames. If it never
        // starts, the loop still ends and the comparison of the log after the run fails.
        for (uint32_t frame = 0; frame < 60 && menu_test::calls_starting("tournament overlay").empty(); ++frame)
            menu_test::frames(scheduler, 1);
        menu_test::frames(scheduler, 2);
        EXPECT_FALSE(exists(scheduler, 0x6702)) << "the entry's process has ended";
    });
    // Comparing the whole list also shows that the process was started once, not again while the
    // submenu waited.
    EXPECT_EQ(menu_test::calls_starting("tournament overlay"),
              (std::vector<std::string>{"tournament overlay process " + std::to_string(player)}));
    EXPECT_EQ(ram().read_word(loaded_overlay), 3u);
}

// Entry 0: right confirms item 1 (a strip), not item 0; the strip is
// started with its record, the item's place and the player, and the
// submenu waits for it and stays.
TEST_F(ModeEntries, RightOpensTheStripOfAnItemThatHasOneAndTheSubmenuWaitsForIt) {
    ram().write_word(sub_selections[0], 0);
    for (uint32_t i = 0; i < 4; ++i)
        ram().write_word(0x80283D40 + 4 * i, 0x806F2000 + 0x80 * i); // the pattern buffers
    std::vector<uint32_t> strip;
    console.run([&](Scheduler& scheduler) {
        start_entry(scheduler, 0);
        ram().write_word(submenu_open, 1);
        menu_test::frames(scheduler, 4);
        input(scheduler, 8);
        // Forty frames leave time for a wrongly opened strip to start before its absence is
        // checked.
        menu_test::frames(scheduler, 40);
        EXPECT_FALSE(exists(scheduler, 0x6702)) << "right on item 0 does nothing";
        EXPECT_TRUE(season().calls.empty());
        input(scheduler, down);
        input(scheduler, 8);
        // Looks after every frame and stops as soon as the process is found, so the entry address
        // is checked once. The arguments are kept outside the run because they are compared after
        // it.
        for (uint32_t frame = 0; frame < 60 && strip.empty(); ++frame) {
            menu_test::frames(scheduler, 1);
            const auto found = menu_test::started(rdram(), 0x6702);
            strip = found.arguments;
            if (!strip.empty()) {
                EXPECT_EQ(found.entry, 0x8025B2C0u);
            }
        }
        // Ending the strip's process from outside stands for the player closing it, which lets the
        // waiting submenu go on.
        scheduler.call(func_80275058, {0x6702, 0xFFFFFFFF});
        menu_test::frames(scheduler, 3);
        EXPECT_TRUE(exists(scheduler, 0x6A00)) << "back in the submenu";
        EXPECT_EQ(ram().read_word(submenu_open), 1u);
    });
    // The strip's x of 210 is 90 to the right of the item's 120, and its y is item 1's own 275.
    EXPECT_EQ(strip, (std::vector<uint32_t>{0x8028BC18, 210, static_cast<uint32_t>(item_y(1)), player}));
}

// Without a season to play on, the season submenu greys items 0-2 and 5
// with their icons; item 3 starts a new season without waiting for it.
TEST_F(ModeEntries, TheSeasonSubmenuGreysWhatNeedsASeasonAndItemThreeStartsOne) {
    // With this word at 1 there is no season to play on. The season line test uses 2 for a season
    // in progress, and 0 there gives NO SEASON too.
    ram().write_word(0x8028BFD0, 1);
    ram().write_word(sub_selections[2], 3);
    std::vector<uint32_t> new_season;
    console.run([&](Scheduler& scheduler) {
        start_entry(scheduler, 2);
        EXPECT_EQ(ram().read_word(0x80283BF0), 1u) << "the season preview's word";
        ram().write_word(submenu_open, 1);
        menu_test::frames(scheduler, 4);
        EXPECT_EQ(item_colours(owners[2]), (std::vector<uint32_t>{grey, grey, grey, lit, plain, grey}));
        std::vector<uint32_t> icons;
        // Sprites with image 0xA0003B3 share the tag but are not item icons. Without them one icon
        // per item is left, in item order, so the list can be read against the colours: 0xA0003B4
        // for a grey item, 0xA0003B2 for one on offer.
        for (const auto& sprite : menu_test::sprites_tagged(rdram(), tags[2]))
            if (sprite.image != 0xA0003B3)
                icons.push_back(sprite.image);
        EXPECT_EQ(icons, (std::vector<uint32_t>{0xA0003B4, 0xA0003B4, 0xA0003B4, 0xA0003B2, 0xA0003B2, 0xA0003B4}));
        EXPECT_EQ(lines(0x700), std::vector<std::string>{"NO SEASON"});
        input(scheduler, 0, 1);
        for (uint32_t frame = 0; frame < 60 && new_season.empty(); ++frame) {
            menu_test::frames(scheduler, 1);
            const auto found = menu_test::started(rdram(), 0x6702);
            new_season = found.arguments;
            if (!new_season.empty()) {
                EXPECT_EQ(found.entry, 0x80263AFCu);
            }
        }
        scheduler.call(func_80275058, {0x6702, 0xFFFFFFFF});
        menu_test::frames(scheduler, 2);
        EXPECT_TRUE(exists(scheduler, 0x6A02)) << "it does not wait for the new season";
    });
    EXPECT_EQ(new_season, (std::vector<uint32_t>{player, 0, 0, 0}));
    // Starting a new season moves the submenu's selection from item 3 back to item 0.
    EXPECT_EQ(ram().read_word(sub_selections[2]), 0u);
    EXPECT_TRUE(season().calls.empty()) << "no season in progress: no question";
}

// Calls the routine that draws the season line directly, without an entry process. Each call must
// replace the line before it, since one text is expected under the owner every time.
TEST_F(ModeEntries, TheSeasonLineShowsTheWeekUntilTheLastOne) {
    struct Case {
        uint32_t week;
        uint32_t advanced;
        std::string line;
    };
    // The stored week counts from 0, so 4 is shown as WEEK 5. Week 21 reads DONE while quarn_adv
    // is 0 and WEEK 22 when it is 1.
    for (const Case& test :
         {Case{4, 0, "CITY3 TEAM3 WEEK 5"}, Case{21, 0, "CITY3 TEAM3 DONE"}, Case{21, 1, "CITY3 TEAM3 WEEK 22"}}) {
        // This is a variable on the host side, not a word in console memory, so it is assigned
        // directly.
        quarn_adv = static_cast<int32_t>(test.advanced);
        ram().write_word(0x8028BFD0, 2);
        ram().write_byte(0x802EF6F0, 3);
        ram().write_byte(0x802EF6F1, static_cast<uint8_t>(test.week));
        console.call_on_console_thread(func_8025992C);
        EXPECT_EQ(lines(0x700), std::vector<std::string>{test.line});
    }
    ram().write_word(0x8028BFD0, 0);
    console.call_on_console_thread(func_8025992C);
    EXPECT_EQ(lines(0x700), std::vector<std::string>{"NO SEASON"});
    ram().write_word(0x8028BFD0, 2);
    // Only 32 teams are planted. Number 200 must fall back to NO SEASON instead of fetching names
    // 20000 bytes past the first team's.
    ram().write_byte(0x802EF6F0, 200);
    console.call_on_console_thread(func_8025992C);
    EXPECT_EQ(lines(0x700), std::vector<std::string>{"NO SEASON"}) << "a team outside the table";
}

TEST_F(ModeEntries, ConfirmingEntryThreeRunsItsScreenAndRestartsTheMenu) {
    std::vector<uint32_t> restart;
    console.run([&](Scheduler& scheduler) {
        start_entry(scheduler, 3);
        ram().write_word(submenu_open, 1);
        // Entry 3's process ends by itself once its screen has run; the limit of 60 frames keeps a
        // failure from hanging the test.
        for (uint32_t frame = 0; frame < 60 && exists(scheduler, 0x6A03); ++frame)
            menu_test::frames(scheduler, 1);
        EXPECT_FALSE(exists(scheduler, 0x6A03));
        // The restart's arguments are read before the next call ends that process.
        restart = menu_test::started(rdram(), restart_id).arguments;
        scheduler.call(func_80275058, {restart_id, 0xFFFFFFFF});
    });
    ASSERT_EQ(season().calls.size(), 1u);
    // Only the start of the logged call is compared; what follows it is left open.
    EXPECT_EQ(season().calls[0].rfind("screen entry 3 ", 0), 0u);
    EXPECT_EQ(restart, (std::vector<uint32_t>{player, 0, 0, 0}));
    EXPECT_EQ(ram().read_word(submenu_open), 0u);
    EXPECT_TRUE(lines(owners[3]).empty());
}

} // namespace
