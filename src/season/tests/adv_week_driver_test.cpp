/*
 * Runs quarn_adv_week_driver over a Season held in fake console memory and checks which games it
 * plays, what it stores and which week it leaves behind. The fixture fills that memory and the
 * shared fake world; drive() then sets the week byte and calls the driver, which reaches back into
 * the fixture through the season_game callback. The callback logs its arguments and writes the
 * scores and statistics that the driver records. Results, seeds and the CPU context persist
 * between drives within a test, so weeks build on each other. The resume tests start instead from
 * a hand-made call stack and live record.
 */
#include "adv_league.hpp"
#include "adv_week_driver.hpp"
#include "hook_fakes.hpp"
#include "pack_season_builder.hpp"

#include <content/neighbours.hpp>
#include <main_segment/names.hpp>
#include <ovl_b/season_names.hpp>
#include <season/adv_season.hpp>
#include <season/adv_week_hooks.hpp>
#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

using namespace season_test;

using main_segment::quit_word;
using main_segment::running_season;
using main_segment::season_no_user_games;
using main_segment::season_week;
using ovl_b::playoff_seeds;
using ovl_b::season_port;
using ovl_b::season_results;
constexpr uint32_t home_score = ovl_b::game_stat_blocks + ovl_b::side_stats::total;
constexpr uint32_t away_score = ovl_b::game_stat_blocks + ovl_b::side_stats::size + ovl_b::side_stats::total;
constexpr uint32_t home_statistics = ovl_b::game_stat_blocks + ovl_b::side_stats::averaged;
constexpr uint32_t away_statistics = ovl_b::game_stat_blocks + ovl_b::side_stats::size + ovl_b::side_stats::averaged;
constexpr uint32_t param_word = dideve::memory::console_base + 0x200000;
constexpr uint32_t stack_top = dideve::memory::console_base + 0x1FF000;
constexpr int32_t user = 31; // T00

// One call of the match as the callback saw it: the first four values come from registers r4 to
// r7, the two skills from the caller's stack.
struct Played {
    int32_t home, away, a2, a3, home_skill, away_skill;
};

class WeekDriver : public ::testing::Test {
protected:
    void SetUp() override {
        reset_world();
        // 704 bytes are 22 weeks of 32, two score bytes for each of 16 games. 0xFF marks a game as
        // unplayed, so a fresh season has nothing for the driver to skip.
        for (uint32_t i = 0; i < 704; ++i)
            ram.write_byte(season_results + i, 0xFF);
        for (uint32_t i = 0; i < 14; ++i)
            ram.write_byte(playoff_seeds + i, 0xFF);
        ram.write_byte(running_season, user);
        ram.write_word(param_word, 5);
        for (size_t slot = 0; slot < 32; ++slot)
            world().skills[slot] = static_cast<uint32_t>(slot % 11);
        world().option_word = 7;
        world().season = pack_season_of(18);
        world().franchises = reversed_slots();
        quarn::adv_on_ovl_b(ram.rdram(), reversed_slots());
        // A fatal failure in SetUp keeps the test body from running, which matters because the
        // tests index league.weeks without checking that the league was built.
        ASSERT_TRUE(quarn::advanced_league().ok);
        // The user's games end as `user_wins` says; every other home team
        // wins 20-10.
        world().season_game = [this](uint8_t* rdram, dideve_context* ctx) {
            velmor_test::ConsoleView view(rdram);
            const int32_t home = static_cast<int32_t>(ctx->r4);
            const int32_t away = static_cast<int32_t>(ctx->r5);
            // The fifth and sixth arguments sit at 0x10 and 0x14 above the stack pointer, past the
            // 16 bytes the MIPS calling convention reserves for r4 to r7.
            played.push_back({home, away, static_cast<int32_t>(ctx->r6), static_cast<int32_t>(ctx->r7),
                              static_cast<int32_t>(view.read_word(static_cast<uint32_t>(ctx->r29) + 0x10)),
                              static_cast<int32_t>(view.read_word(static_cast<uint32_t>(ctx->r29) + 0x14))});
            bool home_wins = true;
            // user_wins is about the user, not the home side, so the two checks differ: with the
            // user away and user_wins true, home_wins becomes false and the score 10-20.
            if (home == user)
                home_wins = user_wins;
            if (away == user)
                home_wins = !user_wins;
            view.write_word(home_score, home_wins ? 20 : 10);
            view.write_word(away_score, home_wins ? 10 : 20);
            for (uint32_t i = 0; i < 7; ++i) {
                view.write_word(home_statistics + 4 * i, statistic);
                view.write_word(away_statistics + 4 * i, statistic);
            }
        };
        ctx.r29 = stack_top;
    }
    // The league and the live record are globals that outlive the fixture; left filled, they would
    // leak one test's week into the next.
    void TearDown() override {
        reset_world();
        quarn::advanced_league() = {};
        *quarn::adv_live_record() = {};
    }

