// The quarterback after the snap on crafted console RAM, run from the
// scheduler's side of a headless dispatcher run: taking the snap and its
// variants, a forced end, stepping out of bounds, scrambles and bursts, the
// pass to the computer's or the human's receiver, the throwing move by
// distance and turn, the quick release and the kind of pass.
#include "control_console.hpp"
#include "menu_scene.hpp"

#include <main_segment/names.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::byte;
using dideve::memory::single;
using dideve::memory::word;
using match_test::ControlConsole;

// Slots run seven to a team with the passer fourth, so he is slot 3 for team 0 and 7 + 3 = 10 for
// team 1, as the pitch test works out.
constexpr uint32_t qb = 3;
// All ones, the word form of -1. It stands for an empty value in several fields: no ball carrier,
// no human controller, no pass target.
constexpr uint32_t none = 0xFFFFFFFF;
constexpr uint32_t pass_cooldown_word = 0x802EA52C;
// The word 4 bytes in holds the play's flags. The snap cases below use 0x2 for a kneel, 0x4 for a
// hand-off, 0x8 for a plain snap and 0x10 to send the last player running.
constexpr uint32_t offence_record = 0x80610000;

using match_test::called;

class Quarterback : public ControlConsole {
protected:
    // The first use in each test is ready to go. A loop over cases must call arrange() and then
    // ready() again, because ready() writes only the words it names and leaves others, such as
    // play_flags, as the last case set them.
    Quarterback() { ready(); }
    // The quarterback of team 0 at x -10 (yard 48), facing along +x, with
    // the ball after the snap; a human on controller 0 with a centred
    // stick that moved last tick; the field's bounds as the game's data.
    void ready() {
        at(qb, player::mode) = 5;
        at(qb, player::controller) = 0;
        at(qb, player::facing) = 0x100;
        at(qb, player::stick_zone_prev) = 10;
        give_ball(qb);
        // The snapped ball reaches his hands; no pass button is held.
        single(rdram, ball + ball_field::pos_x) = -10.0f;
        // Height 1 lies inside his reach, which TakingTheSnap shows to run from his feet at 0 up
        // to, but not including, 18 with this lift of 6.
        single(rdram, ball + ball_field::pos_y) = 1.0f;
        real_at(qb, player::draw_lift) = 6.0f;
        word(rdram, forced_pass) = none;
        word(rdram, forced_pass_on) = 0;
        // Left-over flags would change the tick: 0x4 here, for one, stops steering, scrambling and
        // the cooldown.
        word(rdram, offence_record + 4) = 0;
        for (uint32_t script : {0x8026A915u, 0x8026A95Eu})
            allow_on_channel_b(script);
        plant_field();
    }
    // One tick of the passer, and a dispatcher pass for the processes he
    // started.
    void run_once(uint32_t passer = qb) {
        console.run([&](main_test::Scheduler& scheduler) {
            scheduler.call(ovl_a_func_802F1574, {record(passer)});
            menu_test::frames(scheduler, 1);
        });
    }
    // A CPU quarterback throwing to slot 5, `yards` away at x, with the
    // receiver's bearing `turn` from his facing.
    void throw_to(float yards, float x, uint32_t turn, uint32_t side = 0) {
        at(qb, player::controller) = none;
        at(qb, player::cpu_pass_target) = 5;
        // 0x20 is the request to throw; the human's pass tests set the same bit.
        at(qb, player::event_flags) = 0x20;
        // The low bit picks the mirrored script of a pair: a short throw plays 0x8026A915 with
        // side 0 and 0x8026A95E with side 1. This assigns the whole word, so further draw flags
        // must be added after throw_to().
        at(qb, player::draw_flags) = 0x2 | side;
        real_at(5, player::pos_x) = x;
        // Angles count 0x400 to a full turn, so the way back is 0x200 further on. With turn 0x20
        // the receiver bears 0x120 from the passer, and the passer 0x320 from the receiver.
        // Distance is given apart from x, so a case can vary how far and how far upfield
        // separately.
        apart(qb, 5, yards, 0x100 + turn, 0x300 + turn);
    }
};

