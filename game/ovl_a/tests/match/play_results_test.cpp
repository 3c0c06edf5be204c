// The bookkeeping after a play on crafted console RAM: the result switch
// that moves down, distance, score and possession, the teams' statistics of
// the play, and the clock check that ends a period or the match.
#include "match_fakes.hpp"
#include "seeded_draws.hpp"

#include <src/match/play_words.hpp>

#include <boot/console_library_names.hpp>
#include <main_segment/names.hpp>

#include <velmor_test/console_ram.hpp>
#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::word;

// Shared ground for the tests of the play's result, its statistics and the period's end. Each test
// gets its own RAM and context, but the table tests run many cases on one RAM and must call
// clear() between them.
class PlayResults : public testing::Test {
protected:
    // The fakes keep their state outside the fixture, so without this a test would see answers and
    // recorded questions from the one before.
    void SetUp() override { match_test::reset_fakes(); }

    // Zeroes the whole console RAM. Scores and statistics are added to, not overwritten, so
    // leftovers from one case would spoil the next.
    void clear() { std::memset(rdram, 0, velmor_test::ConsoleRam::default_size); }
    // Reads the word as signed, since downs, losses and player numbers can be negative.
    int32_t at(uint32_t address) const { return static_cast<int32_t>(word(rdram, address)); }
    int32_t stat(uint32_t team, uint32_t field) const { return at(team_stats_at(team) + field); }
    // The points of one period, not the total: a team's row is score_team_stride bytes on, with
    // four bytes a period.
    int32_t points(uint32_t team, uint32_t period) const {
        return at(period_points + score_team_stride * team + 4 * period);
    }

    velmor_test::ConsoleRam ram;
    uint8_t* rdram = ram.rdram();
    dideve_context ctx = velmor_test::make_call_context({});
};

// One row for the result switch. Yards count from 0 to 100 in the direction of the team in
// possession, so when the ball changes hands the same place becomes 100 minus the yard: a line at
// 75 becomes 25.
struct SwitchCase {
    const char* name;
    uint32_t result;
    // 1 to 4 in a series, and -1 while a try is played.
    int32_t down;
    int32_t scrimmage;
    // The yard to reach for a first down. A new series puts it 30 yards on but no further than the
    // goal at 100: from 45 it is 75, from 80 it is 100 and not 110.
    int32_t to_gain;
    int32_t spot;
    uint32_t possession; // also the team at the snap unless `snapped` says
    // Differs from possession when the ball was turned over during the play. The try safety needs
    // it: possession is 1, but the point and the ball go to team 0, which had the snap.
    uint32_t snapped;
    // Puts the line to gain of a new series at the goal: a series at 44 gets 100 instead of 74.
    bool no_first_downs;
    // Expected.
    int32_t down_after;
    int32_t scrimmage_after;
    int32_t to_gain_after;
    uint32_t possession_after;
    uint32_t kind_after;
    int32_t points_0;
    int32_t points_1;
    // Expected only when the ball goes over because the fourth down failed. A punt or a missed
    // field goal also changes possession but leaves this false.
    bool turnover_on_downs;
};

