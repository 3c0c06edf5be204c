// The pre-play sequence on the headless console, with the overlay's play
// selection and play calling running for real and the menu pages noted: the slots' play
// lists, the short path without a side that picks, the pre-snap screen
// (ball spot, hints and the kick menu's mode, the clock at the end of a
// half), the help panel for new players, the selection's end, and the
// extra-point kick with the game's and the house rules' misses; and save
// states taken while the menus are up and while the kick's result shows.
#include "match_fakes.hpp"
#include "play_call_data.hpp"
#include "play_menu_fakes.hpp"
#include "resumed_runs.hpp"

#include "menu_scene.hpp"
#include "screen_fixture.hpp"
#include "seeded_draws.hpp"
#include "started_processes.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>
#include <ovl_a/play_call_names.hpp>
#include <ovl_a/play_menu_names.hpp>
#include <ovl_a/play_select_names.hpp>
#include <ovl_a/pre_play_names.hpp>
#include <ovl_a/result_names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::single;
using dideve::memory::word;
using screen_test::picture;

constexpr uint32_t strings = 0x806F2800;
constexpr uint32_t records = 0x806E3000;
constexpr uint32_t teams[2] = {match_test::home_team, match_test::away_team};
constexpr uint32_t spot_owner = 0x100;
constexpr uint32_t score_owner = 0x400;
constexpr uint32_t screen_class = 0x33;
constexpr uint32_t hint_id = 0xFB0;
constexpr uint32_t odds_table = 0x80337424;

// One word a side, so the address of side 1 is 4 further on.
uint32_t& side_word(uint8_t* rdram, uint32_t address, uint32_t side) { return word(rdram, address + 4 * side); }

uint32_t profile_at(uint32_t n) { return main_segment::playbook_slots + main_segment::playbook_size * n; }

void put(uint8_t* rdram, uint32_t at, float x, float y) {
    single(rdram, at) = x;
    single(rdram, at + 4) = y;
}

// The formats print their arguments as numbers, the strings they name as
// they are.
void plant_formats(velmor_test::ConsoleView& ram) {
    // Arguments appear in the planted text, so a test can compare them as a string: "%d %X TRY"
    // comes out as "2 FFFFFF00 TRY".
    const std::vector<std::pair<uint32_t, const char*>> formats = {
        {0x80339EE0, "%d %X %d"},                   // a score
        {0x80339EEC, "%d %X TRY"},                  // the try's banner
        {0x80339F10, "%d %X %s %X %X %X %X %d"},    // down and goal, the spot
        {0x80339F3C, "%d %X %s %X %X %d %X %X %d"}, // down, distance, the spot
        {0x80339F68, "%d %X %s"},                   // the period
        {0x80339F74, "%d %d:0%d"},                  // the closing clock
        {0x80339F80, "%d %d:%d"},
        {0x80339F94, "%d %X %d:0%d"}, // the clock
        {0x80339FA4, "%d %X %d:%d"},
        {0x80339FBC, "%d %X TITLE"},
        {0x80339FCC, "%d FIRST"},
        {0x80339FD8, "%d SECOND"},
        {0x80339FFC, "%d %X NO GOOD"},
        {0x8033A018, "%d %X GOOD"},
        {0x8033A040, "%d %X HOME"},
        {0x8033A030, "%d %X AWAY"},
        {0x8033A050, "%d %X LAST"},
    };
    for (const auto& [address, text] : formats)
        ram.write_string(address, text);
}

