// The behaviours' questions about the opponents and their small rolls on
// crafted formations: nearest backs, the opponent ahead, divers and free
// chasers; the wander point, the cut roll, the drop-back side and the
// sidestep, with seeded draws foreseen from the order the rules give.
#include "behaviour_fixture.hpp"
#include "seeded_draws.hpp"

#include <velmor_test/registers.hpp>

#include <cmath>
#include <vector>

namespace {

using namespace ovl_a;
using behaviour_test::Formation;
using behaviour_test::none;
using behaviour_test::seed;
using match_test::Generator;

// A scratch word in console RAM where the nearest-back query stores the index it found.
constexpr uint32_t index_word = 0x80100000;

class OpponentQueries : public Formation {
protected:
    // The distance comes back in float register f0, so the call context is built here to read it.
    // Leaving found at 0 asks for the distance alone, with no index stored.
    float nearest_back(uint32_t index, uint32_t found = 0) {
        dideve_context ctx = velmor_test::make_call_context({player_at(index), found});
        ovl_a_func_803168CC(rdram(), &ctx);
        return ctx.f0.fl;
    }
};

// Players 0 to 6 form side 0 and 7 to 13 side 1, so slots three to six are players 3 to 6 on one
// side and 10 to 13 on the other.
TEST_F(OpponentQueries, TheNearestOpposingBackCountsOnlySlotsThreeToSix) {
    set_distance(1, 9, 5.0f); // slot 2: not a back
    set_distance(1, 11, 30.0f);
    set_distance(1, 12, 30.0f); // as near: the first stays
    set_distance(1, 13, 31.0f);
    at(index_word) = 77;
    EXPECT_EQ(nearest_back(1, index_word), 30.0f);
    EXPECT_EQ(at(index_word), 11u);
    EXPECT_EQ(nearest_back(1), 30.0f) << "without an index word";
    // The search starts from 1000 and needs a strictly smaller distance. Backs at exactly 1000
    // therefore leave the starting value as the answer and none as the index.
    for (uint32_t j : {10u, 11u, 12u, 13u})
        set_distance(1, j, 1000.0f);
    EXPECT_EQ(nearest_back(1, index_word), 1000.0f);
    EXPECT_EQ(at(index_word), none) << "nobody strictly nearer than 1000";
    set_distance(12, 4, 12.0f);
    EXPECT_EQ(nearest_back(12, index_word), 12.0f) << "a player of side 1 looks at 3-6";
    EXPECT_EQ(at(index_word), 4u);
    // In this mode the query answers with a fixed distance and does not touch the index word, so
    // the 4 seen below is left from the call before. A caller cannot take the index as fresh here.
    at(game_phase) = mode_offence_only;
    // The pattern is one float step above 39, so comparing with a plain 39.0f would fail.
    EXPECT_EQ(nearest_back(12, index_word), std::bit_cast<float>(0x421C0001u));
    EXPECT_EQ(at(index_word), 4u) << "kept with the other side off the field";
}

TEST_F(OpponentQueries, TheOpponentAheadIsTheNearestWithinAnEighthOfATurn) {
    // A turn has 1024 units, so an eighth is 128. From facing 100, bearing 228 is just inside and
    // 229 just outside, which keeps player 11 out although he is the nearest at 10.
    player_word(2, player::facing) = 100;
    for (uint32_t j = 7; j < 14; ++j)
        set_bearing(2, j, 600); // far off the facing
    set_bearing(2, 8, 228);     // exactly 128 off: ahead
    set_distance(2, 8, 50.0f);
    set_bearing(2, 10, 0); // 100 off: ahead and nearer
    set_distance(2, 10, 40.0f);
    set_bearing(2, 11, 229); // 129 off
    set_distance(2, 11, 10.0f);
    // The query does not name the opponent ahead; it answers 1 or 0 to whether the given index is
    // his.
    EXPECT_EQ(call(ovl_a_func_80318014, {player_at(2), 10}), 1u);
    EXPECT_EQ(call(ovl_a_func_80318014, {player_at(2), 8}), 0u);
    set_distance(2, 10, 60.0f);
    EXPECT_EQ(call(ovl_a_func_80318014, {player_at(2), 8}), 1u);
    for (uint32_t j : {8u, 10u})
        set_bearing(2, j, 600);
    EXPECT_EQ(call(ovl_a_func_80318014, {player_at(2), none}), 1u) << "nobody ahead answers -1";
}

TEST_F(OpponentQueries, ADiverCountsWithinFortyWhenAimedAtThePlayer) {
    struct Diver {
        uint32_t index, move, aimed_at;
        float distance;
    };
    const Diver divers[] = {
        {8, 72, 3, 40.0f}, {9, 76, 3, 39.0f}, {10, 72, 4, 5.0f}, {11, 73, 3, 5.0f}, {12, 76, 3, 40.5f}};
    // Only 8 and 9 qualify, and 9 is nearer. Each of the others fails one condition: 10 is aimed
    // at player 4, 11 has move 73 instead of 72 or 76, and 12 stands beyond 40.
    for (const Diver& d : divers) {
        player_word(d.index, player::anim_move) = d.move;
        player_word(d.index, player::target_index) = d.aimed_at;
        set_distance(3, d.index, d.distance);
    }
    EXPECT_EQ(call(ovl_a_func_80318100, {player_at(3)}), 9u);
    player_word(9, player::anim_move) = 0;
    EXPECT_EQ(call(ovl_a_func_80318100, {player_at(3)}), 8u) << "exactly 40 counts";
    player_word(8, player::anim_move) = 0;
    EXPECT_EQ(call(ovl_a_func_80318100, {player_at(3)}), none);
}

TEST_F(OpponentQueries, AFreeChaserIsNearAndNeitherActingNorFlagged) {
    const uint32_t chasers[] = {9, 8, 12, 10};
    // The order of the list decides ties: 9 is entered before 8, so at equal distance 9 is the
    // answer.
    for (uint32_t k = 0; k < 4; ++k)
        at(chaser_list + 4 * k) = chasers[k];
    at(chaser_count) = 4;
    set_distance(3, 9, 20.0f);
    set_distance(3, 8, 20.0f); // as near, listed later
    set_distance(3, 12, 3.0f);
    player_word(12, player::anim_flags) = anim_action;
    set_distance(3, 10, 2.0f);
    // These flags go by position in the list, not by player: byte offset 12 is the fourth word and
    // belongs to player 10. Players 10 and 12 are the nearest, at 2 and 3, but one is flagged and
    // the other is acting.
    at(chaser_flags + 12) = 1;
    EXPECT_EQ(call(ovl_a_func_80318200, {player_at(3)}), 9u);
    set_distance(3, 9, 20.5f);
    EXPECT_EQ(call(ovl_a_func_80318200, {player_at(3)}), 8u);
    // The count alone empties the list; its four entries are still in memory.
    at(chaser_count) = 0;
    EXPECT_EQ(call(ovl_a_func_80318200, {player_at(3)}), none);
}

TEST_F(OpponentQueries, TheWanderPointLiesPastTheLineAcrossTheMiddle) {
    // The bounds lo and hi are inclusive yards. The rows fit a lower bound of the line plus 6 or
    // the player's yard less 20, whichever is greater, and an upper bound of the line plus 50, at
    // most 108. With the line at 20 and the player at yard 60 that gives 40 to 70.
    struct Case {
        const char* name;
        uint32_t offence;
        int32_t line;
        float x, z;
        int32_t lo, hi;
    };
    // Yard y of side 0 is at 7.8y - 390; side 1 plays the other way.
    const Case cases[] = {
        {"far end capped at 108", 0, 70, -390.0f + 7.8f * 80.5f, 10.0f, 76, 108},
        {"the player deep: 20 yards behind him", 0, 20, -390.0f + 7.8f * 60.5f, -4.0f, 40, 70},
        {"side 1 with the ball", 1, 30, 390.0f - 7.8f * 40.5f, 0.0f, 36, 80},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        at(offense_team) = test.offence;
        at(scrimmage_yard) = static_cast<uint32_t>(test.line);
        place(5, test.x, test.z);
        current(5);
        reseed();
        call(ovl_a_func_80317C18, {player_at(5)});
        Generator generator{seed};
        // The added 1 makes the last yard reachable: 76 to 108 is a draw below 33. The yard is
        // drawn before the sideways place, and swapping the two would change both.
        const int32_t yard =
            test.lo + static_cast<int32_t>(generator.draw(static_cast<uint32_t>(test.hi - test.lo + 1)));
        // The square root crowds the points toward the side: half of the draws give more than
        // about 129. The largest would give about 182.9, so the cap at about 175.05 takes effect
        // for roughly one draw in twelve.
        float z = std::sqrt(static_cast<float>(generator.draw(33435)));
        z = std::min(z, std::bit_cast<float>(0x432F0CCDu));
        // The point goes to the other half of the field from the player; a player at exactly 0
        // gets the +z half.
        if (test.z > 0.0f)
            z = -z;
        // Side 1 counts its yards from the opposite end: its yard 40 becomes 60, which is x = 60 *
        // 7.8 - 390 = 78.
        const int32_t along = test.offence == 0 ? yard : 100 - yard;
        EXPECT_EQ(ai_float(5, 0x2C), static_cast<float>(along) * 7.8f - 390.0f);
        EXPECT_EQ(ai_float(5, 0x34), z);
        EXPECT_EQ(at(behaviour_test::Formation::boot_rand_state()), generator.state);
    }
}

TEST_F(OpponentQueries, TheCutFoolsACoveringDefenderByTheSkillsChance) {
    // Side 1 defends at skill 2: factor 0.5, follow 10 + a draw below 6.
    at(team_skill + 4) = 2;
    // The three tables hold one four-byte word for each skill, so skill 2 is found at offset 8.
    set_float(cut_chance_factors + 8, 0.5f);
    at(cut_follow_base + 8) = 10;
    at(cut_follow_span + 8) = 6;
    player_word(9, player::role) = behaviour_man;
    struct Case {
        const char* name;
        uint32_t defender;
        int32_t weight;
        uint32_t ticks;
    };
    // Weight 300 makes a chance of 150, which no draw could beat. The first two rows thus fail for
    // want of a man coverer alone, and without any draw.
    const Case cases[] = {
        {"nobody paired", none, 300, 0},  {"not covering a man", 10, 300, 0}, {"never below chance 0", 9, -2, 0},
        {"always from 99 on", 9, 198, 0}, {"given ticks", 9, 198, 25},        {"by the draw", 9, 100, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        reseed();
        // Cleared for each row, so a follow time left by an earlier one cannot pass for a new one.
        ai_word(9, 0x4C) = 0;
        const uint32_t fooled =
            call(ovl_a_func_80316744, {0, test.defender, static_cast<uint32_t>(test.weight), test.ticks});
        Generator generator{seed};
        bool expected = false;
        uint32_t follow = 0;
        if (test.defender == 9) {
            const int32_t chance = static_cast<int32_t>(0.5f * static_cast<float>(test.weight));
            // A draw equal to the chance still fools him: weight 100 gives 50 and succeeds on 0 to
            // 50, 51 times in 100. Weight -2 gives -1, below every draw, and 198 gives 99, which
            // none exceeds. The draw is made even when the outcome is certain.
            expected = !(chance < static_cast<int32_t>(generator.draw(100)));
            // Ticks given by the caller replace the skill's follow time and save the second draw.
            if (expected)
                follow = test.ticks != 0 ? test.ticks : 10 + generator.draw(6);
        }
        EXPECT_EQ(fooled, expected ? 1u : 0u);
        EXPECT_EQ(ai_word(9, 0x4C), follow);
        EXPECT_EQ(at(behaviour_test::Formation::boot_rand_state()), generator.state) << "the draws made";
    }
}

TEST_F(OpponentQueries, ThePasserDropsBackAwayFromTheSideWithMoreRushers) {
    // Seeds whose first draw below 10 is not 0, so the defence is looked at.
    struct Rusher {
        uint32_t index;
        float z;
        bool human;
    };
    struct Case {
        const char* name;
        uint32_t offence;
        std::vector<Rusher> rushers;
    };
    const Case cases[] = {
        {"more rushers on the left", 0, {{8, -10.0f, false}, {9, -20.0f, false}, {10, 10.0f, false}}},
        {"side 1: its left is +z", 1, {{1, -10.0f, false}, {2, 10.0f, false}, {3, 20.0f, false}}},
        {"the middle band counts for neither", 0, {{8, 3.9f, false}, {9, -3.9f, false}, {10, 5.0f, false}}},
        {"humans near the line count first",
         0,
         {{8, -10.0f, true}, {9, 10.0f, false}, {10, 10.0f, false}, {11, 12.0f, false}}},
        {"nobody wide", 0, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        at(offense_team) = test.offence;
        // Without this reset the rushers and humans of the row before would be counted again.
        for (uint32_t j = 0; j < 14; ++j) {
            player_word(j, player::mode) = 0;
            player_word(j, player::controller) = none;
        }
        for (const Rusher& r : test.rushers) {
            player_word(r.index, player::mode) = role_rusher;
            place(r.index, 0.0f, r.z); // yard 49 or 50, past the line's reach
            if (r.human)
                player_word(r.index, player::controller) = 0;
        }
        at(scrimmage_yard) = 60; // every human rusher is near: 61-65 > 50
        for (uint32_t s : {seed, seed + 1, seed + 2, seed + 3}) {
            at(behaviour_test::Formation::boot_rand_state()) = s;
            const int32_t side = static_cast<int32_t>(call(ovl_a_func_80318444));
            Generator generator{s};
            int32_t expected = 0;
            // One time in ten the rushers are ignored and the side is drawn evenly from -1, 0 and
            // 1.
            if (generator.draw(10) == 0) {
                expected = static_cast<int32_t>(generator.draw(3)) - 1;
            } else {
                // The sign turns the field for side 1, so that a negative v is the passer's left
                // for either side.
                const float sign = test.offence == 0 ? 1.0f : -1.0f;
                int32_t near_left = 0, near_right = 0, left = 0, right = 0;
                for (const Rusher& r : test.rushers) {
                    const float v = sign * r.z;
                    int32_t& all = v < 0.0f ? left : right;
                    int32_t& near = v < 0.0f ? near_left : near_right;
                    // The band is half a yard of 7.8 to each side. It is tested before the human
                    // roll, so a rusher inside it costs no draw.
                    if (std::fabs(v) <= 3.9f)
                        continue;
                    all += 1;
                    // Only a human rusher costs a draw, which the final state comparison depends
                    // on.
                    if (r.human && 61 + static_cast<int32_t>(generator.draw(5)) > 50)
                        near += 1;
                }
                // The near humans decide before the totals. With one human on the left and three
                // others on the right, 1 against 0 gives side 1, although the totals of 1 against
                // 3 would give -1. Totals break a tie here, and a draw breaks a tie in both.
                expected = near_right < near_left ? 1 : (near_left < near_right ? -1 : 0);
                if (expected == 0)
                    expected = right < left ? 1 : (left < right ? -1 : 0);
                if (expected == 0)
                    expected = static_cast<int32_t>(generator.draw(3)) - 1;
            }
            EXPECT_EQ(side, expected) << s;
            EXPECT_EQ(at(behaviour_test::Formation::boot_rand_state()), generator.state);
        }
    }
}

TEST_F(OpponentQueries, TheSidestepTakesTheSideThatStaysOnTheField) {
    // The limits are doubles, eight bytes apart. The 50 bounds z: from 47 a step toward +z would
    // leave the field, while the limit of 100 is far from the player's x of 0.
    game_code::write_double(rdram(), escape_limits_a, 100.0);
    game_code::write_double(rdram(), escape_limits_a + 8, 50.0);
    game_code::write_double(rdram(), escape_limits_b, 100.0);
    game_code::write_double(rdram(), escape_limits_b + 8, 50.0);
    current(2);
    // The threat lies along +x (bearing 256): A turns to 640 (toward -z
    // and -x), B to -128 = 896 (toward +z and -x).
    set_bearing(2, 9, 256);
    struct Case {
        const char* name;
        float z;
        bool draws;
        uint32_t expected;
    };
    // Each way out lies 384, three eighths of a turn, from the threat: 256 + 384 = 640, and 256 -
    // 384 = -128, which wraps to 896.
    const uint32_t code_a = Formation::code_for(640);
    const uint32_t code_b = Formation::code_for(896);
    const Case cases[] = {
        {"near the +z side line only A stays in", 47.0f, false, code_a},
        {"near the -z side line only B stays in", -47.0f, false, code_b},
        {"in the middle a draw picks", 0.0f, true, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        place(2, 0.0f, test.z);
        reseed();
        const uint32_t code = call(ovl_a_func_80318780, {player_at(2), 9});
        Generator generator{seed};
        // A draw of 0 picks B. It is made only when both ways stay in, so the rows near a side
        // line expect the generator still at the seed.
        const uint32_t expected = test.draws ? (generator.draw(2) == 0 ? code_b : code_a) : test.expected;
        EXPECT_EQ(code, expected);
        EXPECT_EQ(at(behaviour_test::Formation::boot_rand_state()), generator.state);
    }
    ai_word(2, ai::stick) = 31;
    EXPECT_EQ(call(ovl_a_func_80318780, {player_at(2), none}), 31u) << "no player: the stick in force stays";
}

} // namespace