TEST_F(PlayResults, ResultSwitchMovesDownDistanceScoreAndPossession) {
    const SwitchCase cases[] = {
        {"short of the line on second down", 0, 2, 30, 40, 35, 0, 0, false, 3, 35, 40, 0, 0, 0, 0, false},
        {"ball dead past the line: first down", 6, 3, 30, 40, 45, 0, 0, false, 1, 45, 75, 0, 0, 0, 0, false},
        {"first down near the goal: goal to go", 0, 1, 60, 70, 80, 1, 1, false, 1, 80, 100, 1, 0, 0, 0, false},
        // The spot goes over as its x. Team 0's 37 is x -101.39999, 491.39999
        // units from the other goal line, which the game's factor
        // (0x3E034834, a hair below 1/7.8) makes 62.99999 yards: the 62.
        // Team 1's 37 is x 101.40001: a hair over 63 yards.
        {"fourth down short: the other team at the mirrored spot", 0, 4, 30, 40, 37, 0, 0, false, 1, 62, 92, 1, 0, 0, 0,
         true},
        {"fourth down short by team 1", 0, 4, 30, 40, 37, 1, 1, false, 1, 63, 93, 0, 0, 0, 0, true},
        {"incomplete on second down", 5, 2, 30, 40, 25, 0, 0, false, 3, 30, 40, 0, 0, 0, 0, false},
        {"incomplete on fourth down: the old line mirrored", 5, 4, 30, 40, 25, 0, 0, false, 1, 70, 100, 1, 0, 0, 0,
         true},
        {"touchdown", 1, 2, 80, 90, 100, 0, 0, false, -1, 90, 100, 0, kind_try, 6, 0, false},
        {"safety: two points to the defence", 2, 2, 5, 15, 0, 0, 0, false, 2, 5, 15, 0, kind_kickoff, 0, 2, false},
        // Turned over during the try: the team that tried gets the point.
        {"try safety: one point, the ball back", 3, -1, 90, 100, 0, 1, 0, false, -1, 90, 100, 0, kind_kickoff, 1, 0,
         false},
        {"new series at the spot", 4, 3, 20, 30, 44, 1, 0, false, 1, 44, 74, 1, 0, 0, 0, false},
        {"new series without first downs", 4, 3, 20, 30, 44, 1, 0, true, 1, 44, 100, 1, 0, 0, 0, false},
        {"field goal", 7, 4, 75, 85, 75, 1, 1, false, 4, 75, 85, 1, kind_kickoff, 0, 3, false},
        {"missed field goal: the other team at the mirrored line", 9, 4, 75, 85, 75, 0, 0, false, 1, 25, 55, 1, 0, 0, 0,
         false},
        {"kick try good", 10, -1, 90, 100, 100, 0, 0, false, -1, 90, 100, 0, kind_kickoff, 0, 0, false},
        {"two-point try", 11, -1, 90, 100, 100, 1, 1, false, -1, 90, 100, 1, kind_kickoff, 0, 2, false},
        {"punt downed: the receivers at the mirrored spot", 12, 4, 30, 40, 70, 0, 0, false, 1, 30, 60, 1, 0, 0, 0,
         false},
        {"punt dead at the 99: the receivers at their 20", 13, 4, 30, 40, 99, 0, 0, false, 1, 20, 50, 1, 0, 0, 0,
         false},
        {"punt dead at the 98: the receivers at their 2", 13, 4, 30, 40, 98, 0, 0, false, 1, 2, 32, 1, 0, 0, 0, false},
        {"kickoff dead in the air", 14, 1, 40, 100, 30, 1, 1, false, 1, 40, 70, 0, 0, 0, 0, false},
        {"kickoff dead in the air without first downs", 14, 1, 40, 100, 30, 1, 1, true, 1, 40, 100, 0, 0, 0, 0, false},
        {"touchback", 15, 1, 40, 100, 100, 1, 1, false, 1, 20, 50, 1, 0, 0, 0, false},
        {"result 8 changes nothing", 8, 2, 30, 40, 35, 0, 0, false, 2, 30, 40, 0, 0, 0, 0, false},
    };
    for (const SwitchCase& test : cases) {
        clear();
        // Period 2 rather than 0, so points credited to a fixed first period would show up as
        // missing.
        word(rdram, period_index) = 2;
        word(rdram, play_kind) = kind_scrimmage;
        word(rdram, down) = static_cast<uint32_t>(test.down);
        word(rdram, scrimmage_yard) = static_cast<uint32_t>(test.scrimmage);
        word(rdram, first_down_yard) = static_cast<uint32_t>(test.to_gain);
        word(rdram, ball_spot) = static_cast<uint32_t>(test.spot);
        word(rdram, offense_team) = test.possession;
        word(rdram, snap_offense_team) = test.snapped;
        word(rdram, no_first_downs_code) = test.no_first_downs ? 1 : 0;
        word(rdram, end_reason) = test.result;
        // The function reports a turnover on downs through this reference and in console RAM. Both
        // are checked below; its return value is a separate signal, used in the streak test.
        uint32_t turnover = 0;
        apply_play_result(rdram, &ctx, turnover);
        EXPECT_EQ(at(down), test.down_after) << test.name;
        EXPECT_EQ(at(scrimmage_yard), test.scrimmage_after) << test.name;
        EXPECT_EQ(at(first_down_yard), test.to_gain_after) << test.name;
        EXPECT_EQ(word(rdram, offense_team), test.possession_after) << test.name;
        EXPECT_EQ(word(rdram, play_kind), test.kind_after) << test.name;
        EXPECT_EQ(points(0, 2), test.points_0) << test.name << ": points go to the period being played";
        EXPECT_EQ(points(1, 2), test.points_1) << test.name;
        EXPECT_EQ(turnover != 0, test.turnover_on_downs) << test.name;
        EXPECT_EQ(word(rdram, possession_changed_on_downs) != 0, test.turnover_on_downs) << test.name;
    }
}