// A match on crafted RAM: slot 0 human on port 0, first and ten at the 30
// for side 0 in the second quarter at 5:00, the pre-snap screen's places,
// names and tables, and plain profiles of players with many games.
void plant_pre_play(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    velmor_test::ConsoleView& ram = console.ram();
    // The section goes in first; planted words that fall inside it would otherwise be overwritten
    // by its contents.
    console.console().load_section(section());
    plant_formats(ram);
    // Port 0 plays slot 0 and the other ports play none.
    const int32_t slots[4] = {0, -1, -1, -1};
    for (uint32_t port = 0; port < 4; ++port)
        word(rdram, boot::port_players + 4 * port) = static_cast<uint32_t>(slots[port]);
    for (uint32_t slot = 0; slot < 4; ++slot) {
        word(rdram, main_segment::slot_status + 4 * slot) = records + 0x40 * slot;
        ram.write_string(records + 0x40 * slot, "PLAYER");
        // Five games are past the three at which the help panel stops, so the panel stays out of
        // tests that don't ask for it.
        half(rdram, records + 0x40 * slot + main_segment::player_record::played) = 5;
    }
    for (uint32_t n = 0; n < 4; ++n)
        byte(rdram, profile_at(n)) = 0;
    // The teams' play lists and the tables the computer's calls draw from.
    match_test::lay_out_play_lists(rdram);
    // Every entry of these tables is filled, so whichever one the computer draws names a planted
    // record. The defence's tables get offence records too; the tests ask no more than that
    // something was called.
    for (PlayTable table : {ordinary_offense, long_offense, short_defense, short_defense_own, long_defense,
                            long_defense_own, near_goal_defense})
        for (uint32_t n = 0; n < table.count; ++n)
            word(rdram, table.address + 4 * n) = match_test::offense_record(n);
    for (const uint32_t team : teams)
        word(rdram, 0x80721C00 + 4 * team) = picture(10 + team);
    // The values differ by position, so a test can tell which default was copied: entry 4 is 0x54.
    for (uint32_t k = 0; k < 6; ++k)
        word(rdram, main_segment::playbook_defaults + 4 * k) = 0x50 + k;
    word(rdram, flag_words) = 0;
    word(rdram, main_segment::game_mode) = 0;
    half(rdram, main_segment::rule_halfwords) = 0;
    word(rdram, human_slots) = 1;
    word(rdram, four_player_mode) = 0;
    word(rdram, no_select_slots) = 0;
    word(rdram, game_phase) = mode_playing;
    // Periods count from 0, so 1 is the second quarter.
    word(rdram, period_index) = 1;
    // Minutes sit in the third byte and seconds in the second: 0x050000 is 5:00, and 0xF00 in a
    // later case is 0:15.
    word(rdram, game_clock) = 0x050000;
    word(rdram, team_id) = teams[0];
    word(rdram, team_id + 4) = teams[1];
    word(rdram, offense_team) = 0;
    word(rdram, scrimmage_yard) = 30;
    word(rdram, down) = 1;
    word(rdram, first_down_yard) = 40;
    word(rdram, play_kind) = kind_scrimmage;
    word(rdram, side_play) = no_pick;
    word(rdram, side_play + 4) = no_pick;
    word(rdram, help_panel_count) = 0;
    word(rdram, fg_any_yard) = 0;
    word(rdram, no_punt_page) = 0;
    word(rdram, main_segment::match_abort) = 0;
    for (uint32_t d = 0; d <= 4; ++d) {
        ram.write_string(strings + 8 * d, std::to_string(d) + "D");
        word(rdram, 0x803373A4 + 4 * d) = strings + 8 * d;
    }
    // The five down texts take 0x28 bytes, so the period names start clear of them at 0x40.
    for (uint32_t p = 0; p < 7; ++p) {
        ram.write_string(strings + 0x40 + 8 * p, "Q" + std::to_string(p + 1));
        word(rdram, 0x803373B8 + 4 * p) = strings + 0x40 + 8 * p;
    }
    put(rdram, 0x80337368, 100.0f, 20.0f); // side 0's score
    put(rdram, 0x80337370, 400.0f, 20.0f); // side 1's score
    put(rdram, 0x80337378, 256.0f, 40.0f); // the spot
    put(rdram, 0x80337380, 200.0f, 60.0f); // the period
    put(rdram, 0x80337388, 300.0f, 60.0f); // the clock
    put(rdram, 0x80337390, 250.0f, 80.0f); // the play clock
    put(rdram, 0x80337398, 30.0f, 100.0f); // the markers
    put(rdram, 0x803373A0, 480.0f, 100.0f);
    put(rdram, menu_title_place, 120.0f, 150.0f);
    put(rdram, menu_title_place + 8, 390.0f, 150.0f);
    put(rdram, help_box_a, 130.0f, 250.0f);
    put(rdram, help_box_b, 380.0f, 250.0f);
    word(rdram, menu_side_class) = 0x900;
    word(rdram, menu_side_class + 4) = 0x901;
    word(rdram, menu_title_owner) = 0x210;
    word(rdram, menu_title_owner + 4) = 0x211;
    for (uint32_t n = 0; n < 18; ++n) {
        half(rdram, menu_cell_places + 4 * n) = static_cast<uint16_t>(40 + 10 * n);
        half(rdram, menu_cell_places + 4 * n + 2) = static_cast<uint16_t>(300);
    }
    dideve::memory::write_double_word(rdram, 0x8033A070, std::bit_cast<uint64_t>(1.0));
    dideve::memory::write_double_word(rdram, 0x8033A078, std::bit_cast<uint64_t>(0.0));
    dideve::memory::write_double_word(rdram, 0x8033A080, std::bit_cast<uint64_t>(2.5));
    for (uint32_t k = 0; k < 17; ++k)
        word(rdram, odds_table + 4 * k) = 5;
    // The tests plant again for each of their cases, and a point scored in one must not count in
    // the next.
    for (uint32_t period = 0; period < score_periods; ++period) {
        word(rdram, period_points + 4 * period) = 0;
        word(rdram, period_points + score_team_stride + 4 * period) = 0;
    }
}

// The whole score goes into the word of period 0. The extra-point tests play in later periods, so
// the kick's point lands in a word of its own and can be checked apart from this.
void set_scores(uint8_t* rdram, int32_t side_0, int32_t side_1) {
    word(rdram, period_points) = static_cast<uint32_t>(side_0);
    word(rdram, period_points + score_team_stride) = static_cast<uint32_t>(side_1);
}

class PrePlay : public screen_test::ScreenTest {
protected:
    PrePlay() : ScreenTest({section()}) {}

