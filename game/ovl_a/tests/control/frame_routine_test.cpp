// A player's tick during a play on crafted console RAM, run from the
// scheduler's side of a headless dispatcher run: the books the ball holder
// keeps (a change of possession, the streak check, the line to gain, out of
// bounds), the scorer's celebration and the taunt, the reactions of the
// players without the ball and a queued script.
#include "control_console.hpp"
#include "seeded_draws.hpp"

#include <boot/console_library_names.hpp>
#include <main_segment/names.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::single;
using dideve::memory::word;
using match_test::ControlConsole;
using match_test::Generator;

// One value with three uses here: no controller (a computer's player), no ball holder and no pass
// target.
constexpr uint32_t none = 0xFFFFFFFF;

// The record address is written in decimal, and must match the text in the call log exactly.
std::string call_on(const std::string& what, uint32_t record) { return what + " " + std::to_string(record); }
// Compares whole strings, so a call of the same routine on another player's record is not counted.
size_t count_calls(const std::string& what) {
    const std::vector<std::string>& calls = match_test::fakes().calls;
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), what));
}

// Tests with several situations call arrange() and then ready() before each one, and make their
// own changes last, because ready() overwrites the holder, the clock, the ball mode and the line
// to gain.
class FrameRoutine : public ControlConsole {
protected:
    FrameRoutine() { ready(); }
    // Player 3 of team 0 holds the ball at x -10 (yard 48), well after the
    // snap; the field's bounds and the script tables as the game's data.
    void ready() {
        plant_field();
        game_code::clear_bytes(rdram, team_stats, 2 * team_stats_size);
        for (uint32_t address : {first_down_mark_pulse, pending_script_flags, play_logged})
            word(rdram, address) = 0;
        give_ball(3);
        // With the snap at tick 0 this is 100 ticks into the play, well past the 18-tick limit
        // that several checks depend on.
        word(rdram, frame_counter) = 100;
        word(rdram, snap_tick) = 0;
        word(rdram, possession_next) = 0;
        // Keeps the line to gain out of reach of a holder in yard 48, so that tests on other
        // matters do not set its flag and pulse.
        word(rdram, first_down_yard) = 100;
        word(rdram, ball_mode) = 7;
        // A value of `none` here makes a tick play the scramble script, as the last test shows;
        // zero keeps that out of the other tests.
        for (uint32_t i = 0; i < 14; ++i)
            at(i, player::b54) = 0;
        // Entries of a planted table are scripts 0x10 apart from the given base, so draw 3 from
        // the first table is 0x80620030. The counts 8, 5 and 2 are also the ranges the celebration
        // test draws from.
        plant_table(0x803338E0, 8, 0x80620000);
        plant_table(0x803338A4, 5, 0x80620100);
        plant_table(0x80333900, 2, 0x80620200);
        // Both reactions to a high ball are one script here.
        word(rdram, air_reactions) = 0x80620300;
        word(rdram, air_reactions + 4) = 0x80620300;
    }
    void tick_player(uint32_t i) { call(ovl_a_func_802F29D8, i); }
    uint32_t stat(uint32_t team, uint32_t offset) { return word(rdram, team_stats_at(team) + offset); }
};

// Role 3 needs a human's player, someone holding the ball and that holder in mode 7. Each of the
// other rows breaks one of these conditions, while the turn rates are expected in all four.
TEST_F(FrameRoutine, TurnRatesAndTheSwitchedRole) {
    struct Case {
        const char* name;
        uint32_t controller;
        uint32_t holder;
        uint32_t holder_mode;
        uint32_t role;
    };
    const Case cases[] = {
        {"a human beside a loose holder", 0, 3, 7, 3},
        {"a computer's player", none, 3, 7, 0},
        {"a holder in another mode", 0, 3, 5, 0},
        {"nobody holding the ball", 0, none, 7, 0},
    };
    for (const Case& test : cases) {
        arrange();
        ready();
        give_ball(test.holder);
        // Written to player 3 even when nobody holds the ball, so that in the last row the missing
        // holder is the one thing that differs from the first.
        at(3, player::mode) = test.holder_mode;
        at(5, player::controller) = test.controller;
        tick_player(5);
        EXPECT_EQ(at(5, player::role), test.role) << test.name;
        EXPECT_EQ(at(5, player::turn_rate), 0x40u) << test.name;
        EXPECT_EQ(at(5, player::turn_rate2), 0x30u) << test.name;
    }
}

