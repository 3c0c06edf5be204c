// The field's leaf tests and the turning step on crafted console RAM, with
// the overlay's bounds planted as its data would give them.
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <game_code.hpp>

#include <velmor_test/console_ram.hpp>
#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

namespace {

using namespace ovl_a;
using dideve::memory::single;
using dideve::memory::word;

// Places a record on the field, calls one of the game's geometry routines with its address, and
// checks the result. In these records x runs along the field and z across it, with the goal lines
// at x -390 and +390, so a yard is 7.8 units. The fixture plants the limits the routines compare
// with before each test, place() writes position and team, and call() runs the routine and keeps
// its registers. Rules that depend on possession, flags or the ball carrier read them from shared
// words in RAM, which a test must set before the call.
constexpr uint32_t record = 0x80500000;
constexpr uint32_t other = 0x80500100;

class FieldTests : public testing::Test {
protected:
    // The limits are stored as doubles, two words each, and the same number recurs at several
    // addresses, so changing one limit may mean changing more than one entry.
    void SetUp() override {
        // In bounds within 180 across and 470 along; the end zones from 390
        // to 470 within 180; the scoring zone within 170 across; the line to
        // gain within 180 and 390; out of bounds at 180 and 390, behind the
        // end line beyond 470.
        const std::pair<uint32_t, double> bounds[] = {
            {0x80337570, 180.0}, {0x80337578, 470.0}, {0x80337580, 180.0}, {0x80337588, 470.0},
            {0x80337590, 390.0}, {0x80337598, 170.0}, {0x803375A0, 180.0}, {0x803375A8, 390.0},
            {0x803375B0, 180.0}, {0x803375B8, 390.0}, {0x803375C0, 470.0},
        };
        for (const auto& [address, bound] : bounds)
            game_code::write_double(rdram, address, bound);
    }

    // The height comes last and defaults to 0, since only the distance test uses it; note that z
    // precedes team and y in the argument order.
    void place(uint32_t at, float x, float z, uint32_t team = 0, float y = 0.0f) {
        single(rdram, at + player::pos_x) = x;
        single(rdram, at + player::pos_y) = y;
        single(rdram, at + player::pos_z) = z;
        word(rdram, at + player::team) = team;
    }
    // The second argument is passed on every call, although only some routines have a use for it.
    // The context is a member so that a test can still read a float result from f0 afterwards.
    uint32_t call(dideve_func_t* function, uint32_t a0) {
        ctx = velmor_test::make_call_context({a0, other});
        function(rdram, &ctx);
        return static_cast<uint32_t>(ctx.r2);
    }