// Two plays on the same RAM, so the second one's counts build on the first's. A spot of 35 against
// a line to gain of 32 converts the first fourth down.
TEST_F(PlayResults, FourthDownConversionsAndFirstDownsAreCounted) {
    word(rdram, down) = 4;
    word(rdram, scrimmage_yard) = 30;
    word(rdram, first_down_yard) = 32;
    word(rdram, ball_spot) = 35;
    word(rdram, end_reason) = 0;
    uint32_t turnover = 0;
    apply_play_result(rdram, &ctx, turnover);
    EXPECT_EQ(stat(0, stats::fourth_down_conversions), 1);
    EXPECT_EQ(stat(0, stats::first_downs), 1);
    EXPECT_EQ(at(first_down_made), 1);

    // Only the down and the result are set again. The first play left a new series behind, and the
    // touchdown counts as a conversion without the ball spot being moved.
    word(rdram, down) = 4;
    word(rdram, end_reason) = result_touchdown;
    apply_play_result(rdram, &ctx, turnover);
    EXPECT_EQ(stat(0, stats::fourth_down_conversions), 2) << "a touchdown on fourth down converts it";
    EXPECT_EQ(stat(0, stats::touchdowns), 1);
    // The flag speaks for the latest play alone, so the 1 from the first play must not survive,
    // although this play did add a conversion.
    EXPECT_EQ(at(first_down_made), 0) << "cleared before each switch";
}

// Two plays in a row that push the offense back start the defence's streak
// once; a first down by the offense ends it.
TEST_F(PlayResults, DefenceStreakStartsOnTheSecondLossAndEndsOnAFirstDown) {
    // Plays one down that ends at 37 from a line at 40, a loss of 3. It sets its inputs each time,
    // so the calls differ only in the streak state left in RAM.
    const auto lose_ground = [&] {
        word(rdram, play_kind) = kind_scrimmage;
        word(rdram, end_reason) = 0;
        word(rdram, scrimmage_yard) = 40;
        word(rdram, ball_spot) = 37;
        // Checks that the play counts as a loss before the stop is counted, so a failure here
        // points at the input and not at the streak.
        EXPECT_TRUE(offense_lost_ground(rdram));
        // True only on the play that starts the streak, not for as long as it lasts: the three
        // calls give false, true, false.
        return count_defense_stop(rdram, &ctx);
    };
    EXPECT_FALSE(lose_ground()) << "one loss";
    EXPECT_TRUE(lose_ground()) << "the second loss starts the streak";
    // Offset 4 is team 1's word, the defence here.
    EXPECT_EQ(at(team_hot + 4), 1);
    EXPECT_EQ(at(ball_hot_word), 1);
    EXPECT_FALSE(lose_ground()) << "a third loss does not start it again";
    // The count goes on after the streak has started, so it reaches 3 while the start was
    // signalled once.
    EXPECT_EQ(stat(1, stats::loss_streak), 3);

    word(rdram, down) = 2;
    word(rdram, first_down_yard) = 45;
    // Past the line to gain at 45, so the offence earns the first down that ends the streak.
    word(rdram, ball_spot) = 50;
    word(rdram, end_reason) = 0;
    uint32_t turnover = 0;
    EXPECT_TRUE(apply_play_result(rdram, &ctx, turnover)) << "the streak-ended cue";
    EXPECT_EQ(at(team_hot + 4), 0);
    EXPECT_EQ(stat(1, stats::loss_streak), 0);
    // No player is marked with -1, because 0 is a valid player number.
    EXPECT_EQ(stat(1, stats::streak_player), -1);
}