    // Sets the week byte itself, so a test can jump between weeks. The context and the played list
    // are not reset: r29 carries over from one drive to the next, and games add up until a test
    // clears the list.
    void drive(int week) {
        ram.write_byte(season_week, static_cast<uint8_t>(week));
        ctx.r4 = param_word;
        quarn_adv_week_driver(ram.rdram(), &ctx);
    }
    // A week is 32 bytes and a game two, home first: week 3, game 1 starts at 3 * 32 + 2 = 98.
    void score(int week, int slot, uint8_t home, uint8_t away) {
        ram.write_byte(season_results + 32 * static_cast<uint32_t>(week) + 2 * static_cast<uint32_t>(slot), home);
        ram.write_byte(season_results + 32 * static_cast<uint32_t>(week) + 2 * static_cast<uint32_t>(slot) + 1, away);
    }
    std::vector<uint8_t> week_scores(int week) const {
        return ram.read_bytes(season_results + 32 * static_cast<uint32_t>(week), 32);
    }
    // The screens the driver showed, in order.
    std::vector<std::string> screens() const {
        std::vector<std::string> shown;
        for (const std::string& call : world().calls)
            if (call.rfind("ovl_b_func_803", 0) == 0)
                shown.push_back(call);
        return shown;
    }
    size_t games_played() const { return played.size(); }
    // Seeds: conference 0 with the user first, then slots 30-25; conference
    // 1 slots 15-9.
    void seed_user_first() {
        for (uint32_t s = 0; s < 7; ++s) {
            ram.write_byte(playoff_seeds + s, static_cast<uint8_t>(31 - s));
            ram.write_byte(playoff_seeds + 7 + s, static_cast<uint8_t>(15 - s));
        }
    }

    velmor_test::ConsoleRam ram;
    dideve_context ctx{};
    std::vector<Played> played;
    // The callback reads this and statistic through its captured this, so changing them between
    // drives affects the next game without installing a new callback.
    bool user_wins = true;
    uint32_t statistic = 4;
};

TEST_F(WeekDriver, AWeekPlaysEveryUnplayedGameAndMovesOn) {
    // A score in game 0 marks it as played; the driver has to pass over it, which makes game 1 the
    // first one called.
    score(3, 0, 21, 14);
    drive(3);
    ASSERT_EQ(games_played(), 15u);
    const adv::Game second = quarn::advanced_league().league.weeks[3][1];
    EXPECT_EQ(played[0].home, second.home);
    EXPECT_EQ(played[0].away, second.away);
    EXPECT_EQ(played[0].a2, static_cast<int32_t>(ovl_b::game_stat_blocks));
    EXPECT_EQ(played[0].a3, 7) << "the option value of the week";
    EXPECT_EQ(played[0].home_skill, second.home % 11);
    EXPECT_EQ(played[0].away_skill, second.away % 11);
    std::vector<uint8_t> expected{21, 14};
    for (int g = 1; g < 16; ++g) {
        const adv::Game game = quarn::advanced_league().league.weeks[3][static_cast<size_t>(g)];
        const bool user_away = game.away == user;
        expected.push_back(user_away ? 10 : 20);
        expected.push_back(user_away ? 20 : 10);
    }
    EXPECT_EQ(week_scores(3), expected);
    EXPECT_EQ(ram.read_byte(season_week), 4);
    EXPECT_EQ(ram.read_word(season_port), 5u);
    const quarn::AdvLive live = *quarn::adv_live_record();
    EXPECT_EQ((std::vector<int32_t>{live.week, live.game, live.option_value, live.param}),
              (std::vector<int32_t>{3, 15, 7, 5}));
    EXPECT_EQ(static_cast<uint32_t>(ctx.r29), stack_top);
    EXPECT_EQ(world().stack.depth, 0u);
    EXPECT_TRUE(screens().empty()) << "the user played this week";
}

TEST_F(WeekDriver, AFinishedWeekOnlyMovesOnAndAStopKeepsTheWeek) {
    for (int g = 0; g < 16; ++g)
        score(6, g, 3, 0);
    drive(6);
    EXPECT_EQ(games_played(), 0u);
    EXPECT_EQ(ram.read_byte(season_week), 7);

    // The word is set before the drive, yet one game is played: the driver acts on it after a
    // game, not before the first.
    ram.write_word(quit_word, 2);
    drive(8);
    EXPECT_EQ(games_played(), 1u) << "the week ends after the game that stopped it";
    EXPECT_EQ(ram.read_byte(season_week), 8);
    EXPECT_EQ(week_scores(8)[2], 0xFF);
}