    void SetUp() override {
        ScreenTest::SetUp();
        match_test::reset_fakes();
        match_test::reset_menu_fakes();
        // The match is planted last, on the console the base class has set up.
        plant_pre_play(console);
    }
    // The fakes are the program's for every later test: a house rule's
    // miss left planted here would decide another test's kick.
    void TearDown() override {
        match_test::reset_fakes();
        match_test::reset_menu_fakes();
    }

    // What the screen held at the first tick it was seen. It has to be noted then, because the
    // sequence takes the screen down before it returns.
    struct Seen {
        std::vector<std::string> spot;
        std::vector<std::string> scores;
        std::vector<menu_test::Text> spot_texts;
        size_t screen_sprites = 0;
        size_t logo_sprites = 0;
        uint32_t hint_entry = 0;
        // Starts at a value outside the modes 0 to 3 that the tests expect, so a screen never seen
        // can't pass for mode 0.
        uint32_t kick_menu = 0xFF;
        bool clock_blinker = false;
        std::vector<std::string> box_texts;
        size_t ticks = 0;
    };
    // Runs the sequence. Once the menus run, each side with a pick (0 for
    // none) has it whenever its menu has cleared it; a few ticks later the
    // selection ends, unless `end` is false.
    Seen run_sequence(uint32_t pick = 0, uint32_t pick_side = 0, uint32_t limit = 400, uint32_t other_pick = 0,
                      bool end = true) {
        Seen seen;
        // The callback holds a reference to the local seen, so it is good for this run; the next
        // run_sequence() replaces it.
        each_tick = [&, pick, pick_side, other_pick, end](uint32_t tick) {
            // screen_sprites doubles as the mark that the screen was already noted, so the block
            // runs once.
            if (seen.screen_sprites == 0 && !menu_test::sprites_tagged(rdram(), screen_class).empty()) {
                seen.screen_sprites = menu_test::sprites_tagged(rdram(), screen_class).size();
                seen.logo_sprites = menu_test::sprites_tagged(rdram(), 0x4E3A).size();
                seen.spot = strings_of(spot_owner);
                seen.spot_texts = menu_test::texts_of(rdram(), spot_owner);
                seen.scores = strings_of(score_owner);
                seen.hint_entry = menu_test::started(rdram(), hint_id).entry;
                seen.kick_menu = word(rdram(), kick_menu_mode);
                seen.clock_blinker = !menu_test::started(rdram(), 0xFC0).arguments.empty();
            }
            // Keeps the first texts that appear and ignores later changes.
            if (seen.box_texts.empty())
                seen.box_texts = strings_of(result_text_owner);
            const bool menus = !menu_test::started(rdram(), 0x1F4).arguments.empty();
            if (menus) {
                // The menu clears the side's word when it starts, so a pick written beforehand
                // would be lost. Looking each tick for no_pick puts it in as soon as the word is
                // cleared.
                if (pick != 0 && side_word(rdram(), side_play, pick_side) == no_pick)
                    side_word(rdram(), side_play, pick_side) = pick;
                if (other_pick != 0 && side_word(rdram(), side_play, 1 - pick_side) == no_pick)
                    side_word(rdram(), side_play, 1 - pick_side) = other_pick;
                // The wait past tick 8 lets the menus run and the screen be noted before the
                // selection ends. Without a pick nothing here ends it.
                if (end && pick != 0 && tick > 8)
                    half(rdram(), play_select_done) = 1;
            }
            // Runs last in the tick, after the picks and the end flag have been written.
            if (also_each_tick)
                also_each_tick(tick);
        };
        seen.ticks = run_call(ovl_a_func_8032B330, {}, {}, limit);
        return seen;
    }
    // A second callback for a test's own watching, needed because run_sequence() takes each_tick
    // for itself.
    std::function<void(uint32_t)> also_each_tick;
};