TEST_F(Quarterback, TakingTheSnap) {
    struct Case {
        const char* name;
        float dx;
        float y;
        bool taken;
    };
    // He stands at y 0 with a lift of 6: his hands reach up to y 18.
    const Case cases[] = {
        {"in his hands", 0.0f, 5.0f, true},     {"just within reach", 7.9f, 0.0f, true},
        {"out of reach", 8.0f, 0.0f, false},    {"at his feet", 0.0f, 0.0f, true},
        {"below his feet", 0.0f, -0.1f, false}, {"just below the top", 0.0f, 17.9f, true},
        {"at the top", 0.0f, 18.0f, false},
    };
    for (const Case& test : cases) {
        arrange();
        ready();
        // ready() has put the ball in his hands, so it must be taken away again before there is a
        // snap to catch.
        give_ball(none);
        // 0x8000 marks a snap on its way: the snap routine sets it and the catch clears it, so it
        // must survive every case where the ball is missed.
        word(rdram, play_flags) = 0x8000;
        real_at(qb, player::draw_lift) = 6.0f;
        // He stands at x -10, so dx is the gap between him and the ball. The limit is below 8: 7.9
        // is caught, 8.0 is not.
        single(rdram, ball + ball_field::pos_x) = -10.0f + test.dx;
        // The lower bound counts as caught and the upper does not: 0.0 is taken and -0.1 missed,
        // 17.9 taken and 18.0 missed.
        single(rdram, ball + ball_field::pos_y) = test.y;
        run_once();
        EXPECT_EQ(word(rdram, ball_carrier), test.taken ? qb : none) << test.name;
        EXPECT_EQ(word(rdram, play_flags), test.taken ? 0u : 0x8000u) << test.name;
        EXPECT_EQ(called("hot team " + std::to_string(record(qb))), test.taken) << test.name;
    }
}

TEST_F(Quarterback, TheSnapsVariants) {
    struct Case {
        const char* name;
        // Written to the flags word of the play record. Only the kneel moves him on to mode 7; a
        // hand-off plays its script but leaves him in mode 5.
        uint32_t record_flags;
        uint32_t script;
        uint32_t mode;
        // Whether the tick runs on to the "hot team" call after the snap. The kneel and the
        // hand-off end it before that point.
        bool goes_on;
    };
    const Case cases[] = {
        {"kneel", 0x2, 0x8026AE72, 7, false},
        {"hand-off", 0x4, 0x8026A5F7, 5, false},
        {"the last player runs", 0x10, 0, 5, true},
        {"a plain snap", 0x8, 0, 5, true},
    };
    for (const Case& test : cases) {
        arrange();
        ready();
        // Slot 6 is the last of team 0. It starts in mode 3 so that the change to 7, expected for
        // flag 0x10 alone, can be seen.
        at(6, player::mode) = 3;
        word(rdram, play_flags) = 0x8000;
        word(rdram, offence_record + 4) = test.record_flags;
        run_once();
        // The ball was his from ready() already, so this shows that no variant takes it off him
        // within the tick, not even the hand-off.
        EXPECT_EQ(word(rdram, ball_carrier), qb) << test.name;
        EXPECT_EQ(script_a(qb), test.script) << test.name;
        EXPECT_EQ(at(qb, player::mode), test.mode) << test.name;
        EXPECT_EQ(at(6, player::mode), test.record_flags == 0x10 ? 7u : 3u) << test.name;
        EXPECT_EQ(called("hot team " + std::to_string(record(qb))), test.goes_on) << test.name;
    }

    // Someone holds the ball and the play record has no flags: there is no
    // snap to take.
    arrange();
    ready();
    give_ball(1);
    word(rdram, play_flags) = 0x8000;
    run_once();
    EXPECT_EQ(word(rdram, ball_carrier), 1u);
    EXPECT_EQ(word(rdram, play_flags), 0x8000u);
}

TEST_F(Quarterback, ASettledStickStopsHimAtTheSnap) {
    give_ball(none);
    word(rdram, play_flags) = 0x8000;
    // ready() leaves 10 here, a stick that was pushed last tick. With the centred zone instead,
    // catching the snap puts him into a special move, which is bit 0x2 of anim_flags.
    at(qb, player::stick_zone_prev) = zone_centred;
    run_once();
    // The flag goes up during the tick, so one steering call is still noted. When it is set before
    // the tick, as in the no-steering test below, there is none.
    EXPECT_EQ(at(qb, player::anim_flags) & 0x2, 0x2u);
    EXPECT_TRUE(called("steered " + std::to_string(record(qb))));
    // The special move keeps him from being steered again this tick.
    EXPECT_EQ(std::count(match_test::fakes().calls.begin(), match_test::fakes().calls.end(),
                         "steered " + std::to_string(record(qb))),
              1);
}