// Each row checks one statistic of one play, and several rows repeat a play to look at another
// field. Runs and passes are measured from the line of scrimmage, 38 - 30 = 8, but returns from
// the yard of the catch, 38 - 20 = 18.
TEST_F(PlayResults, StatisticsOfRunsPassesAndReturns) {
    struct Case {
        const char* name;
        uint32_t flags;
        uint32_t result;
        // The ball carrier's player number, or -1 for nobody. Players 0 to 6 are team 0's and 7 to
        // 13 team 1's. A return counts only when the carrier belongs to the team in possession, so
        // holder 9 with possession 0 adds none.
        int32_t holder;
        // How the play ended matters beside the result: a pass with result 0 is still no
        // completion when the column says the ball died in the air.
        uint32_t column;
        uint32_t possession; // at the end; team 0 had the ball at the snap
        uint32_t field;
        // The team whose statistic is read, not always the one with the ball: the slot-3 player's
        // gain of 8 appears as -8 with the defence, team 1.
        uint32_t team;
        int32_t expected;
    };
    // Line of scrimmage 30, spot 38: a gain of 8; the kick was caught at 20.
    const Case cases[] = {
        {"run", 0, 0, 2, 1, 0, stats::rush_yards, 0, 8},
        {"run counted", 0, 0, 2, 1, 0, stats::rushes, 0, 1},
        {"run into the total", 0, 0, 2, 1, 0, stats::total_yards, 0, 8},
        {"run by the slot-3 player goes to the defence's count", 0, 0, 3, 1, 0, stats::slot3_losses, 1, -8},
        {"slot-3 play counted", 0, 0, 3, 1, 0, stats::slot3_plays, 1, 1},
        {"slot-3 run is no rush", 0, 0, 3, 1, 0, stats::rushes, 0, 0},
        {"completed pass", flag_forward_pass, 0, 4, 1, 0, stats::pass_yards, 0, 8},
        {"completion counted", flag_forward_pass, 0, 4, 1, 0, stats::completions, 0, 1},
        {"pass play is no rush", flag_forward_pass, 0, 4, 1, 0, stats::rushes, 0, 0},
        {"pass touchdown", flag_forward_pass, 1, 4, 3, 0, stats::pass_touchdowns, 0, 1},
        {"incomplete pass", flag_forward_pass, 5, 4, 4, 0, stats::completions, 0, 0},
        {"pass ending in the air", flag_forward_pass, 0, 4, column_ball_dead_in_air, 0, stats::completions, 0, 0},
        {"punt return", flag_kick_play_a, 4, 9, 1, 1, stats::return_yards, 1, 18},
        {"punt return counted", flag_kick_play_a, 4, 9, 1, 1, stats::returns, 1, 1},
        {"punt with no carrier: no return", flag_kick_play_a, 4, -1, 1, 1, stats::returns, 1, 0},
        {"kickoff return", flag_regular_kickoff, 4, 2, 1, 0, stats::return_yards, 0, 18},
        {"kickoff return by the other team's player", flag_regular_kickoff, 4, 9, 1, 0, stats::returns, 0, 0},
    };
    for (const Case& test : cases) {
        clear();
        word(rdram, play_flags) = test.flags;
        word(rdram, end_reason) = test.result;
        word(rdram, ball_carrier) = static_cast<uint32_t>(test.holder);
        word(rdram, play_result_column) = test.column;
        word(rdram, offense_team) = test.possession;
        // Fixed at team 0, so a possession of 1 means the ball changed hands during the play.
        word(rdram, snap_offense_team) = 0;
        word(rdram, scrimmage_yard) = 30;
        word(rdram, ball_spot) = 38;
        word(rdram, catch_yard) = 20;
        record_play_statistics(rdram);
        EXPECT_EQ(stat(test.team, test.field), test.expected) << test.name;
    }
}