TEST_F(PrePlay, EachSlotKeepsItsOwnPlaysOrGetsItsTeamsOrThePlainOrder) {
    struct Case {
        const char* name;
        bool profile_used;
        bool custom_play; // a defined custom play on page 1
        bool team_playbooks;
        uint32_t own;
        uint8_t first_offense; // the list's first entry
        uint8_t first_defense;
    };
    const Case cases[] = {
        {"a profile with a custom play keeps its lists", true, true, false, 1, 0xEE, 0xEE},
        {"a custom play in an unused profile counts for nothing", false, true, false, 0, 0, 0},
        {"no custom play: the plain order", true, false, false, 0, 0, 0},
        {"the team's order with the team playbooks on", true, false, true, 0, 1, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const uint32_t profile = profile_at(0);
        byte(rdram(), profile) = test.profile_used ? 1 : 0;
        // The flag lies at byte 0x1D of record 10, with 274 bytes a record.
        byte(rdram(), profile + 274 * 10 + 0x1D) = test.custom_play ? 1 : 0;
        word(rdram(), flag_words) = test.team_playbooks ? 1 : 0;
        // 0xEE is neither the plain order's first entry, 0, nor the team's, 1, so a kept list and
        // a rewritten one can't be confused.
        byte(rdram(), profile + profile::offense_list) = 0xEE;
        byte(rdram(), profile + profile::offense_list + 1) = 0xEE;
        byte(rdram(), profile + profile::defense_list) = 0xEE;
        byte(rdram(), profile + profile::defense_list + 1) = 0xEE;
        // Cleared, so that the 0x54 expected below must have been written by the sequence.
        for (uint32_t k = 0; k < 6; ++k)
            byte(rdram(), profile + profile::change_plays + k) = 0;
        // No side picks, so the sequence takes its short way.
        word(rdram(), no_select_slots) = 1;
        run_sequence();
        EXPECT_EQ(word(rdram(), slot_profile), profile);
        EXPECT_EQ(word(rdram(), slot_own_plays), test.own);
        EXPECT_EQ(byte(rdram(), profile + profile::offense_list), test.first_offense);
        EXPECT_EQ(byte(rdram(), profile + profile::defense_list), test.first_defense);
        // A rewritten list counts up from its first entry. In the plain order entry 26 is 26 and
        // defence entry 8 is 8; in the team's order they are 27 and 9.
        if (test.own == 0) {
            EXPECT_EQ(byte(rdram(), profile + profile::offense_list + 26), test.first_offense + 26);
            EXPECT_EQ(byte(rdram(), profile + profile::defense_list + 8), test.first_defense + 8);
            if (test.team_playbooks) {
                // Entry 5 of a list that starts at 1 is 6.
                EXPECT_EQ(byte(rdram(), profile + profile::offense_list + 5), 6) << "the team of slot 0's side";
            }
            EXPECT_EQ(byte(rdram(), profile + profile::change_plays + 4), 0x54) << "group 1, value 1";
        }
    }
}

// Slots 1 to 3 have no port, and -1 taken as a profile number gives an address one whole profile
// before the first. The 42 bytes of 0xA5 there must come through the run unchanged.
TEST_F(PrePlay, ASlotNoPortPlaysWritesNoListsBeforeTheFirstProfile) {
    word(rdram(), no_select_slots) = 1;
    // The bytes the lists of profile -1 would take: the named players'
    // records before the first profile.
    const uint32_t before = profile_at(0) - main_segment::playbook_size;
    for (uint32_t k = 0; k < 42; ++k)
        byte(rdram(), before + profile::offense_list + k) = 0xA5;
    run_sequence();
    for (uint32_t k = 0; k < 42; ++k)
        EXPECT_EQ(byte(rdram(), before + profile::offense_list + k), 0xA5) << k;
    EXPECT_EQ(word(rdram(), slot_own_plays + 4), 0u);
}

// run_sequence() gets no pick here, so the plays found afterwards come from the sequence itself.
TEST_F(PrePlay, WithoutASideThatPicksTheComputerCallsBothPlaysAndNoScreenIsShown) {
    struct Case {
        const char* name;
        uint32_t humans;
        uint32_t no_select;
    };
    for (const Case& test : {Case{"no human", 0, 0}, Case{"the human's slot kept from picking", 1, 1}}) {
        SCOPED_TRACE(test.name);
        word(rdram(), human_slots) = test.humans;
        word(rdram(), no_select_slots) = test.no_select;
        // The calls of the previous case are still in these words and would satisfy the checks
        // below.
        word(rdram(), side_play) = no_pick;
        word(rdram(), side_play + 4) = no_pick;
        // Switched off, so that the 1 expected afterwards must come from the sequence.
        word(rdram(), main_segment::pause_enabled) = 0;
        const Seen seen = run_sequence();
        EXPECT_EQ(seen.ticks, 1u) << "it returns without a wait";
        EXPECT_EQ(seen.screen_sprites, 0u);
        EXPECT_NE(word(rdram(), side_play), no_pick);
        EXPECT_NE(word(rdram(), side_play + 4), no_pick);
        EXPECT_EQ(word(rdram(), main_segment::pause_enabled), 1u) << "the pause handling is back on";
        EXPECT_EQ(word(rdram(), main_segment::display_enabled), 1u);
    }
}

TEST_F(PrePlay, TheScreenShowsTheSpotTheHintAndTheKickMenusMode) {
    struct Case {
        const char* name;
        // Changes the planted first and ten at the 30; a row that sets nothing shows just that.
        std::function<void(uint8_t*)> set;
        std::string spot;
        uint32_t hint;
        uint32_t kick_menu;
    };
    // Past midfield the yard shown is 100 less the yard line: 51 shows as 49 and 92 as 8. The
    // distance is the first-down yard less the scrimmage yard, 40 - 30 = 10, and it is left out
    // when the first-down yard is 100. The kick menu's modes are 0 for none, 1 for the try, 2 for
    // a punt and 3 for a field goal.
    const std::vector<Case> cases = {
        {"first and ten at the own 30", [](uint8_t*) {}, "2 FFFFFF00 1D FFFFFFFF FFFFFF00 10 FFFFFFFF FFFFFF00 30", 0,
         0},
        {"the 50 shows as 50",
         [](uint8_t* r) {
             word(r, scrimmage_yard) = 50;
             word(r, first_down_yard) = 60;
         },
         "2 FFFFFF00 1D FFFFFFFF FFFFFF00 10 FFFFFFFF FFFFFF00 50", 0, 0},
        {"the 51 shows as 49",
         [](uint8_t* r) {
             word(r, scrimmage_yard) = 51;
             word(r, first_down_yard) = 61;
         },
         "2 FFFFFF00 1D FFFFFFFF FFFFFF00 10 FFFFFFFF FFFFFF00 49", 0, 0},
        {"goal to go",
         [](uint8_t* r) {
             word(r, scrimmage_yard) = 92;
             word(r, first_down_yard) = 100;
             word(r, down) = 3;
         },
         "2 FFFFFF00 3D FFFFFFFF FFFFFF00 FFFFFFFF FFFFFF00 8", 0, 0},
        {"fourth down at the 50: a field goal",
         [](uint8_t* r) {
             // A field goal on fourth down at the 50 and a punt at the 30: the change lies
             // somewhere between these two rows.
             word(r, scrimmage_yard) = 50;
             word(r, first_down_yard) = 55;
             word(r, down) = 4;
         },
         "2 FFFFFF00 4D FFFFFFFF FFFFFF00 5 FFFFFFFF FFFFFF00 50", 0x8030C784, 3},
        {"fourth down in the own half: a punt",
         [](uint8_t* r) {
             word(r, scrimmage_yard) = 30;
             word(r, first_down_yard) = 35;
             word(r, down) = 4;
         },
         "2 FFFFFF00 4D FFFFFFFF FFFFFF00 5 FFFFFFFF FFFFFF00 30", 0x8030C850, 2},
        {"no punt page",
         [](uint8_t* r) {
             word(r, down) = 4;
             // Still fourth down at the 30, where the row before offered a punt; this word takes
             // the hint and the kick menu away.
             word(r, no_punt_page) = 1;
         },
         "2 FFFFFF00 4D FFFFFFFF FFFFFF00 10 FFFFFFFF FFFFFF00 30", 0, 0},
        {"a field goal from anywhere",
         [](uint8_t* r) {
             word(r, down) = 4;
             // The same fourth down at the 30, turned from a punt into a field goal.
             word(r, fg_any_yard) = 1;
         },
         "2 FFFFFF00 4D FFFFFFFF FFFFFF00 10 FFFFFFFF FFFFFF00 30", 0x8030C784, 3},
        {"0:15 before the half at the 60 on second down",
         [](uint8_t* r) {
             word(r, scrimmage_yard) = 60;
             word(r, first_down_yard) = 70;
             word(r, down) = 2;
             // 0xF00 is 15 seconds. Late in the half the field goal is offered before fourth down;
             // one second more, 0x1000, and it is not.
             word(r, game_clock) = 0xF00;
         },
         "2 FFFFFF00 2D FFFFFFFF FFFFFF00 10 FFFFFFFF FFFFFF00 40", 0x8030C784, 3},
        {"0:16 is not late",
         [](uint8_t* r) {
             word(r, scrimmage_yard) = 60;
             word(r, first_down_yard) = 70;
             word(r, down) = 2;
             word(r, game_clock) = 0x1000;
         },
         "2 FFFFFF00 2D FFFFFFFF FFFFFF00 10 FFFFFFFF FFFFFF00 40", 0, 0},
        {"the try",
         [](uint8_t* r) {
             word(r, play_kind) = kind_try;
             word(r, down) = 4;
             word(r, scrimmage_yard) = 97;
         },
         "2 FFFFFF00 TRY", 0x8030C694, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Planting again undoes the previous row's changes, since a row sets no more than what
        // differs.
        plant_pre_play(console);
        test.set(rdram());
        // The pick's address means nothing to these checks; a pick is needed so that the selection
        // ends.
        const Seen seen = run_sequence(0x80600000);
        ASSERT_FALSE(seen.spot.empty());
        EXPECT_EQ(seen.spot[0], test.spot);
        EXPECT_EQ(seen.hint_entry, test.hint);
        EXPECT_EQ(seen.kick_menu, test.kick_menu);
        EXPECT_EQ(seen.scores, (std::vector<std::string>{"10 FFFFFF00 0", "10 FFFFFF00 0"}));
        EXPECT_EQ(seen.logo_sprites, 0u) << "the logos join the screen's class";
    }
}

// Two conditions are needed together: 31 seconds or less, and the second or fourth quarter. 0x1F00
// is 31 seconds and blinks while 0x2000 is 32 and doesn't; seven seconds in the first quarter or
// in overtime stay plain.
TEST_F(PrePlay, TheClockTurnsRedAndBlinksOnlyAtTheEndOfAHalf) {
    struct Case {
        const char* name;
        uint32_t period;
        uint32_t clock;
        const char* shown;
        bool blinks;
    };
    const Case cases[] = {
        {"0:31 before the half", 1, 0x1F00, "10 0:31", true},
        {"0:07 before the end", 3, 0x0700, "10 0:07", true},
        {"0:32 before the half", 1, 0x2000, "10 FFFFFF00 0:32", false},
        {"0:07 in the first quarter", 0, 0x0700, "10 FFFFFF00 0:07", false},
        {"0:07 in overtime", 4, 0x0700, "10 FFFFFF00 0:07", false},
        {"5:00", 1, 0x050000, "10 FFFFFF00 5:00", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        plant_pre_play(console);
        word(rdram(), period_index) = test.period;
        word(rdram(), game_clock) = test.clock;
        const Seen seen = run_sequence(0x80600000);
        // The entries at 1 and 2 are read next, so a shorter list has to stop the test here.
        ASSERT_GE(seen.spot.size(), 3u) << "the spot, the period and the clock";
        EXPECT_EQ(seen.spot[1], "10 FFFFFF00 Q" + std::to_string(test.period + 1));
        EXPECT_EQ(seen.spot[2], test.shown);
        // The closing clock's text carries no colour value, "10 0:31" against "10 FFFFFF00 0:32",
        // so the red has to be read from the text record.
        if (test.blinks) {
            EXPECT_EQ(seen.spot_texts[2].colour, 0xFFFF0000u) << "red";
        }
        EXPECT_EQ(seen.clock_blinker, test.blinks);
    }
}

TEST_F(PrePlay, TheSelectionEndsWithThePicksAndTheScreenGoes) {
    const Seen seen = run_sequence(0x80600000);
    EXPECT_NE(seen.screen_sprites, 0u);
    EXPECT_EQ(word(rdram(), side_play), 0x80600000u) << "the human's pick";
    // run_sequence() was given no pick for this side, so the play was called by the sequence.
    EXPECT_NE(word(rdram(), side_play + 4), no_pick) << "the computer's call for the other side";
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), screen_class).empty());
    EXPECT_TRUE(strings_of(spot_owner).empty());
    EXPECT_TRUE(strings_of(score_owner).empty());
    // 0x1F4 and 0x1F5 are the play-select processes of side 0 and side 1; one left running would
    // go on reading the switches.
    for (const uint32_t id : {0x1F4u, 0x1F5u, 0x259u, hint_id})
        EXPECT_TRUE(menu_test::started(rdram(), id).arguments.empty()) << id;
    EXPECT_EQ(word(rdram(), main_segment::display_enabled), 1u);
    // The path without menus ends with this word at 1, so the two ways out of the sequence differ
    // here.
    EXPECT_EQ(word(rdram(), main_segment::pause_enabled), 0u) << "the pause handling stays off";
    EXPECT_EQ(word(rdram(), pat_kick_chosen), 0u);
    // The values are side, page, mirror flag and cursor cell: one page for each side.
    EXPECT_EQ(match_test::menu_fakes().pages, (std::vector<std::array<uint32_t, 4>>{{0, 0, 0, 0}, {1, 0, 0, 0}}))
        << "page 0 of both menus, drawn before the selection";
}

