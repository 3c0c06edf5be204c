// The season menu's schedule headless: a club's season with away markers,
// byes in regular weeks only, clubs 19 and 20 by their schedule names and
// the Season week lit; a week's games with scores once played; the club and
// week held at their ends; and a save state taken while it waits.
#include "resumed_runs.hpp"
#include "season_menu_scene.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/season_names.hpp>

#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace season_test;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::single;
using dideve::memory::word;
using Strings = std::vector<std::string>;

constexpr uint32_t tab_owner = 0x692;
constexpr uint32_t up = 1;
constexpr uint32_t down = 2;
// The same bits as right and left in the leaders' test: on this screen they change the tab, while
// up and down move the club or the week inside it.
constexpr uint32_t to_week_tab = 8;
constexpr uint32_t to_club_tab = 4;

// Every drawing format opens with "%d %x", so each text read back starts with a number and a
// colour, as in "8 ffffff00 BYE". The tests compare these whole lines, and so check the colour
// along with the words.
void plant_schedule_data(velmor_test::ConsoleView& ram, uint8_t* rdram) {
    ram.write_string(0x8033A00C, "%d %x SCHEDULE");
    ram.write_string(0x8033A020, "%d %x PLAYER %d");
    ram.write_string(0x8033A040, "%d %x %s");
    ram.write_string(0x8033A128, "%d %x @");
    ram.write_string(0x8033A134, "%d %x ---");
    ram.write_string(0x8033A11C, "%d %x %d");
    ram.write_string(0x8033A140, "%d %x %s %s");
    ram.write_string(0x8033A150, "BYE");
    ram.write_string(0x8033A108, "NINETEEN");
    ram.write_string(0x8033A114, "TWENTY");
    // The labels are 0x10 bytes apart and 22 of them end at 0x160, below the tab names at 0x200.
    for (uint32_t week = 0; week < 22; ++week) {
        ram.write_string(menu_texts + 0x10 * week, "W" + std::to_string(week));
        word(rdram, 0x8032EC50 + 4 * week) = menu_texts + 0x10 * week;
    }
    ram.write_string(menu_texts + 0x200, "CLUB");
    ram.write_string(menu_texts + 0x210, "WEEK");
    ram.write_words(0x8032EC20, std::vector<uint32_t>{screen_test::picture(1), screen_test::picture(2)});
    // Each tab has three floats, 12 bytes; the two records end at 0x8032EC40, where the words
    // written next begin. The tabs differ only in the first float, 150 and 350.
    for (uint32_t tab = 0; tab < 2; ++tab) {
        single(rdram, 0x8032EC28 + 12 * tab) = 150.0f + 200.0f * static_cast<float>(tab);
        single(rdram, 0x8032EC2C + 12 * tab) = 320.0f;
        single(rdram, 0x8032EC30 + 12 * tab) = 50.0f;
    }
    // The two tab names, then 30 and 20, the same numbers at which the tests below expect the club
    // and the week to stop.
    ram.write_words(0x8032EC40, std::vector<uint32_t>{menu_texts + 0x200, menu_texts + 0x210, 30, 20});
    for (uint32_t team = 0; team < ovl_b::season_teams_32; ++team) {
        word(rdram, 0x8072005C + 100 * team) = screen_test::picture(3);
        // List names start with L and the team records' names with T, so a line read back tells
        // which of the two sources the screen took it from.
        ram.write_string(season_hooks_test::list_names + 16 * team, "L" + std::to_string(team));
    }
}

// A small season around the player's club a: one game played, one to play in the current week, one
// away at a club with a special schedule name, and otherwise byes. The teams come from their
// division and slot, so the expected lines are built from a, b and c instead of fixed numbers.
class ScheduleScreen : public SeasonMenuTest {
protected:
    void SetUp() override {
        SeasonMenuTest::SetUp();
        plant_schedule_data(console.ram(), rdram());
        a = season->team_at(0, 0);
        b = season->team_at(2, 1);
        c = season->team_at(3, 2);
        // Week 0: a at b, 7-3 for b; week 1: c at a, not played; week 3: a
        // at club 19; a playoff game of others in week 17.
        season->set_result(0, season->add_game(0, a, b), 7, 3);
        // The visiting team comes first, so this is a home game for a and its line must carry no
        // away marker.
        season->add_game(1, c, a);
        season->add_game(3, a, 19);
        season->add_playoff_game(17, 6, 0, 1);
        byte(rdram(), main_segment::running_season) = static_cast<uint8_t>(a);
        // Week 1 is the current one: its label is the one lit, and the week tab opens on it.
        season->set_week(1);
    }