// Mode and flags decide which side's statistic grows: mode 6 is a turnover taken, but with flag
// 0x20 it is a muff by team 0. A punt adds to neither, yet is still logged and flagged. Team 0
// stops being hot in every case but the kickoff.
TEST_F(FrameRoutine, AChangeOfPossessionIsCountedByHowTheBallChangedHands) {
    struct Case {
        const char* name;
        uint32_t mode;
        uint32_t flags;
        uint32_t taker_count;  // team 1's turnovers taken
        uint32_t muffed_count; // team 0's muffed kicks
        uint32_t loser_hot;
    };
    const Case cases[] = {
        {"interception", 0, 0, 1, 0, 0},
        {"deflected pass", 5, 0, 1, 0, 0},
        {"loose snap or pitch", 6, 0, 1, 0, 0},
        {"recovered snap or pitch", 6, 0x20, 0, 1, 0},
        {"pop-up", 1, 0, 0, 1, 0},
        {"punt", 2, 0, 0, 0, 0},
        {"kickoff", 3, 0, 0, 0, 1},
    };
    for (const Case& test : cases) {
        arrange();
        ready();
        // Team 1's player 10 holds the ball the play process gave team 1;
        // team 0 was hot.
        give_ball(10);
        // possession_next is still 0 from ready(), and this difference between the two words is
        // what makes the tick book a change.
        word(rdram, offense_team) = 1;
        word(rdram, ball_mode) = test.mode;
        word(rdram, ball_flags) = test.flags;
        word(rdram, team_hot) = 1;
        tick_player(10);
        SCOPED_TRACE(test.name);
        EXPECT_EQ(stat(1, 0x3C), test.taker_count);
        EXPECT_EQ(stat(0, 0x44), test.muffed_count);
        // Catches a count given to the wrong side: team 0 must have no turnovers taken and team 1
        // no muffs.
        EXPECT_EQ(stat(0, 0x3C) + stat(1, 0x44), 0u);
        EXPECT_EQ(word(rdram, possession_next), 1u);
        EXPECT_EQ(word(rdram, play_logged), 1u);
        EXPECT_EQ(word(rdram, play_flags) & 0x8, 0x8u);
        EXPECT_EQ(single(rdram, turbo_meters + 3 * turbo_meter_stride), 100.0f);
        EXPECT_EQ(word(rdram, team_hot), test.loser_hot) << "the side that lost the ball";
    }
}

TEST_F(FrameRoutine, APossessionChangeBeforeItSettlesOrAlreadyBooked) {
    // Within 18 ticks of the snap nothing happens.
    give_ball(10);
    word(rdram, offense_team) = 1;
    // 17 - 0 = 17 ticks after the snap, the last tick on which a change of possession is still
    // ignored.
    word(rdram, frame_counter) = 17;
    tick_player(10);
    EXPECT_EQ(word(rdram, play_logged), 0u);
    EXPECT_EQ(word(rdram, play_flags), 0u);
    EXPECT_EQ(word(rdram, possession_next), 0u);

    // The play process has not turned possession over yet: marked, not
    // counted.
    arrange();
    ready();
    give_ball(10);
    // Mode 0 would count as an interception if offense_team had changed too. The zero statistic
    // therefore comes from possession not having been turned over, not from the kind of play.
    word(rdram, ball_mode) = 0;
    tick_player(10);
    EXPECT_EQ(word(rdram, play_logged), 1u);
    EXPECT_EQ(word(rdram, play_flags) & 0x8, 0x8u);
    EXPECT_EQ(stat(1, 0x3C), 0u);
    EXPECT_EQ(single(rdram, turbo_meters), 0.0f);
}

