// The action scripts' facing and target routines on crafted console RAM:
// the setters' wrapping, the turn toward the ball in a number of ticks, the
// tests that turn only within a limit, the nearest player in front by his
// weighted distance, and the upper body's look.
#include "script_console.hpp"

#include <velmor_test/registers.hpp>

#include <vector>

namespace {

using namespace ovl_a;
using namespace match_test;
using dideve::memory::single;
using dideve::memory::word;

// The helpers write separate inputs: place() fills only the distance and bearing tables and put()
// only the position, and neither updates the other. A test has to set the one that its routine
// reads, or both. Angles run 1024 to a full turn.
class ScriptFacing : public ScriptConsole {
protected:
    // Sets the target along with the facing, so that afterwards a difference between the two shows
    // which of them the routine wrote.
    void face(uint32_t i, uint32_t facing) {
        at(i, player::facing) = facing;
        at(i, player::facing_target) = facing;
    }
    // Player j seen from player i: `distance` units away at `heading`.
    void place(uint32_t i, uint32_t j, float distance, uint32_t heading) {
        // Only row i is written; what player j sees of player i stays as it was.
        single(rdram, matrix_cell(player_distance, i, j)) = distance;
        word(rdram, matrix_cell(player_bearing, i, j)) = heading;
    }
    // Every other player behind player i, out of any choice.
    void all_behind(uint32_t i) {
        // Overwrites the whole row, so it must come before the place() calls that a test wants to
        // keep. The bearing of 512 is behind only for a player whose facing is 0.
        for (uint32_t j = 0; j < 14; ++j)
            place(i, j, 10.0f, 512);
    }
    void put(uint32_t i, float x, float z) {
        real_at(i, player::pos_x) = x;
        real_at(i, player::pos_z) = z;
    }
};

TEST_F(ScriptFacing, SettersWrapAsTheRemainderOfTheDividend) {
    struct Case {
        const char* name;
        dideve_func_t* routine;
        uint32_t facing;
        uint32_t a1;
        uint32_t partner_facing; // none: no partner
        uint32_t facing_after;
        uint32_t target_after;
    };
    // The first routine subtracts and writes only the target: 100 - 30 = 70, and 10 - 20 stays
    // -10. The others write both fields and wrap into 0 to 1023: 1000 + 100 gives 76, 5 - 10 gives
    // 1019, and the partner's 1000 + 30 gives 6.
    const Case cases[] = {
        {"turn by an offset", ovl_a_func_802F8700, 100, 30, none, 100, 70},
        // A negative remainder stays negative.
        {"turn past zero", ovl_a_func_802F8700, 10, 20, none, 10, static_cast<uint32_t>(-10)},
        {"add an offset", ovl_a_func_802F876C, 1000, 100, none, 76, 76},
        {"a negative offset", ovl_a_func_802F876C, 5, static_cast<uint32_t>(-10), none, 1019, 1019},
        {"the partner's facing and an offset", ovl_a_func_802F872C, 7, 30, 1000, 6, 6},
        {"no partner: unchanged", ovl_a_func_802F872C, 7, 30, none, 7, 7},
        {"the partner's facing", ovl_a_func_802F90D4, 7, 0, 321, 321, 321},
        {"no partner to copy", ovl_a_func_802F90D4, 7, 0, none, 7, 7},
    };
    for (const Case& test : cases) {
        arrange();
        face(2, test.facing);
        if (test.partner_facing != none) {
            at(2, player::partner) = record(9);
            at(9, player::facing) = test.partner_facing;
        }
        // The 55 is the turn rate for the first routine; it is passed in all cases but checked
        // only in the separate run below.
        run(test.routine, 2, test.a1, 55);
        EXPECT_EQ(at(2, player::facing), test.facing_after) << test.name;
        EXPECT_EQ(at(2, player::facing_target), test.target_after) << test.name;
    }
    arrange();
    run(ovl_a_func_802F8700, 2, 0, 55);
    EXPECT_EQ(at(2, player::turn_rate), 55u);
}

// The bearing is in the table from the start, so the first run shows that it isn't used until the
// partner link is set. The bearing then replaces the old facing of 5 and isn't added to it.
TEST_F(ScriptFacing, TheTurnAtThePartnerTakesHisBearing) {
    face(2, 5);
    place(2, 9, 20.0f, 700);
    run(ovl_a_func_802F879C, 2);
    EXPECT_EQ(at(2, player::facing), 5u) << "no partner";
    at(2, player::partner) = record(9);
    run(ovl_a_func_802F879C, 2);
    EXPECT_EQ(at(2, player::facing), 700u);
    EXPECT_EQ(at(2, player::facing_target), 700u);
}

TEST_F(ScriptFacing, AlongTheMotion) {
    struct Case {
        float vx, vz;
        uint32_t offset;
        uint32_t target;
    };
    // 0 along +z, 256 along +x.
    const Case cases[] = {{0.0f, 1.0f, 5, 5}, {-1.0f, 0.0f, 300, 44}, {1.0f, 0.0f, static_cast<uint32_t>(-300), 980}};
    // The offset is added to the heading of the velocity and the sum wrapped: 768 + 300 = 1068
    // gives 44, and 256 - 300 = -44 gives 980. Only the target moves; the facing stays 0.
    for (const Case& test : cases) {
        arrange();
        put(2, 0.0f, 0.0f);
        real_at(2, player::vel_x) = test.vx;
        real_at(2, player::vel_z) = test.vz;
        run(ovl_a_func_802F9500, 2, test.offset);
        EXPECT_EQ(at(2, player::facing_target), test.target) << test.vx << " " << test.vz;
        EXPECT_EQ(at(2, player::facing), 0u);
    }
}

TEST_F(ScriptFacing, TheTurnTowardTheBallSharesTheGapOverTheTicks) {
    struct Case {
        const char* name;
        bool held;
        uint32_t ticks;
        uint32_t target;
        uint32_t rate;
    };
    // The rate is the gap divided by the ticks in whole numbers: 256 / 4 = 64, and 512 / 3 = 170
    // with the remainder dropped.
    const Case cases[] = {
        {"the held ball in four ticks", true, 4, 256, 64},
        {"the release point in three ticks", false, 3, 512, 170},
        // No ticks at all: the whole gap at once instead of a division by zero.
        {"no ticks", true, 0, 256, 256},
    };
    for (const Case& test : cases) {
        arrange();
        put(2, 0.0f, 0.0f);
        face(2, 0);
        // Both points are set in each case and lie in different directions, the ball at heading
        // 256 and the release point at 512, so the target tells which one the routine used.
        single(rdram, ball + ball_field::pos_x) = 10.0f;
        single(rdram, release_point + 8) = -10.0f;
        if (test.held)
            give_ball(9);
        run(ovl_a_func_802F9178, 2, test.ticks);
        EXPECT_EQ(at(2, player::facing_target), test.target) << test.name;
        EXPECT_EQ(at(2, player::turn_rate), test.rate) << test.name;
        EXPECT_EQ(at(2, player::facing), 0u) << test.name;
    }
}

// The first two routines answer no when they turn and yes when they don't, leaving the target at
// 0. The third only looks: it answers yes within the limit and never moves the target. The limit
// itself counts as within, so 100 passes for a gap of 100 and 99 doesn't.
TEST_F(ScriptFacing, TheTurnTestsTurnOnlyWithinTheirLimit) {
    struct Case {
        const char* name;
        dideve_func_t* routine;
        uint32_t holder;
        uint32_t target_index;
        bool partner_is_ball_target;
        uint32_t limit;
        uint32_t answer;
        uint32_t target_after;
    };
    // Player 2 faces 0; player 9 bears 100 from him, a gap of 100.
    const Case cases[] = {
        {"holder within", ovl_a_func_802F87DC, 9, none, false, 100, no, 100},
        {"holder outside", ovl_a_func_802F87DC, 9, none, false, 99, yes, 0},
        {"loose ball, partner thrown to", ovl_a_func_802F87DC, none, none, true, 100, no, 100},
        {"loose ball, partner not thrown to", ovl_a_func_802F87DC, none, none, false, 512, yes, 0},
        {"target within", ovl_a_func_802F888C, none, 9, false, 100, no, 100},
        {"target outside", ovl_a_func_802F888C, none, 9, false, 50, yes, 0},
        {"no target", ovl_a_func_802F888C, none, none, false, 512, yes, 0},
        {"holder in sight", ovl_a_func_802F940C, 9, none, false, 100, yes, 0},
        {"holder out of sight", ovl_a_func_802F940C, 9, none, false, 99, no, 0},
        {"nobody holds the ball", ovl_a_func_802F940C, none, none, false, 512, no, 0},
    };
    for (const Case& test : cases) {
        arrange();
        face(2, 0);
        place(2, 9, 10.0f, 100);
        give_ball(test.holder);
        at(2, player::target_index) = test.target_index;
        // The partner is linked in all the cases, so in the loose ball ones only the ball target
        // decides.
        at(2, player::partner) = record(9);
        // The ball target is a player index while the partner is a record address, so the routine
        // has to match the two. Index 4 is simply a player other than the partner.
        word(rdram, ball_target) = test.partner_is_ball_target ? 9 : 4;
        EXPECT_EQ(run(test.routine, 2, test.limit), test.answer) << test.name;
        EXPECT_EQ(at(2, player::facing_target), test.target_after) << test.name;
        EXPECT_EQ(at(2, player::facing), 0u) << test.name;
    }
}

// The gap is the facing minus the heading, wrapped but not folded to the shorter way round: 0 -
// 768 gives 256, and 0 - 256 gives 768. A limit of 512 therefore doesn't cover all directions, as
// it would with a folded gap.
TEST_F(ScriptFacing, TheLandingPointCountsOnOneSideOfTheFacingOnly) {
    struct Case {
        float x, z;
        uint32_t limit;
        uint32_t answer;
        uint32_t target_after;
    };
    // Facing 0 at the origin: facing less heading, unfolded.
    const Case cases[] = {
        {-10.0f, 0.0f, 256, no, 768}, // heading 768: 256 round
        {-10.0f, 0.0f, 255, yes, 0},  // just beyond the limit
        {10.0f, 0.0f, 800, no, 256},  // heading 256: 768 round
        {10.0f, 0.0f, 767, yes, 0},   // a quarter turn the other way is three quarters here
    };
    for (const Case& test : cases) {
        arrange();
        put(2, 0.0f, 0.0f);
        face(2, 0);
        single(rdram, ball + ball_field::land_x) = test.x;
        single(rdram, ball + ball_field::land_z) = test.z;
        // As with the other turn tests, no goes with a changed target and yes with an untouched
        // one.
        EXPECT_EQ(run(ovl_a_func_802F8920, 2, test.limit), test.answer) << test.x << " " << test.limit;
        EXPECT_EQ(at(2, player::facing_target), test.target_after) << test.x << " " << test.limit;
    }
}

TEST_F(ScriptFacing, TheWeightedDistanceGrowsWithTheTurn) {
    struct Case {
        uint32_t bearing;
        float expected;
    };
    // Facing target 0: straight ahead as it is, a quarter turn three times,
    // beyond it -1.
    const Case cases[] = {{0, 10.0f}, {64, 15.0f}, {960, 15.0f}, {256, 30.0f}, {257, -1.0f}, {512, -1.0f}};
    // The factor fits 1 + gap / 128: a gap of 64 gives 10 * 1.5 = 15 and one of 256 gives 10 * 3 =
    // 30. Here the gap is folded, so 960 counts as 64. Past 256 the result is -1, which callers
    // must not take for a short distance.
    for (const Case& test : cases) {
        arrange();
        face(2, 0);
        place(2, 9, 10.0f, test.bearing);
        // The context is built by hand because the arguments are two records and the result comes
        // back in the float register f0, whereas run() hands back an integer answer.
        dideve_context ctx = velmor_test::make_call_context({record(2), record(9)});
        ovl_a_func_802F9240(rdram, &ctx);
        EXPECT_EQ(ctx.f0.fl, test.expected) << test.bearing;
    }
}

TEST_F(ScriptFacing, TheNearestInFrontPrefersTheHolderThenTheBallTarget) {
    struct Spot {
        uint32_t j;
        float distance;
        uint32_t heading;
    };
    struct Case {
        const char* name;
        uint32_t mode;
        std::vector<Spot> spots;
        uint32_t holder;
        uint32_t ball_target;
        uint32_t chosen;
    };
    // The turn can outweigh the distance: 20 units at a quarter turn count as 60 and lose to 50
    // straight ahead. A holder in range wins even over someone at 0.5, while the ball target gives
    // way to anyone that near. In mode 1 team-mates are passed over.
    const Case cases[] = {
        {"a team-mate in mode 0", 0, {{4, 10.0f, 0}, {9, 50.0f, 0}}, none, none, 4},
        {"opponents only in mode 1", 1, {{4, 10.0f, 0}, {9, 50.0f, 0}}, none, none, 9},
        {"the turn weighs", 1, {{9, 50.0f, 0}, {10, 20.0f, 256}}, none, none, 9},
        {"exactly 93.6 counts", 1, {{10, 93.6f, 0}}, none, none, 10},
        {"beyond 93.6 does not", 1, {{10, 93.7f, 0}}, none, none, none},
        {"behind never counts", 1, {{10, 1.0f, 512}}, none, none, none},
        {"the holder wins", 1, {{9, 5.0f, 0}, {12, 90.0f, 0}, {13, 0.5f, 0}}, 12, none, 12},
        {"the holder out of range does not", 1, {{9, 5.0f, 0}, {12, 95.0f, 0}}, 12, none, 9},
        {"the ball target over anyone farther than 1", 1, {{9, 5.0f, 0}, {12, 90.0f, 0}}, none, 12, 12},
        {"but not over one nearer", 1, {{12, 90.0f, 0}, {13, 0.5f, 0}}, none, 12, 13},
    };
    for (const Case& test : cases) {
        arrange();
        face(2, 0);
        // Clears the row before the spots are placed, so players that a case doesn't list can't be
        // chosen.
        all_behind(2);
        for (const Spot& spot : test.spots)
            place(2, spot.j, spot.distance, spot.heading);
        give_ball(test.holder);
        word(rdram, ball_target) = test.ball_target;
        // The answer is yes when nobody was found and no when a target was chosen; the target
        // index must agree and is set to none in the first case.
        EXPECT_EQ(run(ovl_a_func_802F898C, 2, test.mode), test.chosen == none ? yes : no) << test.name;
        EXPECT_EQ(at(2, player::target_index), test.chosen) << test.name;
    }
}

TEST_F(ScriptFacing, TheTurnToTheNearestOpponent) {
    face(2, 0);
    all_behind(2);
    // Player 4 is nearer and also in front, but he is a team-mate, so player 9 at 40 has to win.
    place(2, 4, 10.0f, 30);
    place(2, 9, 40.0f, 40);
    EXPECT_EQ(run(ovl_a_func_802F8AF0, 2), no);
    EXPECT_EQ(at(2, player::target_index), 9u);
    EXPECT_EQ(at(2, player::facing_target), 40u);
    // With player 9 behind, only the team-mate is left in front. The old target is dropped, but
    // the facing target keeps its 40.
    place(2, 9, 10.0f, 512);
    EXPECT_EQ(run(ovl_a_func_802F8AF0, 2), yes);
    EXPECT_EQ(at(2, player::target_index), none);
    EXPECT_EQ(at(2, player::facing_target), 40u) << "no turn without a target";
}

// The state is arranged once, in the constructor, and the tests don't call arrange() again. Since
// a look adds to the upper body's facing, a test that looks more than once must put back the 50
// itself.
class UpperBodyLook : public ScriptFacing {
protected:
    // Player 2 (team 0, with the ball) at x -10 faces 0, his upper body at
    // 50; the opponents stand beyond the look's reach but for player 9.
    UpperBodyLook() {
        face(2, 0);
        at(2, player::facing_upper) = 50;
        at(2, player::facing2_target) = 50;
        put(2, -10.0f, 0.0f);
        for (uint32_t j = 7; j < 14; ++j)
            put(j, 1500.0f, 0.0f);
        // Has to follow the loop, which also sends player 9 far away.
        put(9, -8.0f, 1.0f);
    }
    uint32_t look(uint32_t reset = 0, uint32_t allow = 0) { return run(ovl_a_func_802F8D3C, 2, reset, allow); }
    uint32_t upper() { return at(2, player::facing_upper); }
};

TEST_F(UpperBodyLook, ResetLooksStraightAhead) {
    // Facing 77 differs from the upper body's 50, so the result shows that reset copies the facing
    // and doesn't just keep the old look.
    face(2, 77);
    EXPECT_EQ(look(1), no);
    EXPECT_EQ(upper(), 77u);
    EXPECT_EQ(at(2, player::facing2_target), 77u);
}

TEST_F(UpperBodyLook, TheSideIsHeldToTwoLooks) {
    struct Case {
        uint32_t bearing;
        uint32_t added; // to the upper body's facing
    };
    // With facing 0 the side is the bearing; from 192 to 512 it is held at
    // 192, from 513 to 832 at 832; 13 more are added.
    const Case cases[] = {{100, 113}, {192, 205}, {300, 205}, {512, 205}, {513, 845}, {832, 845}, {900, 913}};
    // The sums build on the upper body's 50: a bearing of 300 is held at 192, so 192 + 13 = 205 is
    // added and the result is 255.
    for (const Case& test : cases) {
        // Without this the turns would pile up: the first case leaves 163, and the second would
        // start from there. The second field isn't put back, which shows that it follows the upper
        // body's facing and not its own old value.
        at(2, player::facing_upper) = 50;
        place(2, 9, 3.0f, test.bearing);
        const uint32_t state = word(rdram, boot::rand_state);
        EXPECT_EQ(look(), no) << test.bearing;
        EXPECT_EQ(upper(), 50 + test.added) << test.bearing;
        EXPECT_EQ(at(2, player::facing2_target), 50 + test.added) << test.bearing;
        EXPECT_EQ(word(rdram, boot::rand_state), state) << "no draw unless allowed";
    }
}

TEST_F(UpperBodyLook, SkipsEngagedAndUnwatchedOpponentsAndThoseFarBehind) {
    place(2, 9, 3.0f, 100);
    // The two bearings tell who was watched: player 9 leads to 50 + 113 = 163, player 10 would
    // lead to 50 + 205 = 255. The table distances are equal, so being nearest rests on the
    // positions.
    place(2, 10, 3.0f, 300);
    put(10, -9.0f, 0.0f);
    // Player 10 is nearest but engaged with player 2 both ways.
    at(2, player::draw_flags) |= draw_engaged;
    at(2, player::linked) = record(10);
    at(10, player::linked) = record(2);
    look();
    EXPECT_EQ(upper(), 50u + 113u) << "player 9 watched";
    // Player 9 out of watch too: nobody, nothing changes.
    at(9, player::anim_flags) = 0x80;
    at(2, player::facing_upper) = 50;
    EXPECT_EQ(look(), no);
    EXPECT_EQ(upper(), 50u);
    // Player 9 more than three yards behind (yard 44 against 48).
    at(9, player::anim_flags) = 0;
    put(9, -40.0f, 0.0f);
    EXPECT_EQ(look(), no);
    EXPECT_EQ(upper(), 50u);
}

TEST_F(UpperBodyLook, GoesOnOnlyForARunnerFacingHisOpponent) {
    struct Case {
        const char* name;
        uint32_t bearing;
        float downfield;
        bool roll_low;
        uint32_t answer;
    };
    const Case cases[] = {
        {"nearly ahead, running, low roll", 30, 1.0f, true, yes},
        {"nearly ahead the other way", 970, 1.0f, true, yes},
        {"high roll", 30, 1.0f, false, no},
        {"standing", 30, 0.0f, true, no},
        {"aside", 100, 1.0f, true, no},
    };
    // The chance limit is 35. The seeds don't depend on the case, so they are searched once before
    // the loop.
    const uint32_t low_seed = seed_where([](uint32_t first, uint32_t) { return first % 100 < 35; });
    const uint32_t high_seed = seed_where([](uint32_t first, uint32_t) { return first % 100 >= 35; });
    for (const Case& test : cases) {
        at(2, player::facing_upper) = 50;
        place(2, 9, 3.0f, test.bearing);
        // The speed is along +x, downfield for player 2, while he still faces 0 along +z; the
        // bearing and the speed are thus tested apart.
        real_at(2, player::vel_x) = test.downfield;
        const uint32_t seed = test.roll_low ? low_seed : high_seed;
        word(rdram, boot::rand_state) = seed;
        EXPECT_EQ(look(0, 1), test.answer) << test.name;
        Generator generator{seed};
        // Exactly one draw is expected in each case, even where standing or looking aside already
        // rules out a yes.
        generator.next();
        EXPECT_EQ(word(rdram, boot::rand_state), generator.state) << test.name;
        // On yes the upper body isn't turned and stays at 50.
        if (test.answer == yes) {
            EXPECT_EQ(upper(), 50u) << test.name;
        }
    }
}

} // namespace