TEST_F(Quarterback, AForcedEnd) {
    struct Case {
        const char* name;
        uint32_t holder;
        uint32_t anim_flags;
        uint32_t script;
    };
    const Case cases[] = {
        {"holding the ball", qb, 0, 0x8026D0FB},
        {"after a throw", none, 0, 0x8026D085},
        {"in a special move", qb, 0x2, 0},
    };
    for (const Case& test : cases) {
        arrange();
        ready();
        give_ball(test.holder);
        at(qb, player::anim_flags) = test.anim_flags;
        // 0x4000 asks for the play to end. The script depends on whether he still has the ball,
        // and a special move keeps its own animation, but mode 7 and the mark's pulse follow in
        // all three cases.
        word(rdram, play_flags) = 0x4000;
        run_once();
        EXPECT_EQ(script_a(qb), test.script) << test.name;
        EXPECT_EQ(at(qb, player::mode), 7u) << test.name;
        EXPECT_EQ(word(rdram, scrimmage_mark_pulse), 0x40u) << test.name;
        // The first number is the slot that blinks, here his own 3; the pass tests expect the
        // receiver's slot in that place.
        EXPECT_TRUE(called("blink 3 4 3")) << test.name;
        EXPECT_FALSE(called("hot team " + std::to_string(record(qb)))) << test.name;
    }

    // Only while the ball is live.
    arrange();
    ready();
    word(rdram, play_flags) = 0x4000;
    // The same request is ignored once the play is over: he stays in mode 5, where a live ball
    // would have put him in 7.
    word(rdram, play_state) = phase_over;
    run_once();
    EXPECT_EQ(at(qb, player::mode), 5u);
}

TEST_F(Quarterback, TheHolderOutOfBounds) {
    struct Case {
        const char* name;
        uint32_t holder;
        float x;
        // The side line falls between 179 and 181, and the far side counts too, as -190 shows.
        float z;
        uint32_t flags;
        uint32_t phase;
        uint32_t column;
    };
    const Case cases[] = {
        {"over the side line", qb, -10.0f, 181.0f, 0, phase_over, column_out_of_bounds},
        {"over the side line early", qb, -10.0f, 181.0f, 0x2000, phase_over, column_out_of_bounds_early},
        {"out behind his own goal", qb, -471.0f, 0.0f, 0, phase_over, column_behind_own_end},
        {"a team-mate holding it out", 1, -10.0f, -190.0f, 0, phase_over, column_out_of_bounds},
        {"in bounds", qb, -10.0f, 179.0f, 0, phase_live, 0x77},
        {"nobody holds the ball", none, -10.0f, 181.0f, 0, phase_live, 0x77},
    };
    for (const Case& test : cases) {
        arrange();
        ready();
        give_ball(test.holder);
        // With nobody holding the ball the passer himself is put outside at z 181. The play must
        // stay live, since the carrier's position counts and not the passer's.
        const uint32_t holder = test.holder == none ? qb : test.holder;
        real_at(holder, player::pos_x) = test.x;
        real_at(holder, player::pos_z) = test.z;
        word(rdram, play_flags) = test.flags;
        // 0x77 is a marker: if it is still there afterwards, no result was written.
        word(rdram, play_result_column) = 0x77;
        run_once();
        EXPECT_EQ(word(rdram, play_state), test.phase) << test.name;
        EXPECT_EQ(word(rdram, play_result_column), test.column) << test.name;
        if (test.phase == phase_over) {
            // The spot is taken from the carrier. With the team-mate in slot 1 that is his z of
            // -190, although the tick was run for the passer.
            EXPECT_EQ(single(rdram, ball_spot_x), test.x) << test.name;
            EXPECT_EQ(single(rdram, dead_ball_z), test.z) << test.name;
        }
    }
}