// A showing takes one off the count, 3 to 2. With none left the count stays 0, and a player with
// three games has what is left struck to 0 without seeing the panel.
TEST_F(PrePlay, NewPlayersSeeTheHelpPanelAndEachShowingUsesOne) {
    struct Case {
        const char* name;
        uint32_t count;
        int16_t games;
        uint32_t count_after;
        bool shown;
    };
    const Case cases[] = {
        {"a new player", 3, 2, 2, true},
        {"no showing left", 0, 0, 0, false},
        {"a player of three games: the count is reset", 3, 3, 0, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        plant_pre_play(console);
        word(rdram(), help_panel_count) = test.count;
        // Replaces the five games planted for slot 0, the one human here.
        half(rdram(), records + main_segment::player_record::played) = static_cast<uint16_t>(test.games);
        const Seen seen = run_sequence(0x80600000);
        EXPECT_EQ(word(rdram(), help_panel_count), test.count_after);
        if (test.shown) {
            // The panel's own lines, then the title and the two boxes'.
            EXPECT_GE(seen.box_texts.size(), 4u);
            EXPECT_NE(std::find(seen.box_texts.begin(), seen.box_texts.end(), "10 FFFFFF00 TITLE"),
                      seen.box_texts.end());
            EXPECT_NE(std::find(seen.box_texts.begin(), seen.box_texts.end(), "10 FIRST"), seen.box_texts.end());
            EXPECT_NE(std::find(seen.box_texts.begin(), seen.box_texts.end(), "10 SECOND"), seen.box_texts.end());
            EXPECT_GE(seen.ticks, 4u + 40u) << "the human's button is waited for at least 40 ticks";
        } else {
            EXPECT_TRUE(seen.box_texts.empty());
        }
        EXPECT_TRUE(strings_of(result_text_owner).empty());
    }
}

class ExtraPoint : public PrePlay {
protected:
    // The try of side `side`: a human on each side, or the computer's
    // offence against a human; every human picks, so that the computer
    // calls no play and the kick's draws are the only ones before it.
    void set_try(uint32_t side, bool human_kicker) {
        word(rdram(), play_kind) = kind_try;
        word(rdram(), offense_team) = side;
        // A try has no down; the word holds all ones.
        word(rdram(), down) = 0xFFFFFFFF;
        word(rdram(), scrimmage_yard) = 97;
        word(rdram(), first_down_yard) = 100;
        // Slot 0 plays side 0, slot 1 side 1.
        const uint32_t other = 1 - side;
        // With two humans both slot bits are set. Otherwise just the defending side's slot is
        // human: when the computer kicks for side 1, that is slot 0, mask 1, played from port 0.
        word(rdram(), human_slots) = human_kicker ? 3 : 1u << other;
        word(rdram(), boot::port_players) = human_kicker ? 0 : other;
        word(rdram(), boot::port_players + 4) = human_kicker ? 1 : 0xFFFFFFFF;
    }
    // The kick's texts and the scores as the kick's result last showed them.
    std::vector<std::string> kick_texts;
    std::vector<std::string> scores_shown;
    // Must be called before run_sequence(). The texts are kept from the first tick of the result
    // box, but the scores are overwritten at each tick it shows, so the last ones stay, with the
    // point added.
    void watch_kick() {
        also_each_tick = [this](uint32_t) {
            if (menu_test::sprites_tagged(rdram(), result_box_class).empty())
                return;
            if (kick_texts.empty())
                kick_texts = strings_of(result_text_owner);
            scores_shown = strings_of(score_owner);
        };
    }
};

TEST_F(ExtraPoint, TheKickIsGoodOrMissesByTheGamesRuleOrTheHouseRule) {
    struct Case {
        const char* name;
        bool human_kicker;
        uint32_t period;
        int32_t lead;
        bool draws;       // the game's rule draws
        bool game_misses; // and the draw misses
        bool house_misses;
        bool missed;
        bool asked; // the house rule is asked
    };
    // In these rows the game's rule comes into play for a human leading by 15 in the fourth
    // quarter but not by 14 or in the second, and for the computer leading by 9 in the third but
    // not by 8. The house rule is asked after it, and not at all once the game's rule has missed.
    const Case cases[] = {
        {"a human leading by 14 in the fourth", true, 3, 14, false, false, false, false, true},
        {"a human leading by 15 in the second", true, 1, 15, false, false, false, false, true},
        {"a human leading by 15 in the fourth, missing", true, 3, 15, true, true, false, true, false},
        {"a human leading by 15 in the fourth, good", true, 3, 15, true, false, false, false, true},
        {"the computer leading by 9 in the third, missing", false, 2, 9, true, true, false, true, false},
        {"the computer leading by 8 in the third", false, 2, 8, false, false, false, false, true},
        {"the house rule's miss", true, 1, 0, false, false, true, true, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        plant_pre_play(console);
        // Also sets the count of questions put to the house rule back, so the count checked below
        // is this row's own.
        match_test::reset_fakes();
        // The computer kicks rather than goes for two.
        match_test::fakes().smart_conversion = 0;
        match_test::fakes().pat_missed = test.house_misses ? 1 : 0;
        // Side 1 kicks in all rows. When the computer does, the run below is told not to end the
        // selection, because the computer's kick ends it by itself.
        set_try(1, test.human_kicker);
        word(rdram(), period_index) = test.period;
        // The kicker is side 1, so a lead of 15 makes it 20 to 35.
        set_scores(rdram(), 20, 20 + test.lead);
        // A seed whose miss draw, the first of the sequence, lands as the
        // case needs; a good kick's announcer call draws after it.
        const uint32_t limit = test.human_kicker ? 2 : 3;
        uint32_t seed = 1;
        // Tries seeds from 1 until the first draw of 100 falls on the wanted side of the limit:
        // below 2 for a human's miss, below 3 for the computer's. Rows without a draw take a seed
        // that wouldn't miss.
        for (;; ++seed) {
            match_test::Generator generator{seed};
            if ((generator.draw(100) < limit) == test.game_misses)
                break;
        }
        word(rdram(), boot::rand_state) = seed;
        // A second generator repeats the draws the row should cause: one of 100 if the game's rule
        // applies, then one of 2 if the kick is good. Its state must equal the console's at the
        // end, so a draw too many or too few shows even when the result looks right.
        match_test::Generator after{seed};
        if (test.draws)
            after.draw(100);
        if (!test.missed)
            after.draw(2);
        // The humans pick: the kick and the defence's play, or the defence's
        // alone while the computer kicks.
        if (test.human_kicker)
            run_sequence(try_kick_play, 1, 400, 0x80600040);
        else
            run_sequence(0x80600040, 0, 400, 0, false);
        EXPECT_EQ(word(rdram(), boot::rand_state), after.state) << "the game's rule draws only when it may miss";
        // The rows play in periods 1 to 3 while the scores were planted in period 0, so this word
        // holds the kick's point or nothing.
        const uint32_t kicker_points = word(rdram(), period_points + score_team_stride + 4 * test.period);
        EXPECT_EQ(word(rdram(), pat_missed), test.missed ? 1u : 0u);
        EXPECT_EQ(kicker_points, test.missed ? 0u : 1u) << "the point in the period's word";
        EXPECT_EQ(match_test::fakes().pat_miss_questions, test.asked ? 1u : 0u);
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), result_box_class).empty());
        EXPECT_TRUE(strings_of(result_text_owner).empty());
    }
}

