// The house rules in the game, on crafted console RAM: the VS screen's
// codes, looks and home field, the play clock, the ball after a play, the
// extra point and the tied game; and the same rules handed to the export.
#include "../settings/settings_environment.hpp"

#include <ui/house_rules.hpp>

#include <content/team_live.hpp>
#include <content/team_tables.hpp>
#include <dideveui/config_modal.hpp>
#include <velmor_test/console_ram.hpp>
#include <velmor_test/game_data_rom.hpp>

#include <main_segment/flow_names.hpp>
#include <main_segment/names.hpp>
#include <ovl_a/backdrop_names.hpp>
#include <ovl_a/contact_names.hpp>
#include <ovl_a/control_names.hpp>
#include <ovl_a/display_names.hpp>
#include <ovl_a/kick_names.hpp>
#include <ovl_a/names.hpp>
#include <ovl_a/pass_names.hpp>
#include <ovl_a/play_menu_names.hpp>
#include <ovl_a/player_names.hpp>
#include <ovl_a/screen_names.hpp>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using dideve::config::Config;
using dideve::config::ConfigValueVariant;

using main_segment::game_mode;
using main_segment::game_phase;
using main_segment::team_b;
// The second of the match's two team records, which is the home side's.
constexpr uint32_t home_text = main_segment::match_team_names + main_segment::team_record_size;
using main_segment::a_one_flag;
using main_segment::a_zero_flag;
using main_segment::c_zero_flag;
// The match's option and flag words, up to the last the codes use.
constexpr std::size_t every_flag_word = (main_segment::last_flag_word + 4 - main_segment::flag_words) / 4;
using ovl_a::first_down_yard;
using ovl_a::scrimmage_yard;

Config& rules() { return dideveui::config::get_config("rules"); }

// Every code off and every choice on its first entry.
void plain_rules() {
    // The preset goes first, so that the entries set after it stand whatever it put in them.
    rules().update_option_value("preset", 1u);
    for (const char* key : {"play_clock", "first_down", "kick_touchback", "two_point", "overtime"})
        rules().update_option_value(key, 0u);
    rules().update_option_value("pat_miss", false);
    rules().update_option_value("home_field", false);
}

// The options belong to the whole program, not to the fixture, so they are made plain before each
// test and again after it.
class HouseRules : public testing::Test {
protected:
    void SetUp() override { plain_rules(); }
    void TearDown() override { plain_rules(); }

    // Runs the rules as the VS screen does in the given game mode and returns what they log. Mode
    // 2 is Season. Options a test wants applied must be set before this call, because it writes
    // the codes to RAM.
    std::string vs_screen(uint32_t mode) {
        ram.write_word(game_mode, mode);
        testing::internal::CaptureStderr();
        quarn_house_rules(ram.rdram());
        return testing::internal::GetCapturedStderr();
    }

    // Declared before the RAM, so it is in place before the RAM is made and outlasts it.
    const quarn::teamdata::original::GameLayout game;
    velmor_test::ConsoleRam ram;
};

TEST_F(HouseRules, TheVsScreenWritesTheCodesAndLooksThatAreOn) {
    rules().update_option_value("late_hits", true);
    rules().update_option_value("tournament", true);
    rules().update_option_value("heads", 2u);
    rules().update_option_value("stadium", 2u);
    vs_screen(1);
    // A code that is on is written as 15. Heads 2 sets the huge size and stadium 2 its own flag.
    for (uint32_t word :
         {ovl_a::late_hits_off, ovl_a::paired_codes_word, main_segment::face_option_huge, main_segment::b_one_flag})
        EXPECT_EQ(ram.read_word(word), 15u) << std::hex << word;
    // A choice sets one word of its group and no other: the large heads and the other two stadium
    // flags stay 0, as does a code nobody switched on.
    for (uint32_t word : {ovl_a::no_fumbles_option, main_segment::face_option_large, main_segment::b_zero_flag,
                          main_segment::b_three_flag})
        EXPECT_EQ(ram.read_word(word), 0u) << std::hex << word;
}