    std::string t(uint32_t team) const { return "T" + std::to_string(team); }

    uint32_t a = 0, b = 0, c = 0;
    // Filled by the callback while the screen is up; the screen removes its texts as it leaves, so
    // reading them after `open` returns would find none.
    Strings tab;
};

TEST_F(ScheduleScreen, OpensOnThePlayersSeasonWithAwayMarksByesAndTheSeasonWeekLit) {
    open(ovl_b_func_803010C0, 0, 4, [&] { tab = strings_of(tab_owner); });
    // The heading, then for each week an "@" if a is away, the opponent or BYE, and the week's
    // label. Only W1 has the lit colour, and club 19 appears as NINETEEN instead of T19.
    Strings expected{"10 ffffff00 " + t(a) + " S" + std::to_string(a),
                     "8 ffffff00 @",
                     "8 ffffff00 " + t(b),
                     "8 ffffff00 W0",
                     "8 ffffff00 " + t(c),
                     "8 ff20ff20 W1",
                     "8 ffffff00 W2",
                     "8 ffffff00 BYE",
                     "8 ffffff00 @",
                     "8 ffffff00 NINETEEN",
                     "8 ffffff00 W3"};
    // Weeks 4 to 16 are the remaining regular weeks, without a game for a. Week 17 has a game of
    // other clubs, but neither its label nor a BYE is expected.
    for (uint32_t week = 4; week < 17; ++week) {
        expected.push_back("8 ffffff00 W" + std::to_string(week));
        expected.push_back("8 ffffff00 BYE");
    }
    EXPECT_EQ(tab, expected) << "the playoff weeks without a game show nothing";
}

TEST_F(ScheduleScreen, TheWeekTabShowsTheSeasonWeeksGamesWithScoresOncePlayed) {
    // Two presses from tick 3, each held for two ticks and then let go for two, are over by tick
    // 11, before the twelve ticks given to `open` run out. The tab opens on week 1 and up moves it
    // to week 0.
    press_directions({to_week_tab, up}, 3, 2);
    Strings week_zero;
    open(ovl_b_func_803010C0, 0, 12, [&] { week_zero = strings_of(tab_owner); });
    // The player's club a was away: its list name and score are lit.
    Strings expected{"10 ffffff00 W0",     "9 ff20ff20 L" + std::to_string(a),
                     "10 ff20ff20 3",      "10 ffffff00 @",
                     "8 ffffff00 " + t(b), "10 ffffff00 7"};
    // Rows without teams show a line only when marked with more than a bye.
    for (uint32_t row = 1; row < 15; ++row) {
        // A row's entry is six bytes, with 0xFF first when it has no teams and a halfword of marks
        // at +4. A mark of 0x80 alone, the bye, adds no line; 0x81 would add one. The marks are
        // read from the table as it stands after the screen has closed, so the number of dashed
        // lines is not fixed here.
        const uint32_t entry = ovl_b::week_game_table + 6 * row;
        if (byte(rdram(), entry) == 0xFF && (half(rdram(), entry + 4) & ~0x80u) != 0)
            expected.push_back("10 ffffff00 ---");
    }
    EXPECT_EQ(week_zero, expected);
}

TEST_F(ScheduleScreen, AWeekNotPlayedYetShowsNoScoresAndThePlayersClubLit) {
    press_directions({to_week_tab}, 3, 2);
    Strings week_one;
    open(ovl_b_func_803010C0, 0, 8, [&] { week_one = strings_of(tab_owner); });
    // Stops the test before `begin() + 4` could go past the end of a shorter list.
    ASSERT_GE(week_one.size(), 4u);
    EXPECT_EQ(Strings(week_one.begin(), week_one.begin() + 4),
              (Strings{"10 ff20ff20 W1", "9 ffffff00 L" + std::to_string(c), "10 ffffff00 @", "8 ff20ff20 " + t(a)}));
    // In a played week the home score is the fifth line, so a score shown too early would fail
    // here.
    for (size_t line = 4; line < week_one.size(); ++line)
        EXPECT_EQ(week_one[line], "10 ffffff00 ---") << "no score follows";
}

// One start and the presses made from it. The heading is the tab's first line without its number
// and colour.
struct Ends {
    const char* name;
    uint8_t season_week;
    uint8_t club;
    std::vector<uint32_t> directions;
    std::string heading;
};