TEST_F(Quarterback, ScramblesAndBursts) {
    struct Case {
        const char* name;
        // The empty value alone starts a scramble, with no button needed. The other rows set 0 to
        // rule that out, so their script comes from the event bits: 0x80 scramble, 0x10 burst.
        uint32_t b54;
        uint32_t events;
        uint32_t ctl;
        // A turbo burst needs the 0x40 control flag and more than 2.0 on the meter: 2.1 plays
        // 0x8026D478, while exactly 2.0 falls back to the plain burst, 0x8026D514.
        float turbo;
        uint32_t pose;
        uint32_t script;
        // Each count belongs to one kind of run: count_a goes up with a scramble, count_b with a
        // turbo burst, and a plain burst adds to neither.
        uint32_t count_a;
        uint32_t count_b;
    };
    const Case cases[] = {
        {"off his route", none, 0, 0, 0.0f, 0, 0x8026D8EF, 1, 0},
        {"scramble button", 0, 0x80, 0, 0.0f, 0, 0x8026D8EF, 1, 0},
        {"scramble while busy", none, 0, 0, 0.0f, 0x2, 0, 0, 0},
        {"burst", 0, 0x10, 0, 0.0f, 0, 0x8026D514, 0, 0},
        {"turbo burst", 0, 0x10, 0x40, 2.1f, 0, 0x8026D478, 0, 1},
        {"turbo burst without turbo left", 0, 0x10, 0x40, 2.0f, 0, 0x8026D514, 0, 0},
    };
    for (const Case& test : cases) {
        arrange();
        ready();
        at(qb, player::b54) = test.b54;
        at(qb, player::event_flags) = test.events;
        at(qb, player::ctl_flags) = test.ctl;
        at(qb, player::pose_flags) = test.pose;
        single(rdram, turbo_meter_at(0)) = test.turbo;
        steer(qb, 0x40, 10);
        // With no camera yaw the stick's angle is the angle on the field, so 0x40 on the stick
        // must come out as facing 0x40.
        single(rdram, camera_yaw) = 0.0f;
        run_once();
        EXPECT_EQ(script_a(qb), test.script) << test.name;
        EXPECT_EQ(word(rdram, team_count_a), test.count_a) << test.name;
        EXPECT_EQ(word(rdram, team_count_b), test.count_b) << test.name;
        EXPECT_TRUE(called("steered " + std::to_string(record(qb)))) << test.name;
        if ((test.events & 0x10) != 0) {
            EXPECT_EQ(at(qb, player::facing), 0x40u) << test.name << ": turned to the stick";
            EXPECT_EQ(at(qb, player::facing_target), 0x40u) << test.name;
        }
    }
}

TEST_F(Quarterback, NoSteeringInASpecialMoveOrForAPlayThatKeepsHim) {
    // Round 0 blocks him by a special move, round 1 by the hand-off flag in the play record.
    for (uint32_t blocked : {0u, 1u}) {
        arrange();
        ready();
        if (blocked == 0)
            at(qb, player::anim_flags) = 0x2;
        else
            word(rdram, offence_record + 4) = 0x4;
        // This value would start a scramble on a free tick, so a script of 0 proves that the block
        // held.
        at(qb, player::b54) = none;
        word(rdram, pass_cooldown_word) = 5;
        run_once();
        EXPECT_FALSE(called("steered " + std::to_string(record(qb))));
        EXPECT_EQ(script_a(qb), 0u) << "no scramble";
        EXPECT_EQ(word(rdram, pass_cooldown_word), 5u) << "the cooldown waits";
    }
}

TEST_F(Quarterback, TheCooldownCountsDown) {
    // Each row is the count before, the ticks in the step, and the count after. In the second, 1
    // less 2 stops at 0; wrapping round would leave 0xFFFFFFFF and lock the pass for good.
    const uint32_t cases[][3] = {{5, 1, 4}, {1, 2, 0}, {0, 1, 0}};
    for (const auto& [before, step, after] : cases) {
        arrange();
        ready();
        word(rdram, pass_cooldown_word) = before;
        word(rdram, frame_step) = step;
        run_once();
        EXPECT_EQ(word(rdram, pass_cooldown_word), after) << before;
    }
}