// Statistics average over a team's played games; highs keep the first team
// to reach them. Scores past a byte are stored as 254.
TEST_F(WeekDriver, ScoresAveragesAndSeasonHighsAreRecorded) {
    drive(0);
    statistic = 8;
    drive(1);
    EXPECT_FLOAT_EQ(std::bit_cast<float>(ram.read_word(ovl_b::last_team_averages)), 6.0f)
        << "slot 31's block after 4 and 8";
    const adv::Game first = quarn::advanced_league().league.weeks[1][0];
    // In week 1 both sides of each game reach 8, so the holder is whichever side is recorded
    // first: the home team of game 0.
    EXPECT_EQ(ram.read_half(ovl_b::season_highs), 8);
    EXPECT_EQ(ram.read_byte(ovl_b::season_high_teams), first.home);

    world().season_game = [](uint8_t* rdram, dideve_context*) {
        velmor_test::ConsoleView view(rdram);
        // 300 is capped at 254 because 255 would read as 0xFF, an unplayed game; -4, taken as a
        // signed number, is stored as 0.
        view.write_word(home_score, 300);
        view.write_word(away_score, static_cast<uint32_t>(-4));
    };
    drive(2);
    EXPECT_EQ(week_scores(2)[0], 254);
    EXPECT_EQ(week_scores(2)[1], 0);
}

// The user (T00) loses every game and misses the playoffs: the screen says
// so once and the four playoff weeks are simulated in the same call.
TEST_F(WeekDriver, AfterTheLastRegularWeekTheSeedsAreSetAndAMissedPlayoffRunsToTheEnd) {
    user_wins = false;
    for (int week = 0; week < 17; ++week)
        drive(week);
    played.clear();
    world().calls.clear();
    drive(17);
    for (uint32_t i = 0; i < 14; ++i)
        EXPECT_LT(ram.read_byte(playoff_seeds + i), 32) << i;
    const std::vector<uint8_t> all = ram.read_bytes(playoff_seeds, 14);
    EXPECT_EQ(std::find(all.begin(), all.end(), user), all.end());
    EXPECT_EQ(screens(), (std::vector<std::string>{"ovl_b_func_8030040C"}));
    // Sixteen games of week 17, then playoff rounds of 6, 4, 2 and 1: 29 in one call.
    EXPECT_EQ(games_played(), 16u + 6 + 4 + 2 + 1);
    EXPECT_EQ(ram.read_byte(season_week), 22);
    for (int week = 18; week <= 21; ++week)
        EXPECT_NE(week_scores(week)[0], 0xFF) << week;
}

TEST_F(WeekDriver, PlayoffWeeksShowTheByeAndSimulateTheRestAfterALoss) {
    seed_user_first();
    drive(18);
    // Seven seeds leave the first without an opponent, so each conference plays three games, six
    // together, and the user sees the bye screen.
    EXPECT_EQ(games_played(), 6u);
    EXPECT_EQ(screens(), (std::vector<std::string>{"ovl_b_func_803003DC"}));
    EXPECT_EQ(ram.read_byte(season_week), 19);

    world().calls.clear();
    played.clear();
    // The loss in week 19 leaves the user no more games, so the same call goes on through 4, 2 and
    // 1 games and ends at week 22.
    user_wins = false;
    drive(19);
    EXPECT_EQ(screens(), (std::vector<std::string>{"ovl_b_func_8030042C"}));
    EXPECT_EQ(games_played(), 4u + 2 + 1);
    EXPECT_EQ(ram.read_byte(season_week), 22);
}

// The game's second entry runs weeks quietly: the same games, no screens.
TEST_F(WeekDriver, AQuietWeekShowsNoScreens) {
    seed_user_first();
    // The seeds are those of the bye test, where this week shows a screen, so the empty list comes
    // from this flag.
    ram.write_word(season_no_user_games, 1);
    drive(18);
    EXPECT_EQ(games_played(), 6u);
    EXPECT_TRUE(screens().empty());
    EXPECT_EQ(ram.read_byte(season_week), 19);
}

