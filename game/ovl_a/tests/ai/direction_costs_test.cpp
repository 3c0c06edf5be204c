// The stick choice's scoring functions on crafted console RAM: each term
// alone, from players placed at whole distances from the candidate point.
#include <ovl_a/ai_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <game_code.hpp>

#include <velmor_test/console_ram.hpp>
#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::word;
using game_code::write_double;

struct Placed {
    uint32_t index;
    float x, z;
};

// Many of the expected costs are the square of how far a distance falls short of a clearance;
// writing them this way keeps both numbers visible.
float sq(float value) { return value * value; }

// The constructor sets up a field on which the terms cost nothing, and each test then moves one
// player or changes one word. Tests that change shared words put them back before the next term,
// so that terms do not add up by accident.
class DirectionCosts : public testing::Test {
protected:
    DirectionCosts() {
        // Players 0 to 6 are side 0 and 7 to 13 side 1. They are parked from x = 3000 on, far
        // outside the clearances, of which the largest expected here is 93.6.
        for (uint32_t index = 0; index < 14; ++index) {
            word(rdram, player_at(index) + player::index) = index;
            word(rdram, player_at(index) + player::team) = index / 7;
            place({index, 3000.0f + 100.0f * index, 0.0f});
        }
        word(rdram, current_ai_record) = ai_record_at(own);
        word(rdram, ai_record_at(own) + ai::partner) = 0xFFFFFFFF;
        word(rdram, ball_carrier) = 0xFFFFFFFF;
        word(rdram, ball_target) = 0xFFFFFFFF;
        for (uint32_t limit : {pursuit_side_line, passer_side_line, carrier_side_line})
            write_double(rdram, limit, 30.0);
        // A room this wide keeps the passer's side room term at nothing until a test lowers it.
        write_double(rdram, passer_room, 100.0);
        word(rdram, scrimmage_yard) = 30;
        word(rdram, offense_team) = 0;
        write_float(defense_plan + plan::cover_depth, 10.0f);
        word(rdram, defense_plan + plan::pursuit_word) = 0;
        word(rdram, chaser_count) = 0;
    }

    void place(const Placed& at) {
        write_float(player_at(at.index) + player::pos_x, at.x);
        write_float(player_at(at.index) + player::pos_z, at.z);
    }
    void write_float(uint32_t address, float value) { word(rdram, address) = std::bit_cast<uint32_t>(value); }
    // Calls a scorer with the arguments the stick choice gives it: player address, the point's x
    // and z as float bits, and a stick code. The cost comes back in f0. The point is passed
    // separately from the player's place, so a step can start anywhere.
    float cost(dideve_func_t* scorer, uint32_t player, float x, float z) {
        dideve_context ctx = velmor_test::make_call_context(
            {player_at(player), std::bit_cast<uint32_t>(x), std::bit_cast<uint32_t>(z), 7});
        scorer(rdram, &ctx);
        return ctx.f0.fl;
    }

    static constexpr uint32_t own = 2;
    velmor_test::ConsoleRam ram;
    uint8_t* rdram = ram.rdram();
};