TEST_F(Quarterback, WhoTheBallIsThrownTo) {
    // Receivers 4 and 5 ahead, 4 on the left; the human's stick up-left.
    real_at(4, player::pos_x) = 0.0f;
    real_at(4, player::pos_z) = -5.0f;
    real_at(5, player::pos_x) = 0.0f;
    real_at(5, player::pos_z) = 5.0f;
    at(6, player::mode) = 3;
    word(rdram, main_segment::raw_switch_bytes) = 0;
    at(qb, player::event_flags) = 0x20;
    run_once();
    EXPECT_EQ(at(qb, player::target_index), 4u);
    EXPECT_TRUE(called("pass target " + std::to_string(record(qb)) + " 4"));
    EXPECT_TRUE(called("blink 4 4 3"));
    EXPECT_TRUE(called("pass window 3"));
    EXPECT_EQ(at(qb, player::draw_flags) & 0x80000, 0x80000u);

    // The product's receiver buttons may throw elsewhere.
    arrange();
    ready();
    at(qb, player::event_flags) = 0x20;
    match_test::control_fakes().pass_target = 6;
    run_once();
    EXPECT_EQ(at(qb, player::target_index), 6u);
    EXPECT_TRUE(called("blink 6 4 3"));

    // The computer's passer throws to the receiver it chose, unasked.
    arrange();
    ready();
    // No 0x20 request is set from here on. The target comes from cpu_pass_target, and neither the
    // receiver hook nor the blink is used, though the pass window still opens.
    at(qb, player::controller) = none;
    at(qb, player::cpu_pass_target) = 5;
    word(rdram, forced_pass) = 2;
    run_once();
    EXPECT_EQ(at(qb, player::target_index), 5u);
    EXPECT_FALSE(called("pass target " + std::to_string(record(qb)) + " 5"));
    EXPECT_FALSE(called("blink 5 4 3"));
    EXPECT_TRUE(called("pass window 3"));
}

TEST_F(Quarterback, APassWithoutAReceiverThrowsNothing) {
    at(qb, player::event_flags) = 0x20;
    // An old target is planted so that the empty value expected below can only come from this
    // tick.
    at(qb, player::target_index) = 5;
    match_test::control_fakes().pass_target = -1;
    word(rdram, ball_flags) = 0x4;
    // Used as an index, -1 points one record before slot 0. The last word of that space is kept
    // here, to show that the missing receiver was not written to as if he were a player.
    const uint32_t before = word(rdram, player_at(0) - 4);
    run_once();
    EXPECT_EQ(at(qb, player::target_index), none);
    EXPECT_EQ(at(qb, player::draw_flags) & 0x80000, 0x80000u) << "the pass is marked";
    EXPECT_TRUE(called("pass window 3"));
    EXPECT_EQ(std::count_if(match_test::fakes().calls.begin(), match_test::fakes().calls.end(),
                            [](const std::string& call) { return call.rfind("blink", 0) == 0; }),
              0)
        << "nobody to blink";
    EXPECT_EQ(word(rdram, player_at(0) - 4), before) << "nothing written before the first player";
    EXPECT_EQ(script_a(qb), 0u);
    EXPECT_EQ(word(rdram, ball_flags), 0x4u) << "no pass kind without a throw";
}

TEST_F(Quarterback, NoPassWhileHeMayNotThrow) {
    struct Case {
        const char* name;
        uint32_t cooldown;
        uint32_t holder;
        uint32_t pose;
    };
    const Case cases[] = {{"cooldown", 3, qb, 0}, {"not the holder", 0, 1, 0}, {"busy", 0, qb, 0x2}};
    for (const Case& test : cases) {
        arrange();
        ready();
        at(qb, player::event_flags) = 0x20;
        // 9 is a marker no case here would choose; finding it afterwards means the target was
        // never picked.
        at(qb, player::target_index) = 9;
        // Rows with cooldown 0 start at 1 and have run out by the time the pass is considered, so
        // only the holder or the pose can be what stops the throw. The first row goes from 4 to 3
        // and is still blocked.
        word(rdram, pass_cooldown_word) = test.cooldown + 1; // counted down once first
        give_ball(test.holder);
        at(qb, player::pose_flags) = test.pose;
        run_once();
        EXPECT_EQ(at(qb, player::target_index), 9u) << test.name;
        EXPECT_FALSE(called("pass window 3")) << test.name;
    }
}