    // The RAM must be declared before the pointer, because members are initialised in order of
    // declaration and rdram is taken from ram.
    velmor_test::ConsoleRam ram;
    uint8_t* rdram = ram.rdram();
    dideve_context ctx{};
};

// The limits themselves count as in bounds, yet x 390 exactly is not in an end zone. Signs follow
// the record's team: x -400 is team 0's own end zone (-1) and x 400 the other one (1), reversed
// for team 1. The out-of-bounds routine gives 0 inside, -1 across a sideline, 1 behind the team's
// own end line and 2 behind the other.
TEST_F(FieldTests, InBoundsAndEndZoneAndSideTests) {
    struct Case {
        const char* name;
        dideve_func_t* test;
        float x;
        float z;
        uint32_t team;
        int32_t expected;
    };
    const Case cases[] = {
        {"in bounds at the bounds", ovl_a_func_802FA884, -470.0f, 180.0f, 0, 1},
        {"out across", ovl_a_func_802FA884, 0.0f, 180.5f, 0, 0},
        {"out along", ovl_a_func_802FA884, 470.5f, 0.0f, 0, 0},
        {"in the field of play: no end zone", ovl_a_func_802FA8E4, 390.0f, 0.0f, 0, 0},
        {"team 0 in its own end zone", ovl_a_func_802FA8E4, -400.0f, 0.0f, 0, -1},
        {"team 0 in the other end zone", ovl_a_func_802FA8E4, 400.0f, 0.0f, 0, 1},
        {"team 1 in its own end zone", ovl_a_func_802FA8E4, 400.0f, 0.0f, 1, -1},
        {"beyond the end line: no end zone", ovl_a_func_802FA8E4, 471.0f, 0.0f, 0, 0},
        {"inside the field", ovl_a_func_802FACF4, 100.0f, 100.0f, 0, 0},
        {"out across, between the goal lines", ovl_a_func_802FACF4, 100.0f, 200.0f, 0, -1},
        {"out across in an end zone", ovl_a_func_802FACF4, 400.0f, 200.0f, 0, -1},
        {"behind the own end line", ovl_a_func_802FACF4, -480.0f, 0.0f, 0, 1},
        {"behind the other end line", ovl_a_func_802FACF4, 480.0f, 0.0f, 0, 2},
        {"team 1 behind its own end line", ovl_a_func_802FACF4, 480.0f, 0.0f, 1, 1},
    };
    for (const Case& test : cases) {
        place(record, test.x, test.z, test.team);
        EXPECT_EQ(static_cast<int32_t>(call(test.test, record)), test.expected) << test.name;
    }
}

// Distance is measured from -390 when team 0 has the ball and from +390 when team 1 has it; the
// record's own team stays 0 throughout. The points at 4.5 and 5.5 yards sit in the middle of a
// yard, so rounding can't move them over the limit: 4.5 counts as 4 and is near, 5.5 counts as 5
// and is not.
TEST_F(FieldTests, YardLinesCountFromTheGoalLineOfTheTeamWithTheBall) {
    struct Case {
        const char* name;
        float x;
        uint32_t possession;
        uint32_t near_goal; // yard line below 5
    };
    const Case cases[] = {
        {"team 0's goal line is its 0", -390.0f, 0, 1},        {"inside team 0's end zone still 0", -395.0f, 0, 1},
        {"team 0's goal line is team 1's 100", -390.0f, 1, 0}, {"team 0's 4", -390.0f + 4.5f * 7.8f, 0, 1},
        {"team 0's 5", -390.0f + 5.5f * 7.8f, 0, 0},           {"team 1's 4", 390.0f - 4.5f * 7.8f, 1, 1},
    };
    for (const Case& test : cases) {
        word(rdram, offense_team) = test.possession;
        place(record, test.x, 0.0f);
        EXPECT_EQ(call(ovl_a_func_802FAC50, record), test.near_goal) << test.name;
    }
}

// Whole yards are compared, and equality is enough: 45.5 yards count as 45 and reach a line at 45.
// At x -50 the distance is 340 / 7.8 = 43.6 yards, which falls short. The last case repeats the
// first with the flag set, so only the change of possession can turn its answer to 0.
TEST_F(FieldTests, LineToGainIsReachedOnlyBeforeGoalToGoAndWithoutATurnover) {
    struct Case {
        const char* name;
        float x;
        uint32_t to_gain;
        uint32_t flags;
        uint32_t expected;
    };
    // x 0 is the 50 for team 0 (a hair short of it: the 49).
    const Case cases[] = {
        {"past the line", 0.0f, 45, 0, 1},
        {"short of it", -50.0f, 45, 0, 0},
        {"on it", -390.0f + 45.5f * 7.8f, 45, 0, 1},
        {"goal to go", 380.0f, 100, 0, 0},
        {"possession changed in the play", 0.0f, 45, flag_possession_changed, 0},
    };
    for (const Case& test : cases) {
        word(rdram, offense_team) = 0;
        word(rdram, first_down_yard) = test.to_gain;
        word(rdram, play_flags) = test.flags;
        place(record, test.x, 0.0f);
        EXPECT_EQ(call(ovl_a_func_802FAB28, record), test.expected) << test.name;
    }
}

TEST_F(FieldTests, ScoringZoneTakesItsEdgesAndTheBallOrItsHolder) {
    struct Case {
        const char* name;
        float x;
        uint32_t possession;
        uint32_t expected;
    };
    // The zone begins one yard past the goal line, 390 + 7.8 = 397.8, and ends at ten, 390 + 78 =
    // 468, with both edges included. For team 1 it is mirrored to negative x.
    const Case zone[] = {
        {"397.8 is in", 397.8f, 0, 1},
        {"468.0 is in", 468.0f, 0, 1},
        {"397.7 is out", 397.7f, 0, 0},
        {"468.1 is out", 468.1f, 0, 0},
        {"team 1 scores at -400", -400.0f, 1, 1},
    };
    for (const Case& test : zone) {
        word(rdram, offense_team) = test.possession;
        place(record, test.x, 0.0f);
        EXPECT_EQ(call(ovl_a_func_802FAA90, record), test.expected) << test.name;
    }

    // The last case left team 1 in possession, whose zone is at negative x; without this reset the
    // holder at 420 would be at the wrong end.
    word(rdram, offense_team) = 0;
    word(rdram, play_state) = phase_live;
    word(rdram, frame_counter) = 100;
    word(rdram, 0x80364D30) = 90; // the snap, 10 ticks ago
    word(rdram, ball_carrier) = 2;
    place(ball, 0.0f, 0.0f);
    place(player_at(2), 420.0f, 0.0f);
    EXPECT_EQ(call(ovl_a_func_802FA9BC, 0), 0u) << "too early after the snap";
    EXPECT_EQ(call(ovl_a_func_802FA9BC, 2), 1u) << "the holder in the zone, any time";
    // The flag stays set for the remaining calls. It turns the answer for argument 2 to 0 but not
    // that for argument 3, so the final 0 comes from the missing holder alone.
    word(rdram, play_flags) = 0x2000;
    EXPECT_EQ(call(ovl_a_func_802FA9BC, 2), 0u) << "the check is deferred";
    EXPECT_EQ(call(ovl_a_func_802FA9BC, 3), 1u) << "asked even while deferred";
    word(rdram, ball_carrier) = 0xFFFFFFFF;
    EXPECT_EQ(call(ovl_a_func_802FA9BC, 3), 0u) << "no holder";
}

TEST_F(FieldTests, DistanceOfTwoRecords) {
    // The differences are 3 in x, 4 in height and 12 in z, and 9 + 16 + 144 = 169 gives 13.
    // Leaving out the height would give about 12.4.
    place(record, 1.0f, 2.0f, 0, 3.0f);
    place(other, 4.0f, 14.0f, 0, 7.0f);
    call(ovl_a_func_802F6734, record);
    EXPECT_FLOAT_EQ(ctx.f0.fl, 13.0f);
}

TEST_F(FieldTests, TurningStepTakesTheShorterWayAndSettlesOnTheTarget) {
    struct Case {
        const char* name;
        uint32_t from;
        uint32_t to;
        uint32_t rate;
        uint32_t after_one;
        uint32_t after_two;
    };
    word(rdram, frame_step) = 2;
    // One call moves by rate times frame_step, so by twice the rate here, on a circle of 1024.
    // From 100 to 900 the short way is down, in steps of 32: 68, then 36. From 1020 the step of 64
    // wraps to 60, and the second call covers the remaining 56 and stops on 4. From 10 to 20 a
    // step of 16 exceeds the distance, so the first call already lands on 20.
    const Case cases[] = {
        {"across the seam upward", 1020, 4, 32, 60, 4},   {"downward the short way", 100, 900, 16, 68, 36},
        {"upward by half a turn", 0, 512, 100, 200, 400}, {"a step past the distance lands on it", 10, 20, 8, 20, 20},
        {"standing still", 300, 300, 8, 300, 300},
    };
    for (const Case& test : cases) {
        // Facing, target and rate exist twice, 12 bytes apart, and one call turns both sets, so
        // both start from the same values.
        for (uint32_t part : {0u, 12u}) {
            word(rdram, record + player::facing + part) = test.from;
            word(rdram, record + player::facing_target + part) = test.to;
            word(rdram, record + player::turn_rate + part) = test.rate;
        }
        call(ovl_a_func_802FADE0, record);
        EXPECT_EQ(word(rdram, record + player::facing), test.after_one) << test.name;
        EXPECT_EQ(word(rdram, record + player::facing + 12), test.after_one) << test.name << ", the second part";
        call(ovl_a_func_802FADE0, record);
        EXPECT_EQ(word(rdram, record + player::facing), test.after_two) << test.name;
    }
}

} // namespace