TEST_F(HouseRules, SeasonKeepsOutItsBarredCodesAndPlaysTheShippedRules) {
    // Seventeen codes are switched on. Season lets seven of them through, checked first together
    // with the flag of the chosen weather, and holds back the ten checked after them.
    for (const char* code : {"tournament", "no_cpu_assist", "no_fumbles", "infinite_turbo", "fast_passes", "fast_turbo",
                             "no_punting", "no_first_downs", "no_interceptions", "late_hits", "super_fg", "show_fg",
                             "more_field", "hide_names", "tiny_players", "big_football", "night"})
        rules().update_option_value(code, true);
    // Chosen to differ from the shipped rules: a first down of 10 yards and extra points that can
    // miss. The log must still say 30 and free.
    rules().update_option_value("first_down", 2u);
    rules().update_option_value("pat_miss", true);
    rules().update_option_value("weather", 2u);
    const std::string log = vs_screen(2);
    for (uint32_t word :
         {ovl_a::late_hits_off, ovl_a::kick_odds_slots, ovl_a::option_word_74, ovl_a::catch_process_off,
          ovl_a::small_scale_option, main_segment::big_ball_option, ovl_a::fog_grey_code, main_segment::c_one_flag})
        EXPECT_EQ(ram.read_word(word), 15u) << std::hex << word;
    for (uint32_t word : {ovl_a::paired_codes_word, ovl_a::even_levels_code, ovl_a::no_fumbles_option,
                          ovl_a::turbo_stopped_slots, ovl_a::fast_pass_slots, ovl_a::human_mask_c, ovl_a::no_punt_page,
                          ovl_a::no_first_downs_code, ovl_a::human_mask_b, ovl_a::fg_any_yard})
        EXPECT_EQ(ram.read_word(word), 0u) << std::hex << word;
    EXPECT_NE(log.find("[rules] realism: first down 30, kickoff touchback 20, two-point try at 10, extra points free, "
                       "overtime up to 3 (Season: as shipped)\n"),
              std::string::npos)
        << log;
    // The miss rule is on, but Season keeps extra points free.
    EXPECT_EQ(quarn_pat_missed(), 0);
}

// The abbreviation decides the venue: grass sets a_zero_flag, turf a_one_flag and a roof
// c_zero_flag. Case and one closing point do not matter, and ARZ is logged as ARI. "Ariz" is no
// known team and sets nothing. A character that cannot be printed is logged as a question mark.
TEST_F(HouseRules, TheHomeTeamPlaysOnItsOwnField) {
    struct Case {
        const char* shown;
        uint32_t index;
        std::vector<uint32_t> written;
        const char* logged;
    };
    const std::vector<Case> cases{
        {"ARZ", 70, {a_zero_flag, c_zero_flag}, "ARI grass, roof"},
        {"DAL", 70, {a_one_flag, c_zero_flag}, "DAL turf, roof"},
        {"Ari.", 70, {a_zero_flag, c_zero_flag}, "ARI grass, roof"},
        {"SEA", 5, {a_one_flag}, "SEA turf"},
        {"Ariz", 70, {}, "unknown team (\"Ariz\")"},
        {"X\x01Z", 70, {}, "unknown team (\"X?Z\")"},
        {"arz", 6, {a_zero_flag, c_zero_flag}, "ARI grass, roof"},
    };
    rules().update_option_value("home_field", true);
    for (const Case& c : cases) {
        // The RAM is shared by the cases, so flags left by the one before would pass for flags
        // written now.
        ram.write_words(main_segment::flag_words, std::vector<uint32_t>(every_flag_word, 0));
        ram.write_word(team_b, c.index);
        // Below 60 the abbreviation comes from the live team table, otherwise from the match's own
        // text. That field is 4 bytes: "DAL" takes its zero byte along, while "Ariz" fills the
        // field and leaves no room for one.
        if (c.index < 60)
            quarn::teamdata::live::set_abbr(ram.rdram(), static_cast<int>(c.index), c.shown);
        else
            ram.write_bytes(home_text, std::vector<uint8_t>(c.shown, c.shown + 4));
        const std::string log = vs_screen(1);
        // Each of the three flags is checked for being off as well as on, so one flag too many
        // also fails.
        for (uint32_t word : {a_zero_flag, a_one_flag, c_zero_flag}) {
            const bool expected = std::find(c.written.begin(), c.written.end(), word) != c.written.end();
            EXPECT_EQ(ram.read_word(word), expected ? 15u : 0u) << c.shown << " " << std::hex << word;
        }
        EXPECT_NE(log.find(std::string("[rules] home field: ") + c.logged + "\n"), std::string::npos)
            << c.shown << ": " << log;
    }
}

