// The ball carrier down on crafted console RAM: where the ball is spotted
// and how the play ends, a change of possession booked at the tackle, and
// the crowd's cue a second later, also across a save state.
#include "control_console.hpp"
#include "resumed_runs.hpp"
#include "seeded_draws.hpp"

#include <ovl_a/result_names.hpp>

#include <boot/console_library_names.hpp>
#include <boot/names.hpp>

#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::single;
using dideve::memory::word;
using match_test::ControlConsole;

constexpr uint32_t none = 0xFFFFFFFF;

// The play is rebuilt with arrange() and then ready() wherever one test needs several tackles,
// since a tackle ends the play.
class CarrierDown : public ControlConsole {
protected:
    CarrierDown() { ready(); }
    // Player 3 of team 0 carries the ball; a dead ball lies within 470
    // along the field.
    void ready() {
        give_ball(3);
        // Spots further than this from midfield count as off the field: a spot of -480 ends up at
        // -468.
        game_code::write_double(rdram, dead_ball_x_limit, 470.0);
        game_code::clear_bytes(rdram, team_stats, 2 * team_stats_size);
    }
    void down(uint32_t i = 3) { call(ovl_a_func_802FA240, i); }
};

// A yard begins at 7.8 y - 390, so a carrier at 382.5 is in yard 99 (772.5 / 7.8 = 99.04) and the
// ball goes back to that yard's start, 772.2 - 390 = 382.2. Off the field, -468 is the start of
// yard -10. At -389 he has not crossed -390, but he is still in yard 0, which is enough for the
// own-end column.
TEST_F(CarrierDown, WhereTheBallIsSpotted) {
    struct Case {
        const char* name;
        float carrier_x;
        float spot_x;
        float spot_after;
        uint32_t column;
    };
    // For team 0 yard y runs from x = 7.8 y - 390.
    const Case cases[] = {
        {"ahead of the carrier", -10.0f, 0.0f, 0.0f, column_carrier_down},
        {"behind him: his progress counts", -10.0f, -30.0f, -10.0f, column_carrier_down},
        {"the spot over the goal line, he short of it", 382.5f, 392.0f, 382.2f, column_carrier_down},
        {"down in the end zone", 395.0f, 395.0f, 395.0f, column_end_zone},
        {"down on his own goal line", -389.0f, -389.0f, -389.0f, column_behind_own_end},
        {"a spot beyond the field", -469.0f, -480.0f, -468.0f, column_behind_own_end},
    };
    for (const Case& test : cases) {
        arrange();
        ready();
        real_at(3, player::pos_x) = test.carrier_x;
        // The spot is set apart from the carrier's position, because the result depends on both:
        // with the carrier at -10, a spot of 0 stays and one of -30 moves up to -10.
        single(rdram, ball_spot_x) = test.spot_x;
        down();
        SCOPED_TRACE(test.name);
        EXPECT_EQ(word(rdram, play_state), phase_over);
        EXPECT_EQ(single(rdram, ball_spot_x), test.spot_after);
        EXPECT_EQ(word(rdram, play_result_column), test.column);
        EXPECT_EQ(at(3, player::script_value), 60u);
        EXPECT_EQ(at(3, player::draw_flags) & 0x100, 0x100u);
    }
}

TEST_F(CarrierDown, TeamOnesSpotsMirror) {
    word(rdram, offense_team) = 1;
    // Matches offense_team, so that the tackle is no change of possession. The booking test sets
    // offense_team alone to get one.
    word(rdram, possession_next) = 1;
    give_ball(10);
    real_at(10, player::pos_x) = -382.5f;
    single(rdram, ball_spot_x) = -392.0f;
    down(10);
    EXPECT_EQ(single(rdram, ball_spot_x), -382.2f);

    // The first tackle ended the play, and a tackle in an ended play is ignored. ready() hands the
    // ball to player 3, so team 1's settings have to follow it.
    arrange();
    ready();
    word(rdram, offense_team) = 1;
    word(rdram, possession_next) = 1;
    give_ball(10);
    real_at(10, player::pos_x) = 469.0f;
    single(rdram, ball_spot_x) = 480.0f;
    down(10);
    EXPECT_EQ(single(rdram, ball_spot_x), 468.0f);
}