// The streak counts on tick 18 exactly, with the spot in the line's yard and the team not hot;
// each later row changes one of these. A spot at x 2 gives (2 + 390) / 7.8 = 50.3, which is yard
// 50.
TEST_F(FrameRoutine, TheStreakCheckEighteenTicksAfterTheSnap) {
    struct Case {
        const char* name;
        uint32_t tick;
        float spot_x;
        uint32_t hot;
        bool counted;
    };
    // The line of scrimmage is yard 50; x 2 is yard 50, x 0 yard 49.
    const Case cases[] = {
        {"caught at the line", 18, 2.0f, 0, true},
        {"caught behind the line", 18, 0.0f, 0, false},
        {"a tick later", 19, 2.0f, 0, false},
        {"a hot team", 18, 2.0f, 1, false},
    };
    for (const Case& test : cases) {
        arrange();
        ready();
        // ready() leaves mode 7, so the mode for a passed ball has to be set again after it.
        word(rdram, ball_mode) = 0;
        word(rdram, frame_counter) = test.tick;
        single(rdram, spot_x) = test.spot_x;
        word(rdram, team_hot) = test.hot;
        tick_player(3);
        EXPECT_EQ(count_calls(call_on("streak", record(3))), test.counted ? 1u : 0u) << test.name;
    }

    // While the early flag stands and he is in the air the count waits for
    // his landing.
    arrange();
    ready();
    word(rdram, ball_mode) = 0;
    word(rdram, frame_counter) = 18;
    single(rdram, spot_x) = 2.0f;
    word(rdram, play_flags) = 0x2000;
    // Off the ground on the counting tick: the count is put off, and bit 0x200000 of his draw
    // flags remembers that it is owed.
    real_at(3, player::pos_y) = 5.0f;
    tick_player(3);
    EXPECT_EQ(count_calls(call_on("streak", record(3))), 0u);
    EXPECT_EQ(at(3, player::draw_flags) & 0x200000, 0x200000u);
    real_at(3, player::pos_y) = 0.0f;
    // Tick 19 would be too late for a fresh count, as the table above shows, so the one expected
    // here can come only from the remembered bit. Landing also clears that bit and the early flag,
    // which keeps the count from being made again.
    word(rdram, frame_counter) = 19;
    tick_player(3);
    EXPECT_EQ(count_calls(call_on("streak", record(3))), 1u);
    EXPECT_EQ(at(3, player::draw_flags) & 0x200000, 0u);
    EXPECT_EQ(word(rdram, play_flags) & 0x2000, 0u);
}

// At x -10 the holder is in yard 48, since (-10 + 390) / 7.8 = 48.7, so a line at 48 counts as
// reached.
TEST_F(FrameRoutine, TheLineToGain) {
    word(rdram, first_down_yard) = 48;
    tick_player(3);
    EXPECT_EQ(word(rdram, play_flags) & 0x20, 0x20u);
    EXPECT_EQ(word(rdram, first_down_mark_pulse), 0x40u);

    arrange();
    ready();
    word(rdram, first_down_yard) = 48;
    // With this animation bit set, the same position earns neither the flag nor the pulse.
    at(3, player::anim_flags) = 0x80;
    tick_player(3);
    EXPECT_EQ(word(rdram, play_flags) & 0x20, 0u);
    EXPECT_EQ(word(rdram, first_down_mark_pulse), 0u);
}

// Two separate things select the early column: fewer than 18 ticks since the snap, or play flag
// 0x2000 at any tick. The flag row uses tick 100 to show that it works without the clock.
TEST_F(FrameRoutine, TheHolderOutOfBounds) {
    struct Case {
        const char* name;
        uint32_t tick;
        uint32_t flags;
        float x;
        float z;
        uint32_t column;
    };
    const Case cases[] = {
        {"over the side line", 100, 0, -10.0f, 181.0f, column_out_of_bounds},
        {"behind his own end line", 100, 0, -471.0f, 0.0f, column_behind_own_end},
        {"within 18 ticks of the snap", 17, 0, -10.0f, 181.0f, column_out_of_bounds_early},
        {"with the early flag", 100, 0x2000, -10.0f, 181.0f, column_out_of_bounds_early},
    };
    for (const Case& test : cases) {
        arrange();
        ready();
        word(rdram, frame_counter) = test.tick;
        word(rdram, play_flags) = test.flags;
        real_at(3, player::pos_x) = test.x;
        real_at(3, player::pos_z) = test.z;
        tick_player(3);
        EXPECT_EQ(word(rdram, play_state), phase_over) << test.name;
        EXPECT_EQ(word(rdram, play_result_column), test.column) << test.name;
        // The spot is his exact x, not moved to the start of a yard as it is after a tackle.
        EXPECT_EQ(single(rdram, ball_spot_x), test.x) << test.name;
        EXPECT_EQ(single(rdram, dead_ball_z), test.z) << test.name;
    }
}