TEST_F(HouseRules, LooksChosenOnTheTabStandOverTheHomeField) {
    rules().update_option_value("home_field", true);
    rules().update_option_value("field", 2u);
    rules().update_option_value("weather", 3u);
    ram.write_word(team_b, 70);
    // LV plays on grass under a roof, so the home field alone would set a_zero_flag and
    // c_zero_flag. The chosen field and weather replace both.
    ram.write_bytes(home_text, std::vector<uint8_t>{'L', 'V', 0, 0});
    vs_screen(1);
    EXPECT_EQ(ram.read_word(a_zero_flag), 0u);
    EXPECT_EQ(ram.read_word(a_one_flag), 15u);
    EXPECT_EQ(ram.read_word(c_zero_flag), 0u);
    EXPECT_EQ(ram.read_word(main_segment::c_two_flag), 15u);
}

// The VS screen is not run here: a changed choice counts from the next call. The first choice
// returns the seconds the game passed in, the others a fixed 15 or 20 whatever was passed.
TEST_F(HouseRules, ThePlayClockIsReadAtEveryCall) {
    struct Case {
        uint32_t choice;
        int given;
        int expected;
    };
    for (const Case& c : std::vector<Case>{{0, 9, 9}, {0, 5, 5}, {1, 9, 15}, {1, 5, 15}, {2, 5, 20}, {2, 9, 20}}) {
        rules().update_option_value("play_clock", c.choice);
        EXPECT_EQ(quarn_play_clock_seconds(ram.rdram(), c.given), c.expected) << c.choice << " " << c.given;
    }
}

TEST_F(HouseRules, AfterAPlayTheRealismRulesPlaceTheBall) {
    struct Case {
        const char* name;
        uint32_t first_down, touchback, two_point;
        bool no_first_downs, kickoff, try_next;
        int32_t spot_before;
        uint32_t down;
        int32_t spot, line;
        char tens;
    };
    // The new line is the spot plus the distance, no further than the goal line at 100: from the
    // 35, 30 yards give 65 and 10 give 45, while 95 + 10 stops at 100. Without first downs the
    // line is the goal line itself. A try starts at 98, two yards out, and gets no line. On second
    // down the line stays, but the tens digit is still written.
    const std::vector<Case> cases{
        {"touchback at the 35", 0, 2, 0, false, true, false, 20, 1, 35, 65, 0},
        {"touchback, no first downs", 0, 2, 0, true, true, false, 20, 1, 35, 100, 0},
        {"touchback, first down 10", 2, 2, 0, false, true, false, 20, 1, 35, 45, '1'},
        {"touchback at the 20", 0, 0, 0, false, true, false, 20, 1, 20, -1, 0},
        {"try from the 2", 0, 0, 1, false, false, true, 90, 1, 98, -1, 0},
        {"try from the 2, first down 20", 1, 0, 1, false, false, true, 90, 1, 98, -1, '2'},
        {"first down 10 at the 95", 2, 0, 0, false, false, false, 95, 1, 95, 100, '1'},
        {"first down 20 on second down", 1, 0, 0, false, false, false, 40, 2, 40, -1, '2'},
    };
    for (const Case& c : cases) {
        rules().update_option_value("first_down", c.first_down);
        rules().update_option_value("kick_touchback", c.touchback);
        rules().update_option_value("two_point", c.two_point);
        // Run again in each case, after the choices are set, so that the rules of the case before
        // are gone.
        vs_screen(1);
        ram.write_word(game_phase, 2);
        // Written after the VS screen, which sets this word from the options and would put it back
        // to 0.
        ram.write_word(ovl_a::no_first_downs_code, c.no_first_downs ? 15 : 0);
        // An end reason of 15 after a play of kind 1 is a kickoff touchback. A next play of kind 4
        // is the try after a touchdown.
        ram.write_word(ovl_a::end_reason, c.kickoff ? 15 : 0);
        ram.write_word(ovl_a::previous_play_kind, c.kickoff ? 1 : 0);
        ram.write_word(ovl_a::play_kind, c.try_next ? 4 : 0);
        ram.write_word(ovl_a::down, c.down);
        ram.write_word(scrimmage_yard, static_cast<uint32_t>(c.spot_before));
        // Neither -1 nor the 0 in the digit below is a value the rules write, so finding them
        // afterwards means the rules left them alone.
        ram.write_word(first_down_yard, static_cast<uint32_t>(-1));
        ram.write_byte(ovl_a::first_down_distance_tens, 0);
        quarn_rules_play_ended(ram.rdram());
        EXPECT_EQ(static_cast<int32_t>(ram.read_word(scrimmage_yard)), c.spot) << c.name;
        EXPECT_EQ(static_cast<int32_t>(ram.read_word(first_down_yard)), c.line) << c.name;
        EXPECT_EQ(ram.read_byte(ovl_a::first_down_distance_tens), static_cast<uint8_t>(c.tens)) << c.name;
        // With the miss rule off the extra point is free, and the pop-up says so in every case.
        EXPECT_EQ(ram.read_bytes(ovl_a::try_pop_up_letters, 4), (std::vector<uint8_t>{'F', 'R', 'E', 'E'})) << c.name;
    }
}