TEST_F(ExtraPoint, TheResultShowsTheScoreWithThePointAndWaitsForAButton) {
    // A lead of 6 is below either of the leads that bring the game's miss rule in, and the reset
    // fakes plan no house miss, so the kick is good.
    set_try(0, true);
    set_scores(rdram(), 6, 0);
    watch_kick();
    run_sequence(try_kick_play, 0, 400, 0x80600040);
    ASSERT_FALSE(kick_texts.empty());
    EXPECT_EQ(kick_texts[0], "10 FF00FF00 GOOD");
    EXPECT_NE(std::find(kick_texts.begin(), kick_texts.end(), "10 FFFFFFFF HOME"), kick_texts.end());
    EXPECT_NE(std::find(kick_texts.begin(), kick_texts.end(), "10 FFFFFFFF LAST"), kick_texts.end());
    // The planted 6 stays in period 0 and the point goes to period 1; the 7 shown below is their
    // sum.
    EXPECT_EQ(word(rdram(), period_points + 4 * 1), 1u);
    EXPECT_EQ(scores_shown, (std::vector<std::string>{"10 FFFFFF00 7", "10 FFFFFF00 0"}))
        << "the scores shown again with the point";
}

TEST_F(ExtraPoint, AComputerOffenceThatKicksEndsTheSelectionAtItsFirstTick) {
    set_try(1, false);
    match_test::fakes().smart_conversion = 0;
    uint32_t done_at = 0;
    uint32_t play_at_done = 0;
    // Takes each_tick directly instead of using run_sequence(), so nothing here writes a pick or
    // the end flag. The human never picks, and the selection can end just through the computer's
    // kick.
    each_tick = [&](uint32_t tick) {
        // Notes the first tick with the flag set, together with side 1's play at that moment.
        // done_at stays 0 if the flag never comes, which the last check catches.
        if (done_at == 0 && half(rdram(), play_select_done) != 0) {
            done_at = tick;
            play_at_done = word(rdram(), side_play + 4);
        }
    };
    run_call(ovl_a_func_8032B330, {}, {}, 400);
    EXPECT_EQ(play_at_done, try_kick_play);
    // The same mode the try showed in the screen test.
    EXPECT_EQ(word(rdram(), kick_menu_mode), 1u);
    EXPECT_NE(done_at, 0u);
}