// Player 4 does not hold the ball, so his fall leaves the play live. After that the play is over
// with column 4 already stored, and even the holder's fall must not replace that result.
TEST_F(CarrierDown, OnlyTheHolderInALivePlay) {
    single(rdram, ball_spot_x) = 5.0f;
    down(4);
    EXPECT_EQ(word(rdram, play_state), phase_live);
    word(rdram, play_state) = phase_over;
    word(rdram, play_result_column) = 4;
    down(3);
    EXPECT_EQ(word(rdram, play_result_column), 4u);
    EXPECT_EQ(single(rdram, ball_spot_x), 5.0f);
}

// Possession passes to team 1 in each case, but the statistics differ: the interception counts for
// the taker, the recovered pitch against team 0, and the punt return for neither. The possession,
// play flag and meter checks hold for all three.
TEST_F(CarrierDown, AChangeOfPossessionIsBookedAtTheTackle) {
    struct Case {
        const char* name;
        uint32_t mode;
        uint32_t flags;
        uint32_t taken;
        uint32_t muffed;
    };
    const Case cases[] = {
        {"interception", 0, 0, 1, 0},
        {"recovered pitch", 6, 0x20, 0, 1},
        {"punt return", 2, 0, 0, 0},
    };
    for (const Case& test : cases) {
        arrange();
        ready();
        word(rdram, offense_team) = 1;
        give_ball(10);
        real_at(10, player::pos_x) = 10.0f;
        single(rdram, ball_spot_x) = 10.0f;
        word(rdram, ball_mode) = test.mode;
        word(rdram, ball_flags) = test.flags;
        down(10);
        SCOPED_TRACE(test.name);
        EXPECT_EQ(word(rdram, team_stats_at(1) + stats::team_stat_a), test.taken);
        EXPECT_EQ(word(rdram, team_stats_at(0) + stats::team_stat_b), test.muffed);
        EXPECT_EQ(word(rdram, possession_next), 1u);
        EXPECT_EQ(word(rdram, play_flags) & 0x8, 0x8u);
        // Reads the second meter in the table, which is expected full even for the punt return
        // that adds to neither statistic.
        EXPECT_EQ(single(rdram, turbo_meters + turbo_meter_stride), 100.0f);
    }
}

// The crowd's process: with the first draw below 25 it waits a second and
// plays one of two cues; a save state taken while it waits resumes it.
TEST(CarrierDownResume, TheCrowdCueWaitsASecond) {
    constexpr uint32_t blocks = 0x806EB000;
    // Picks a seed whose first draw takes the branch that waits; with another seed the process
    // might have no wait in which to take the save state.
    const uint32_t seed = match_test::seed_where([](uint32_t first, uint32_t) { return first % 100 < 25; });
    match_test::Generator draws{seed};
    // Two draws are expected in all, one for the decision and one for the choice of cue. The state
    // after them is what the resumed run must end on, so a draw lost or repeated by the restore
    // shows up.
    draws.next();
    draws.next();
    const main_test::Scenario crowd{
        [seed](main_test::MainConsole& console) {
            word(console.rdram(), boot::rand_state) = seed;
            // At 30 ticks a second the wait is 30 ticks.
            word(console.rdram(), boot::tick_rate) = 30;
            console.ram().write_words(blocks, std::vector<uint32_t>{0, 0, 0, 0});
        },
        {{0x802FA828, blocks}},
        [](uint32_t) {
            return std::pair<uint32_t, uint32_t>{0, 0};
        },
        nullptr,
        {boot::rand_state, draws.state},
    };
    // The state is taken at pass 10 and put back at pass 14, both inside the 30-tick wait, and the
    // run goes on to pass 40 so that the cue's draw has been made by the end.
    main_test::expect_resumed_run(crowd, 10, 14, 40, {ovl_a::section()});
}

} // namespace