class ScheduleEnds : public ScheduleScreen, public testing::WithParamInterface<Ends> {};

TEST_P(ScheduleEnds, TheClubAndTheWeekStopAtTheirEnds) {
    const Ends& ends = GetParam();
    // Replaces the fixture's week and club before the screen opens, since it takes its starting
    // club and week from them.
    season->set_week(ends.season_week);
    byte(rdram(), main_segment::running_season) = ends.club;
    press_directions(ends.directions, 3, 2);
    // Four ticks for each press after the first three, and two to spare: three presses give 3 + 12
    // + 2 = 17.
    open(ovl_b_func_803010C0, 0, 3 + 4 * static_cast<uint32_t>(ends.directions.size()) + 2,
         [&] { tab = strings_of(tab_owner); });
    ASSERT_FALSE(tab.empty());
    // In "10 ffffff00 T0 S0" the search from position 3 skips the space after the 10 and finds the
    // one after the colour, at 11; the text from 12 on is "T0 S0". This needs a first number of
    // two digits.
    EXPECT_EQ(tab.front().substr(tab.front().find(' ', 3) + 1), ends.heading);
}

// The last case also shows that the tabs keep their values apart: down on the week tab leaves the
// club at 7.
INSTANTIATE_TEST_SUITE_P(Values, ScheduleEnds,
                         testing::Values(Ends{"club_0_up_stays", 1, 0, {up}, "T0 S0"},
                                         Ends{"club_30_down_stays", 1, 30, {down}, "T30 S30"},
                                         Ends{"club_29_down_twice_stops_at_30", 1, 29, {down, down}, "T30 S30"},
                                         Ends{"after_the_season_the_week_tab_opens_on_20", 21, 0, {to_week_tab}, "W20"},
                                         Ends{"week_20_down_stays", 21, 0, {to_week_tab, down}, "W20"},
                                         Ends{"week_0_up_stays", 0, 0, {to_week_tab, up}, "W0"},
                                         Ends{"back_to_the_club_tab", 5, 7, {to_week_tab, down, to_club_tab}, "T7 S7"}),
                         [](const testing::TestParamInfo<Ends>& info) { return info.param.name; });

TEST_F(ScheduleScreen, LeavingTakesItsTextsAndImagesAway) {
    open(ovl_b_func_803010C0, 0, 4, [&] { tab = strings_of(tab_owner); });
    // Shows that there were texts to remove; without it the checks below would also pass for a
    // screen that drew nothing.
    EXPECT_FALSE(tab.empty());
    EXPECT_TRUE(strings_of(tab_owner).empty());
    EXPECT_TRUE(strings_of(0x690).empty());
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 0x6900).empty());
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), tab_owner).empty());
}

// A save state taken while the screen waits: the player goes to the week
// tab, moves a week and leaves.
const main_test::Scenario schedule_run{
    [](main_test::MainConsole& console) {
        Season season(console);
        plant_schedule_data(console.ram(), console.rdram());
        season.set_result(0, season.add_game(0, season.team_at(0, 1), season.team_at(0, 0)), 3, 9);
        // The first word is the address of the screen's function, the same one the tests above
        // open.
        console.ram().write_words(0x806EB000, std::vector<uint32_t>{0x803010C0, 0});
        word(console.rdram(), main_segment::idle_countdown) = 0;
    },
    {{0, 0x806EB000}},
    [](uint32_t pass) {
        // The directions are held for passes 20-23 and 30-33, and the press at pass 60 leaves the
        // screen. The 26 and 29 given to the resume tests fall between the two, when nothing is
        // held, and their 80 lies after the leaving.
        const uint32_t held = pass >= 20 && pass < 24 ? to_week_tab : pass >= 30 && pass < 34 ? down : 0;
        return std::pair<uint32_t, uint32_t>{held, pass == 60 ? 0x20u : 0u};
    },
    nullptr,
    {main_segment::idle_countdown, main_segment::idle_countdown_start},
};

TEST(ScheduleScreenResume, ResumesWhileItWaitsBetweenTicks) { main_test::expect_resumed_run(schedule_run, 26, 29, 80); }

// The product's own save state on the screen: its opening starts the same
// no-op process as the leaders' and the standings', which ends at its first
// turn and is reaped.
TEST(ScheduleScreenResume, TheProductsSaveStateIsTakenAndPutBack) {
    main_test::expect_product_state_run(schedule_run, 26, 29, 80);
}

} // namespace