std::pair<uint32_t, uint32_t> no_input(uint32_t) { return {0, 0}; }

constexpr uint32_t block = 0x806EB000;

void plant_scenario(main_test::MainConsole& console) {
    plant_pre_play(console);
    // The first word is the address of the routine that run_sequence() calls.
    console.ram().write_words(block, std::vector<uint32_t>{0x8032B330, 0, 0, 0, 0, 0});
}

// The human picks the try's kick at pass 12.
void pick_kick(uint8_t* rdram, uint32_t pass) {
    // Pass 12 comes after the menus are up, so their clearing of the pick word can't take it away
    // again. It also follows the first case's restore at 11, so the resumed run has to take the
    // pick itself.
    if (pass != 12)
        return;
    word(rdram, side_play) = try_kick_play;
    // Set in the same pass as the pick; closing without one would give the side the play under its
    // cursor.
    half(rdram, play_select_done) = 1;
}

void plant_try_scenario(main_test::MainConsole& console) {
    // Goes first, because it plants first and ten at the 30 and the try has to replace that.
    plant_scenario(console);
    word(console.rdram(), play_kind) = kind_try;
    word(console.rdram(), down) = 0xFFFFFFFF;
    word(console.rdram(), scrimmage_yard) = 97;
    word(console.rdram(), first_down_yard) = 100;
}

// Whether put back while the menus are up or while the kick's result
// shows, every pass to the end sees the uninterrupted run's RAM, the
// selection's processes ended with the point on the board.
TEST(PrePlayResume, TheSequenceResumesWhileTheMenusAreUpAndWhileTheKicksResultShows) {
    struct Case {
        const char* name;
        uint32_t snapshot_at;
        uint32_t restore_at;
    };
    // Passes 9 to 11 lie before the pick at 12, with the menus still waiting; 20 to 22 lie after
    // it, with the kick decided and its result on the screen.
    for (const Case& test : {Case{"the menus up", 9, 11}, Case{"the kick's result up", 20, 22}}) {
        SCOPED_TRACE(test.name);
        // The run is to end with 1 in side 0's word for the second quarter, 4 bytes after the
        // first, which is the kick's point.
        const main_test::Scenario scenario{
            plant_try_scenario, {{0, block}}, no_input, pick_kick, {period_points + 4, 1}};
        main_test::expect_resumed_run(scenario, test.snapshot_at, test.restore_at, 60, {ovl_a::section()});
    }
}

} // namespace