TEST_F(WeekDriver, AWonChampionshipEndsWithTheSeasonRating) {
    seed_user_first();
    for (int week = 18; week <= 20; ++week)
        drive(week);
    world().calls.clear();
    drive(21);
    std::vector<std::string> after;
    for (const std::string& call : world().calls)
        if (call != "week set-up")
            after.push_back(call);
    EXPECT_EQ(after,
              (std::vector<std::string>{"ovl_b_func_8030050C", "season game", "rating", "func_8027BF50",
                                        "func_8027BF6C", "ovl_b_func_8030052C", "func_80005718", "func_8027BCF4"}));
    EXPECT_EQ(ram.read_byte(season_week), 22);
    EXPECT_EQ(static_cast<uint32_t>(ctx.r29), stack_top);
}

// A state saved during game 4 of week 9: the outer game function's entry,
// then the play call's under the driver's row, then the match's own.
class WeekDriverResume : public WeekDriver {
protected:
    // Cursor 1 makes the driver's own row the next one to match. r29 starts 0x20 below stack_top,
    // as if the driver's frame were still open, and has to come back up to stack_top by the end.
    // season_week is fixed at 9 while the live record takes the week argument, so passing 8 makes
    // the two disagree.
    void save_during_game(int32_t week, int32_t game, uint32_t site) {
        *quarn::adv_live_record() = {week, game, 7, 5};
        ram.write_byte(season_week, 9);
        for (int g = 0; g < 4; ++g)
            score(9, g, 3, 0);
        SiteStack& stack = world().stack;
        stack.depth = 3;
        stack.cursor = 1;
        stack.resuming = 1;
        stack.entries[0] = {5, 0};
        stack.entries[1] = {site, 0};
        stack.entries[2] = {900, 0};
        ctx.r29 = stack_top - 0x20;
    }
};

TEST_F(WeekDriverResume, TheInterruptedGameIsRecordedAndTheWeekGoesOn) {
    // 99 differs from the 7 in the live record, so the later check shows whether the driver kept
    // the value the week began with or read the option anew.
    world().option_word = 99;
    save_during_game(9, 4, 77);
    testing::internal::CaptureStderr();
    quarn_adv_week_driver(ram.rdram(), &ctx);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[adv] resumed week 9 game 4 from a save state\n");
    ASSERT_EQ(games_played(), 12u) << "the interrupted game, then games 5-15";
    EXPECT_EQ(played[1].a3, 7) << "the week's option value from the saved progress";
    const std::vector<uint8_t> scores = week_scores(9);
    EXPECT_TRUE(std::none_of(scores.begin(), scores.end(), [](uint8_t b) { return b == 0xFF; }));
    EXPECT_EQ(scores[0], 3);
    EXPECT_EQ(ram.read_byte(season_week), 10);
    EXPECT_EQ(static_cast<uint32_t>(ctx.r29), stack_top);
    EXPECT_EQ(world().stack.cursor, 2u);
    EXPECT_EQ(world().stack.depth, 2u);
}

TEST_F(WeekDriverResume, AResumeBeforeTheLeagueExistsBuildsItFirst) {
    quarn::advanced_league().ok = false;
    save_during_game(9, 4, 77);
    testing::internal::CaptureStderr();
    quarn_adv_week_driver(ram.rdram(), &ctx);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(quarn::advanced_league().ok);
    EXPECT_EQ(ram.read_byte(season_week), 10);
}

TEST_F(WeekDriverResume, AStateThatDoesNotMatchTheWeekIsRefused) {
    struct Case {
        const char* name;
        int32_t week;
        int32_t game;
        uint32_t site;
        bool league;
        std::string log;
    };
    // The site in each log line is 77, the driver's own, even in the first case where the stack
    // holds 78. The weeks are printed as the week byte, then the live record's.
    const Case cases[] = {
        {"another call site", 9, 4, 78, true, "(league 1, site 77, week 9 vs 9, game 4)"},
        {"another week", 8, 4, 77, true, "(league 1, site 77, week 9 vs 8, game 4)"},
        {"between games", 9, -1, 77, true, "(league 1, site 77, week 9 vs 9, game -1)"},
        {"no league to be had", 9, 4, 77, false, "(league 0, site 77, week 9 vs 9, game 4)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case can leave a built league behind, so it is taken down each time. Three of
        // the logs still say league 1 because the driver builds it before it judges the rest.
        quarn::advanced_league().ok = false;
        // Slots without one of the season's teams build no league and, unlike
        // a missing season, post no notice that another test waits for.
        world().franchises = reversed_slots();
        if (!c.league)
            world().franchises[5] = "X26";
        save_during_game(c.week, c.game, c.site);
        testing::internal::CaptureStderr();
        EXPECT_THROW(quarn_adv_week_driver(ram.rdram(), &ctx), std::runtime_error);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "[adv] can't resume the week " + c.log + "\n");
        EXPECT_EQ(games_played(), 0u);
    }
}

} // namespace