TEST_F(Quarterback, TheThrowingMove) {
    struct Case {
        const char* name;
        float yards;
        float x;
        uint32_t turn;
        uint32_t side;
        // A throw under 15 yards, ahead and turned by at most 0x140 plays on channel B; the others
        // here use channel A, with a second pair of scripts from 35 yards up.
        uint32_t script_a;
        uint32_t script_b;
        // The rate is a quarter of the turn, rounded down: 0x20 gives 0x8, and both 0x140 and
        // 0x141 give 0x50.
        uint32_t turn_rate;
        uint32_t turn_rate2;
    };
    // The passer stands at yard 48; x -20 is yard 47 (behind), x 0 is 50.
    const Case cases[] = {
        {"short ahead, small turn", 14.9f, 0.0f, 0x140, 0, 0, 0x8026A915, 0, 0x50},
        {"short ahead, small turn, other side", 5.0f, 0.0f, 0x10, 1, 0, 0x8026A95E, 0, 0x4},
        {"short ahead, wide turn", 14.9f, 0.0f, 0x141, 0, 0x8026A9B1, 0, 0x50, 0},
        {"fifteen yards", 15.0f, 0.0f, 0x20, 0, 0x8026A9B1, 0, 0x8, 0},
        {"fifteen yards, other side", 15.0f, 0.0f, 0x20, 1, 0x8026A9E5, 0, 0x8, 0},
        {"just short of thirty-five", 34.9f, 0.0f, 0x20, 0, 0x8026A9B1, 0, 0x8, 0},
        {"thirty-five yards", 35.0f, 0.0f, 0x20, 0, 0x8026AA23, 0, 0x8, 0},
        {"thirty-five yards, other side", 35.0f, 0.0f, 0x20, 1, 0x8026AA5C, 0, 0x8, 0},
        {"seven yards behind", 7.0f, -20.0f, 0x20, 0, 0x8026A9B1, 0, 0x8, 0},
    };
    for (const Case& test : cases) {
        arrange();
        ready();
        throw_to(test.yards, test.x, test.turn, test.side);
        run_once();
        SCOPED_TRACE(test.name);
        EXPECT_EQ(script_a(qb), test.script_a);
        EXPECT_EQ(script_b(qb), test.script_b);
        const uint32_t bearing = 0x100 + test.turn;
        // A channel B throw turns only the second facing, with its own rate. A channel A throw
        // turns the first.
        if (test.script_b != 0) {
            EXPECT_EQ(at(qb, player::facing2_target), bearing);
            EXPECT_EQ(at(qb, player::turn_rate2), test.turn_rate2);
        } else {
            EXPECT_EQ(at(qb, player::facing_target), bearing);
            EXPECT_EQ(at(qb, player::turn_rate), test.turn_rate);
        }
    }
}

TEST_F(Quarterback, APitchBackToANearReceiver) {
    struct Case {
        const char* name;
        uint32_t team;
        float z;
        uint32_t script;
    };
    // The receiver stands behind, straight back along the field or a little
    // to one side; the pitch goes to the side he will be on.
    const Case cases[] = {
        {"team 0, straight back", 0, 0.0f, 0x8026AC11},
        {"team 0, below", 0, -3.0f, 0x8026ABDB},
        {"team 1, straight back", 1, 0.0f, 0x8026ABDB},
        {"team 1, below", 1, -3.0f, 0x8026AC11},
    };
    for (const Case& test : cases) {
        arrange();
        ready();
        const uint32_t passer = 7 * test.team + 3;
        const uint32_t mate = passer + 2;
        // Team 1 is mirrored: its passer is at x 10 and the receiver at 20. That is behind by the
        // team's direction, yet straight ahead of the facing along +x.
        const float sign = test.team == 0 ? 1.0f : -1.0f;
        word(rdram, offense_team) = test.team;
        give_ball(passer);
        at(passer, player::mode) = 5;
        at(passer, player::controller) = none;
        at(passer, player::cpu_pass_target) = mate;
        at(passer, player::event_flags) = 0x20;
        at(passer, player::facing) = 0x100;
        real_at(passer, player::pos_x) = sign * -10.0f;
        real_at(mate, player::pos_x) = sign * -20.0f;
        real_at(mate, player::pos_z) = test.z;
        // 6.9 is just under the limit: at 7.0 yards behind, the throwing test above still expects
        // an ordinary throw.
        apart(passer, mate, 6.9f, 0x123, 0x323);
        run_once(passer);
        SCOPED_TRACE(test.name);
        EXPECT_EQ(script_a(passer), test.script);
        EXPECT_EQ(at(passer, player::facing2_target), 0x123u);
        // The rate is again a quarter of the angle, 0x200 / 4 = 0x80. It comes from the positions,
        // not from the planted bearing 0x123, which would give 0x8.
        if (test.z == 0.0f) {
            // Straight back along x: the pitch's angle is a half turn from
            // the facing along +x for team 0, none for team 1.
            EXPECT_EQ(at(passer, player::turn_rate2), test.team == 0 ? 0x80u : 0u);
        }
    }
}