struct PeriodCase {
    const char* name;
    int32_t period;
    uint32_t clock;
    uint32_t kind;
    uint32_t mode;
    uint32_t points_0;
    uint32_t points_1;
    // The answer the fake gives when the game asks whether a level match ends here.
    int32_t tie_rule;
    PeriodEnd expected;
    // The periods the fake was asked about, in order. An empty list means the rule must not be
    // consulted, as when one side leads or time remains.
    std::vector<int32_t> tie_questions;
};

// Time left, a pending try or mode 0 each stop the check before the period matters. Level scores
// bring the tie question: at period 4 answer 1 ends the match and 0 gives another overtime, but at
// period 6 the match ends even with answer 0.
TEST_F(PlayResults, ClockCheckEndsPeriodsAndTheMatch) {
    const PeriodCase cases[] = {
        {"time left", 0, 0x30000, kind_scrimmage, 2, 0, 0, 0, PeriodEnd::none, {}},
        {"a try is still to be played", 3, 0, kind_try, 2, 6, 0, 0, PeriodEnd::none, {}},
        {"a match played with mode 0", 3, 0, kind_scrimmage, 0, 0, 0, 0, PeriodEnd::none, {}},
        {"end of the first quarter", 0, 0, kind_scrimmage, 2, 0, 0, 0, PeriodEnd::quarter_break, {}},
        {"halftime", 1, 0, kind_scrimmage, 2, 7, 0, 0, PeriodEnd::halftime, {}},
        {"end of the third quarter", 2, 0, kind_scrimmage, 2, 7, 0, 0, PeriodEnd::quarter_break, {}},
        {"fourth quarter with a winner", 3, 0, kind_scrimmage, 2, 7, 3, 1, PeriodEnd::final_whistle, {}},
        {"fourth quarter level: overtime", 3, 0, kind_scrimmage, 2, 7, 7, 0, PeriodEnd::overtime, {3}},
        {"first overtime level with the tie rule", 4, 0, kind_scrimmage, 2, 7, 7, 1, PeriodEnd::final_whistle, {4}},
        {"first overtime level without it", 4, 0, kind_scrimmage, 2, 7, 7, 0, PeriodEnd::overtime, {4}},
        {"first overtime decided", 4, 0, kind_scrimmage, 2, 10, 7, 0, PeriodEnd::final_whistle, {}},
        {"third overtime level: a tie", 6, 0, kind_scrimmage, 2, 7, 7, 0, PeriodEnd::final_whistle, {6}},
        {"beyond the third overtime", 7, 0, kind_scrimmage, 2, 7, 7, 0, PeriodEnd::none, {}},
    };
    for (const PeriodCase& test : cases) {
        clear();
        // Forgets the questions of the previous case, and comes before the new answer is set so
        // that the answer stands.
        match_test::reset_fakes();
        match_test::fakes().end_tied_game = test.tie_rule;
        word(rdram, period_index) = static_cast<uint32_t>(test.period);
        word(rdram, game_clock) = test.clock;
        word(rdram, play_kind) = test.kind;
        word(rdram, game_phase) = test.mode;
        word(rdram, period_points) = test.points_0;
        word(rdram, period_points + score_team_stride) = test.points_1;
        EXPECT_EQ(period_end(rdram, &ctx), test.expected) << test.name;
        EXPECT_EQ(match_test::fakes().tie_questions, test.tie_questions) << test.name;
    }
}