TEST_F(DirectionCosts, PursuitOfTheBall) {
    struct Case {
        const char* name;
        std::vector<Placed> players;
        uint32_t carrier, target;
        int32_t carrier_role;
        float z;
        float expected;
    };
    // With the point at (0, 10), a carrier at (3, 14) is 3 and 4 away: 9 + 6 · 16 = 105 in the
    // open, but the plain 9 + 16 = 25 in traffic or when he is only the ball's target. The limit
    // of 30 itself counts as out, while 40 to 35 costs nothing because the step leads back in.
    const Case cases[] = {
        {"nobody near, no ball player", {}, 0xFFFFFFFF, 0xFFFFFFFF, 5, 10.0f, 0.0f},
        {"a teammate 10 away", {{3, 0.0f, 20.0f}}, 0xFFFFFFFF, 0xFFFFFFFF, 5, 10.0f, sq(23.4f - 10.0f)},
        {"an opponent 10 away is no crowd", {{9, 0.0f, 20.0f}}, 0xFFFFFFFF, 0xFFFFFFFF, 5, 10.0f, 0.0f},
        {"a carrier in the open", {{9, 3.0f, 14.0f}}, 9, 0xFFFFFFFF, 5, 10.0f, 9.0f + 6.0f * 16.0f},
        {"a carrier in traffic", {{9, 3.0f, 14.0f}}, 9, 0xFFFFFFFF, 1, 10.0f, 25.0f},
        {"no carrier: the ball's target", {{9, 3.0f, 14.0f}}, 0xFFFFFFFF, 9, 5, 10.0f, 25.0f},
        {"out toward the side line", {{own, 0.0f, 20.0f}}, 0xFFFFFFFF, 0xFFFFFFFF, 5, 30.0f, 10000.0f},
        {"out toward the far side line", {{own, 0.0f, 20.0f}}, 0xFFFFFFFF, 0xFFFFFFFF, 5, -31.0f, 10000.0f},
        {"back in from beyond the limit", {{own, 0.0f, 40.0f}}, 0xFFFFFFFF, 0xFFFFFFFF, 5, 35.0f, 0.0f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The own player goes to the origin before the case's players are placed, since some cases
        // move him as well.
        place({own, 0.0f, 0.0f});
        for (const Placed& at : test.players)
            place(at);
        word(rdram, ball_carrier) = test.carrier;
        word(rdram, ball_target) = test.target;
        word(rdram, player_at(9) + player::mode) = static_cast<uint32_t>(test.carrier_role);
        EXPECT_FLOAT_EQ(cost(ovl_a_func_803172F8, own, 0.0f, test.z), test.expected);
        // Moved players return to their parking places, or they would crowd the next case's point.
        for (const Placed& at : test.players)
            place({at.index, 3000.0f + 100.0f * at.index, 0.0f});
    }
}

// Each block changes one term's input and restores it, because the function adds its terms
// together.
TEST_F(DirectionCosts, PasserBehindTheLine) {
    // The line of scrimmage at side 0's 30 lies at x = 7.8 · 30 − 390 = −156.
    place({own, -160.0f, 0.0f});
    // At x = -160 the passer is 4 behind the line, within the cover depth of 10, so depth costs
    // nothing.
    EXPECT_FLOAT_EQ(cost(ovl_a_func_803174FC, own, -160.0f, 10.0f), 0.0f);
    // 20 behind it with cover depth 10: 10 · 10³.
    EXPECT_FLOAT_EQ(cost(ovl_a_func_803174FC, own, -176.0f, 10.0f), 10000.0f);
    // Side 1 with the ball: its line lies at +156.
    word(rdram, offense_team) = 1;
    // The line follows the side with the ball and not the player's own team, which is still 0
    // here.
    EXPECT_FLOAT_EQ(cost(ovl_a_func_803174FC, own, 160.0f, 10.0f), 0.0f);
    word(rdram, offense_team) = 0;
    // Toward the side line, and with less room to it than the distance to the line.
    EXPECT_FLOAT_EQ(cost(ovl_a_func_803174FC, own, -160.0f, 30.0f), 1000.0f);
    write_double(rdram, passer_room, 12.0);
    // At z = 10 a room of 12 leaves 2 to the side, while the line is 4 away: the shortfall is 2
    // and the cost 4.
    EXPECT_FLOAT_EQ(cost(ovl_a_func_803174FC, own, -160.0f, 10.0f), sq(4.0f - 2.0f));
    write_double(rdram, passer_room, 100.0);
    // A chaser 30 away, flagged or not.
    word(rdram, chaser_count) = 1;
    word(rdram, chaser_list) = 9;
    place({9, -160.0f, 40.0f});
    // With 7.8 units to the yard, an unflagged chaser is kept 8 yards (62.4) and also 12 yards
    // (93.6) away, and both shortfalls count. The flag drops the wider one.
    word(rdram, chaser_flags) = 0;
    EXPECT_FLOAT_EQ(cost(ovl_a_func_803174FC, own, -160.0f, 10.0f), sq(62.4f - 30.0f) + sq(93.6f - 30.0f));
    word(rdram, chaser_flags) = 1;
    EXPECT_FLOAT_EQ(cost(ovl_a_func_803174FC, own, -160.0f, 10.0f), sq(62.4f - 30.0f));
    // The count alone ends the list: player 9 stays 30 away and still listed, yet costs nothing
    // from here on.
    word(rdram, chaser_count) = 0;
    // Early in the event the plan's side selector pulls the passer across.
    word(rdram, frame_counter) = 500;
    // 500 - 321 = 179 frames still count as early, while the 180 of the later check do not. The
    // pull is toward z = 78, which is 68 from the point at 10.
    word(rdram, player_event_frame) = 321;
    word(rdram, defense_plan + plan::pursuit_word) = 1;
    EXPECT_FLOAT_EQ(cost(ovl_a_func_803174FC, own, -160.0f, 10.0f), sq(78.0f - 10.0f));
    word(rdram, player_event_frame) = 320;
    EXPECT_FLOAT_EQ(cost(ovl_a_func_803174FC, own, -160.0f, 10.0f), 0.0f);
}

// Only the difference across the field counts, so the partner may stand at x = 500. A gap of 10
// costs its square, 100, but a gap of 40 costs 40 · 35 = 1400 and not 1600. The teammate term is
// tried with the partner cleared; he is 4 short of the room, at 1000 a unit.
TEST_F(DirectionCosts, LevelWithThePairedPlayer) {
    place({own, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(cost(ovl_a_func_80317860, own, 0.0f, 10.0f), 0.0f);
    word(rdram, ai_record_at(own) + ai::partner) = 9;
    place({9, 500.0f, 20.0f});
    EXPECT_FLOAT_EQ(cost(ovl_a_func_80317860, own, 0.0f, 10.0f), 100.0f);
    place({9, 500.0f, 50.0f});
    EXPECT_FLOAT_EQ(cost(ovl_a_func_80317860, own, 0.0f, 10.0f), 40.0f * 35.0f);
    word(rdram, ai_record_at(own) + ai::partner) = 0xFFFFFFFF;
    // A teammate 4 along and 4 across: 0.5 · 4 + 4 = 6 of the 10 kept clear.
    place({3, 4.0f, 14.0f});
    EXPECT_FLOAT_EQ(cost(ovl_a_func_80317860, own, 0.0f, 10.0f), 4000.0f);
}

// Forward is +x for side 0 and -x for side 1, taken from the player passed in, while the current
// AI record stays that of player 2.
TEST_F(DirectionCosts, RunningWithTheBall) {
    place({own, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(cost(ovl_a_func_80317994, own, 2.0f, 0.0f), 0.0f);
    // A step back toward the own goal: 300 · 1 + 600 and the penalty.
    EXPECT_FLOAT_EQ(cost(ovl_a_func_80317994, own, -1.0f, 0.0f), 10900.0f);
    EXPECT_FLOAT_EQ(cost(ovl_a_func_80317994, own, 2.0f, 30.0f), 10000.0f); // toward the side line
    // Side 1 runs the other way.
    place({own, 3200.0f, 0.0f});
    place({9, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(cost(ovl_a_func_80317994, 9, -2.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(cost(ovl_a_func_80317994, 9, 1.0f, 0.0f), 10900.0f);
    place({own, 0.0f, 0.0f});
    place({9, 2.0f, 30.0f});
    EXPECT_FLOAT_EQ(cost(ovl_a_func_80317994, own, 2.0f, 0.0f), sq(62.4f - 30.0f) + sq(78.0f - 30.0f));
    // The flag takes away only the 78-unit clearance; the 62.4 one still applies.
    word(rdram, player_at(9) + player::anim_flags) = 0x80;
    EXPECT_FLOAT_EQ(cost(ovl_a_func_80317994, own, 2.0f, 0.0f), sq(62.4f - 30.0f));
    place({9, 5000.0f, 0.0f});
    // A teammate 12 away costs 100 and one 12.5 away nothing, so the limit lies between the two.
    place({3, 2.0f, 12.0f});
    EXPECT_FLOAT_EQ(cost(ovl_a_func_80317994, own, 2.0f, 0.0f), 100.0f);
    place({3, 2.0f, 12.5f});
    EXPECT_FLOAT_EQ(cost(ovl_a_func_80317994, own, 2.0f, 0.0f), 0.0f);
}

} // namespace