TEST_F(FrameRoutine, TheScorerCelebratesAndTheNearestOpponentTaunts) {
    // Opponents at 60, 40 (in a special move), 45 and 30 units.
    word(rdram, play_state) = phase_over;
    word(rdram, play_result_column) = column_end_zone;
    // Player 8 at 60 is out of reach and player 9 is busy. Player 11 at 30 is nearer than player
    // 10 at 45, but the choice goes by index, so 10 is the one to taunt.
    const std::pair<uint32_t, float> opponents[] = {{8, 60.0f}, {9, 40.0f}, {10, 45.0f}, {11, 30.0f}};
    for (const auto& [k, distance] : opponents)
        single(rdram, matrix_cell(player_distance, 3, k)) = distance;
    at(9, player::anim_flags) = 0x2;
    // Engaged with player 4.
    at(3, player::draw_flags) |= 0x100000;
    // The link is set in both records, because the release has to clear both sides; a link left in
    // player 4 would still point at the scorer.
    at(3, player::linked) = record(4);
    at(4, player::linked) = record(3);
    at(4, player::anim_flags) = 0x00C00080;
    constexpr uint32_t seed = 0x1357;
    word(rdram, boot::rand_state) = seed;
    tick_player(3);

    Generator draws{seed};
    // The draws must be repeated in the order the tick makes them: the roll, the celebration, then
    // the taunt. A roll below 75 takes the table of eight and any other the table of five. Either
    // way one draw follows the roll, so the taunt uses the third.
    const uint32_t roll = draws.draw(100);
    const uint32_t celebration = roll < 75 ? 0x80620000 + 0x10 * draws.draw(8) : 0x80620100 + 0x10 * draws.draw(5);
    const uint32_t taunt = 0x80620200 + 0x10 * draws.draw(2);
    EXPECT_EQ(script_a(3), celebration);
    EXPECT_EQ(script_a(10), taunt) << "the lowest index within reach and free";
    EXPECT_EQ(script_a(8), 0u);
    EXPECT_EQ(script_a(9), 0u);
    EXPECT_EQ(script_a(11), 0u);
    EXPECT_EQ(script_a(4), 0x8026BEEEu) << "the partner let go";
    EXPECT_EQ(at(4, player::linked), 0u);
    EXPECT_EQ(at(3, player::linked), 0u);
    // The tick of the release, equal to the frame counter that ready() set to 100.
    EXPECT_EQ(at(3, player::linked_tick), 100u);
    EXPECT_EQ(at(3, player::draw_flags) & 0x100000, 0u);
}

TEST_F(FrameRoutine, NoCelebrationInTheAir) {
    word(rdram, play_state) = phase_over;
    word(rdram, play_result_column) = column_end_zone;
    // The play state and column are those of the celebration test, so a height of 1.0 is the sole
    // reason for no script.
    real_at(3, player::pos_y) = 1.0f;
    tick_player(3);
    EXPECT_EQ(script_a(3), 0u);
}

// A pop-up is reacted to within eight yards: 7.9 yards is 61.6 units and 8.1 yards is 63.2. Height
// 20 is the first that counts as high, 19 still being low. Modes 1 and 5 both serve as pop-ups,
// while for a pass in mode 0 the target decides and the distance plays no part.
TEST_F(FrameRoutine, ReactionsWithoutTheBall) {
    struct Case {
        const char* name;
        uint32_t holder;
        uint32_t ball_mode;
        float ball_distance;
        float ball_y;
        uint32_t target;
        uint32_t script;
    };
    // Player 5 of team 0, a computer's, asks for a reaction.
    const Case cases[] = {
        {"someone holds the ball", 3, 0, 0.0f, 0.0f, none, 0x8026B4AC},
        {"a pop-up near and low", none, 1, 7.8f * 7.9f, 19.0f, none, 0x802707E3},
        {"a pop-up near and high", none, 5, 7.8f * 7.9f, 20.0f, none, 0x80620300},
        {"a pop-up too far", none, 1, 7.8f * 8.1f, 19.0f, none, 0},
        {"a pass to him", none, 0, 0.0f, 0.0f, 5, 0x80270858},
        {"a pass to another", none, 0, 0.0f, 0.0f, 6, 0},
    };
    for (const Case& test : cases) {
        arrange();
        ready();
        give_ball(test.holder);
        word(rdram, ball_mode) = test.ball_mode;
        word(rdram, ball_target) = test.target;
        // At x 0 the ball's own x is his distance from it, provided both share the same z.
        real_at(5, player::pos_x) = 0.0f;
        single(rdram, ball + ball_field::pos_x) = test.ball_distance;
        single(rdram, ball + ball_field::pos_y) = test.ball_y;
        // Bit 0x10 is the request for a reaction; the switch test adds 0x20, the request to change
        // player.
        at(5, player::event_flags) = 0x10;
        at(5, player::ball_cooldown) = 1; // reacts, does not touch the ball
        tick_player(5);
        EXPECT_EQ(script_a(5), test.script) << test.name;
    }
}