TEST_F(HouseRules, NothingMovesOutsideAMatch) {
    rules().update_option_value("kick_touchback", 2u);
    vs_screen(1);
    // All else is set as for a touchback that would move the ball to the 35. Only the phase
    // differs: 2 is a match being played, 1 is not.
    ram.write_word(game_phase, 1);
    ram.write_word(ovl_a::end_reason, 15);
    ram.write_word(ovl_a::previous_play_kind, 1);
    ram.write_word(scrimmage_yard, 20);
    quarn_rules_play_ended(ram.rdram());
    EXPECT_EQ(ram.read_word(scrimmage_yard), 20u);
    // Even the pop-up's letters are untouched, so the call ends before it writes anything.
    EXPECT_EQ(ram.read_bytes(ovl_a::try_pop_up_letters, 4), (std::vector<uint8_t>{0, 0, 0, 0}));
}

TEST_F(HouseRules, UnderTheTestSwitchEveryExtraPointMisses) {
    // With the rule off no extra point misses.
    EXPECT_EQ(quarn_pat_missed(), 0);
    ::setenv("QUARN_TEST_PAT_MISS", "1", 1);
    // The rule must be on as well: the switch only settles how each kick comes out.
    rules().update_option_value("pat_miss", true);
    vs_screen(1);
    testing::internal::CaptureStderr();
    for (int kick = 0; kick < 10; kick++)
        EXPECT_EQ(quarn_pat_missed(), 1);
    const std::string log = testing::internal::GetCapturedStderr();
    size_t misses = 0;
    // Counts the log lines, one for each miss. Each search starts one character past the last
    // find, or it would find the same line again.
    for (size_t at = log.find("[rules] extra point no good\n"); at != std::string::npos;
         at = log.find("[rules] extra point no good\n", at + 1))
        misses++;
    EXPECT_EQ(misses, 10u);
    ram.write_word(game_phase, 2);
    quarn_rules_play_ended(ram.rdram());
    // A kick that can miss is no longer free, so the pop-up names its worth instead.
    EXPECT_EQ(ram.read_bytes(ovl_a::try_pop_up_letters, 4), (std::vector<uint8_t>{'1', ' ', 'P', 'T'}));
}