// Each port with a human gets the period's bit when it ends; at the final
// whistle a port with a profile that played every period is a full-game
// port.
TEST_F(PlayResults, PortsThatPlayedEveryPeriodAreMarkedAtTheFinalWhistle) {
    constexpr uint32_t profile = 0x80500000;
    word(rdram, four_player_mode) = 1;
    word(rdram, game_phase) = mode_playing;
    for (uint32_t port = 0; port < 4; ++port)
        word(rdram, slot_status + 4 * port) = profile;
    dideve::memory::byte(rdram, profile) = 'A';
    // One bit a port, one entry a period. Ports 0 to 2 are in all four entries and port 3 only in
    // the third, so its played mask ends as 1 << 2, 0b0100.
    const uint32_t humans_by_period[] = {0b0111, 0b0111, 0b1111, 0b0111};
    for (uint32_t period = 0; period < 4; ++period) {
        word(rdram, human_slots) = humans_by_period[period];
        word(rdram, period_index) = period;
        // Called for its effect on the played masks; the period's outcome isn't checked here.
        period_end(rdram, &ctx);
    }
    word(rdram, period_index) = 4; // as the final break leaves it
    word(rdram, team_stats + stats::touchdowns) = 3;
    // Runs after all four periods have been marked, since the full-game ports come from the
    // finished masks.
    copy_match_results(rdram);
    EXPECT_EQ(word(rdram, full_game_ports), 0b0111u) << "port 3 joined for one period only";
    EXPECT_EQ(word(rdram, periods_played_mask + 12), 0b0100u);
    EXPECT_EQ(word(rdram, match_record_copy + 4), 4u) << "the match words copied";
    EXPECT_EQ(word(rdram, team_stats_copy + stats::touchdowns), 3u) << "the statistics copied";
}

// The kicking team's onside choice: a human port holds the three buttons
// and the first direction; the computer's team asks its decision.
TEST_F(PlayResults, OnsideKickIsChosenByTheKickersButtonsOrTheComputer) {
    struct Case {
        const char* name;
        uint32_t humans;
        uint32_t four_ports;
        uint32_t kicking;
        // Port 0 is the lowest byte, so 0x7100 is port 1 and 0x71000000 port 3. Within a byte 0x70
        // is the three buttons and 0x01 the direction; 0x61 lacks one button and doesn't count.
        uint32_t held; // the held-button word, a byte a port
        // Whether the computer would kick onside. The rows for human kickers leave it 0, so a true
        // result there can only come from the buttons.
        uint32_t computer;
        bool expected;
    };
    const Case cases[] = {
        {"port 0 holds the buttons and up", 0b01, 0, 0, 0x71, 0, true},
        {"without the direction", 0b01, 0, 0, 0x70, 0, false},
        {"two buttons only", 0b01, 0, 0, 0x61, 0, false},
        {"another port's buttons", 0b11, 0, 1, 0x71, 0, false},
        {"team 1's port", 0b11, 0, 1, 0x7100, 0, true},
        {"the second port of team 1 in the four-port layout", 0b1100, 1, 1, 0x71000000, 0, true},
        {"the computer's team asks its decision", 0b01, 0, 1, 0x7171, 1, true},
        {"the computer declines", 0b01, 0, 1, 0x7171, 0, false},
    };
    for (const Case& test : cases) {
        clear();
        match_test::reset_fakes();
        // The computer's decision by its first draw: one in 33 kicks
        // onside; the period leaves no other reason.
        word(rdram, period_index) = 0;
        // Compares the draw with the wanted answer: for computer 1 it finds a first draw divisible
        // by 33, for 0 one that isn't.
        word(rdram, boot::rand_state) =
            match_test::seed_where([&](uint32_t first, uint32_t) { return (first % 33 == 0) == (test.computer != 0); });
        word(rdram, human_slots) = test.humans;
        word(rdram, four_player_mode) = test.four_ports;
        word(rdram, offense_team) = test.kicking;
        // The word is stored inverted, with a held button as a 0 bit: 0x71 goes in as 0xFFFFFF8E.
        word(rdram, main_segment::player_current) = ~test.held;
        // With humans 0b01 and team 1 kicking, port 1 has no human, so the buttons held in 0x7171
        // are ignored and the draw decides.
        EXPECT_EQ(onside_kick_chosen(rdram, &ctx), test.expected) << test.name;
    }
}

} // namespace