TEST_F(Quarterback, TheKindOfPass) {
    struct Case {
        const char* name;
        float x;
        uint32_t turbo;
        // Bit 0x1 is there to show that other flags are kept. Only 0x4 changes: it is set for a
        // receiver behind the line or in turbo, and otherwise cleared.
        uint32_t before;
        uint32_t after;
    };
    // The line of scrimmage is yard 50; x 0 is yard 49 (the game's factor
    // is a hair short of a yard in 7.8 units), x 2 is yard 50.
    const Case cases[] = {
        {"to a receiver behind the line", 0.0f, 0, 0x1, 0x5},
        {"to a receiver at the line", 2.0f, 0, 0x5, 0x1},
        {"in turbo", 2.0f, 0x8, 0x0, 0x4},
    };
    for (const Case& test : cases) {
        arrange();
        ready();
        throw_to(20.0f, test.x, 0x20);
        // Added with |= after throw_to(), which assigns the whole word and would wipe an earlier
        // turbo bit.
        at(qb, player::draw_flags) |= test.turbo;
        word(rdram, ball_flags) = test.before;
        run_once();
        EXPECT_EQ(word(rdram, ball_flags), test.after) << test.name;
    }
}

TEST_F(Quarterback, TheQuickRelease) {
    struct Case {
        const char* name;
        uint32_t move;
        bool receiver;
        bool thrown;
    };
    const Case cases[] = {
        {"move 0x37", 0x37, true, true},
        {"move 0x45", 0x45, true, true},
        {"move 0xC9", 0xC9, true, true},
        {"another move", 0x36, true, false},
        {"nobody to throw to", 0x37, false, false},
    };
    for (const Case& test : cases) {
        arrange();
        ready();
        // A special move normally shuts out steering and the pass; only the moves listed as thrown
        // let the ball go from within it.
        at(qb, player::anim_flags) = 0x2;
        at(qb, player::anim_move) = test.move;
        at(qb, player::event_flags) = 0x20;
        at(qb, player::target_index) = 4;
        // Mode 7 marks a player who can be thrown to, so slot 5 is the sole choice, or there is
        // none at all.
        for (uint32_t slot : {4u, 5u, 6u})
            at(slot, player::mode) = test.receiver && slot == 5 ? 7 : 3;
        // The old target 4 is behind the line and the new target 5 is on it, so the pass kind
        // tells which of them was used.
        real_at(4, player::pos_x) = -5.0f; // behind the line
        real_at(5, player::pos_x) = 2.0f;
        apart(qb, 5, 10.0f, 0x150, 0x350);
        word(rdram, ball_flags) = 0x4;
        run_once();
        SCOPED_TRACE(test.name);
        EXPECT_EQ(script_b(qb), test.thrown ? 0x8026A915u : 0u);
        EXPECT_EQ(called("pass window 3"), test.thrown);
        EXPECT_FALSE(called("steered " + std::to_string(record(qb))));
        if (test.thrown) {
            EXPECT_EQ(at(qb, player::target_index), 5u);
            EXPECT_EQ(at(qb, player::facing_target), 0x150u);
            EXPECT_EQ(at(qb, player::facing2_target), 0x150u);
            EXPECT_EQ(at(qb, player::draw_flags) & 0x80000, 0x80000u);
        }
        // The kind of pass follows in every case: the earlier target (4,
        // behind the line) for another move, none at all without a
        // receiver.
        const uint32_t kind = test.move == 0x36 ? 0x4 : 0x0;
        EXPECT_EQ(word(rdram, ball_flags), kind);
        // Another move leaves the old target 4 alone. A quick release that finds nobody clears it.
        EXPECT_EQ(at(qb, player::target_index), test.thrown ? 5u : (test.receiver ? 4u : none));
    }
}

} // namespace