TEST_F(HouseRules, ATieEndsAfterOneOvertime) {
    struct Case {
        uint32_t overtime;
        int period;
        int ends;
    };
    // Periods count from 0: 3 is the fourth quarter and 4 the first overtime. With the choice on,
    // a tie ends from period 4 onwards. With it off the answer is 0 even in period 6, the third
    // overtime, and the game's own limit applies.
    for (const Case& c : std::vector<Case>{{1, 3, 0}, {1, 4, 1}, {1, 5, 1}, {0, 4, 0}, {0, 6, 0}}) {
        rules().update_option_value("overtime", c.overtime);
        vs_screen(1);
        EXPECT_EQ(quarn_rules_end_tied_game(ram.rdram(), c.period), c.ends) << c.overtime << " " << c.period;
    }
}

// The export reads the options alone, with no console RAM and no game mode. What Season would bar
// is therefore not dropped but listed apart.
TEST_F(HouseRules, TheExportGetsTheRulesWhateverTheMode) {
    rules().update_option_value("no_fumbles", true);
    rules().update_option_value("night", true);
    rules().update_option_value("late_hits", true);
    rules().update_option_value("heads", 1u);
    rules().update_option_value("field", 3u);
    rules().update_option_value("play_clock", 2u);
    rules().update_option_value("kick_touchback", 1u);
    rules().update_option_value("overtime", 1u);
    rules().update_option_value("home_field", true);
    const quarn::ExportRules exported = quarn::export_rules();
    // In order: late hits, night, the large heads and the chosen field. The vectors are compared
    // whole, so the order counts too.
    EXPECT_EQ(exported.codes, (std::vector<uint32_t>{ovl_a::late_hits_off, ovl_a::fog_grey_code,
                                                     main_segment::face_option_large, main_segment::a_four_flag}));
    // One of the codes Season holds back, so it goes here and not in the list above.
    EXPECT_EQ(exported.season_off_codes, (std::vector<uint32_t>{ovl_a::no_fumbles_option}));
    EXPECT_TRUE(exported.home_field);
    // The field was chosen and the weather was not, so only the weather is left to the game.
    EXPECT_FALSE(exported.field_game_decides);
    EXPECT_TRUE(exported.weather_game_decides);
    // Choices turned into numbers: play clock 2 is 20 seconds, first down 0 is 30 yards and
    // touchback 1 is the 25. A try from the 10 is yard 90, counted towards the goal at 100.
    EXPECT_EQ(exported.play_clock, 20);
    EXPECT_EQ(exported.first_down, 30);
    EXPECT_EQ(exported.touchback, 25);
    EXPECT_EQ(exported.two_point, 90);
    EXPECT_FALSE(exported.pat_miss);
    EXPECT_TRUE(exported.overtime_one);
}

// The value is a sum: 1 for a known team, 2 for turf and 4 for a roof. DAL has all three, 1 + 2 +
// 4 = 7; SEA has turf in the open, 3; LV has grass under a roof, 5. An unknown or empty name gives
// 0. Zero bytes after the letters are ignored, as a name copied from a fixed field has them.
TEST(ExportVenue, TeamsAsTheVenuesTableHasThem) {
    const std::vector<std::pair<std::string, uint32_t>> cases{
        {"DAL", 7},   {"LV", 5},  {"BAL", 1}, {"SEA", 3},  {"XYZ", 0},
        {"WSH", 1},   {"WAS", 1}, {"arz", 5}, {"Ari.", 5}, {std::string("GB\0\0", 4), 1},
        {"Ariz.", 0}, {"", 0},
    };
    for (const auto& [team, expected] : cases)
        EXPECT_EQ(quarn::export_venue(team), expected) << team;
}

// The test cartridge's teams are the game's franchises, so the home field
// knows every one of them: none is played as an unknown team.
TEST(ExportVenue, EveryTeamOfTheTestCartridgeHasAHomeField) {
    // A known team gives at least 1, even on open grass, so 0 can only mean unknown.
    for (const char* team : velmor_test::game_data::team_abbreviations)
        EXPECT_NE(quarn::export_venue(team), 0u) << team;
}

} // namespace