// The switch is tried before the reaction. If it succeeds the tick stops there, giving one logged
// call and no script; if it fails the reaction plays and a second try follows, giving two.
TEST_F(FrameRoutine, AHumanSwitchedAwayPlaysNothingMore) {
    // The human's player asks for the switch and a reaction; the switch
    // hands him to another player, so this one stops.
    at(5, player::controller) = 0;
    at(5, player::event_flags) = 0x30;
    match_test::control_fakes().switched = 1;
    tick_player(5);
    EXPECT_EQ(count_calls(call_on("switch to nearest", record(5))), 1u);
    EXPECT_EQ(script_a(5), 0u);

    // Not switched: the reaction plays and the request is offered again at
    // the end.
    arrange();
    ready();
    at(5, player::controller) = 0;
    at(5, player::event_flags) = 0x30;
    tick_player(5);
    EXPECT_EQ(count_calls(call_on("switch to nearest", record(5))), 2u);
    EXPECT_EQ(script_a(5), 0x8026B4ACu);
}

// The top bit of the queued address selects the channel. 0x80612340 has it and goes to the body;
// 0x00612350 lacks it and goes to the second channel, where it appears with the bit restored as
// 0x80612350. The resulting flags share bit 0x2 and differ in 0x4 for the body and 0x8 for the
// second channel.
TEST_F(FrameRoutine, AQueuedScriptOfAComputersPlayer) {
    struct Case {
        const char* name;
        uint32_t controller;
        uint32_t script;
        uint32_t on_a;
        uint32_t on_b;
        uint32_t flags;
    };
    const Case cases[] = {
        {"on the body", none, 0x80612340, 0x80612340, 0, 0x6},
        {"on the second channel", none, 0x00612350, 0, 0x80612350, 0xA},
        {"a human's player", 0, 0x80612340, 0, 0, 0},
    };
    for (const Case& test : cases) {
        arrange();
        ready();
        // Must name the full address with the top bit set, the form in which the script reaches
        // the second channel.
        allow_on_channel_b(0x80612350);
        at(5, player::controller) = test.controller;
        at(5, player::event_flags) = 0x80;
        at(5, player::pending_script) = test.script;
        tick_player(5);
        EXPECT_EQ(script_a(5), test.on_a) << test.name;
        EXPECT_EQ(script_b(5), test.on_b) << test.name;
        EXPECT_EQ(word(rdram, pending_script_flags), test.flags) << test.name;
    }
}

// The first half asks for a scramble and a queued script during a special move and expects
// neither. The second repeats the scramble condition without the move, which shows that the move
// was what held it back.
TEST_F(FrameRoutine, NoSteeringInASpecialMove) {
    at(5, player::anim_flags) = 0x2;
    at(5, player::b54) = none;
    at(5, player::event_flags) = 0x80;
    tick_player(5);
    EXPECT_EQ(script_a(5), 0u) << "no scramble and no queued script";
    EXPECT_EQ(word(rdram, team_count_a), 0u);

    arrange();
    ready();
    at(5, player::b54) = none;
    tick_player(5);
    EXPECT_EQ(script_a(5), scramble_script);
    // The scramble also adds one to this count, which stayed at zero during the special move.
    EXPECT_EQ(word(rdram, team_count_a), 1u);
}

} // namespace
