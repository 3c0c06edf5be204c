// The small play routines on crafted console RAM: the play-end setters, the
// defenders' reaction draws, the fourth-down test, the normalisation and the
// turn toward another player.
#include "seeded_draws.hpp"

#include <ovl_a/contact_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <boot/console_library_names.hpp>

#include <velmor_test/console_ram.hpp>
#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

#include <bit>

namespace {

using namespace ovl_a;
using dideve::memory::word;

// Plants words and floats at fixed addresses of a console RAM image, calls one game routine on it,
// and checks the registers and RAM the routine leaves behind. Arguments go in through
// make_call_context, integer results come back in r2 and r3, and floats travel through RAM. Each
// test builds its own RAM, so tests don't depend on one another, but cases that share one RAM must
// plant the inputs that vary again before each call. Random draws are checked by a second
// generator that starts from the same seed and draws in step with the routine.
constexpr uint32_t argument_area = 0x80100000;

// RAM is accessed as 32-bit words, so a float crosses over by its bit pattern. An ordinary
// conversion would store 0.6 as 0.
float float_at(uint8_t* rdram, uint32_t address) { return std::bit_cast<float>(word(rdram, address)); }
void put_float(uint8_t* rdram, uint32_t address, float value) { word(rdram, address) = std::bit_cast<uint32_t>(value); }

// Reason 3 needs both conditions: a spot of 0 or less, and a ball that was popped up, snapped or
// pitched. A pass at -2 misses the second and a pop-up at 1 misses the first, so both give 10.
TEST(SmallPlayRoutines, PlayEndReasons) {
    struct Case {
        const char* name;
        int32_t spot;
        uint32_t kind;
        uint32_t expected;
    };
    const Case cases[] = {
        {"a popped-up ball dead on the goal line", 0, ball_pop_up, 3},
        {"a snap dead behind the goal line", -2, ball_snap_or_pitch, 3},
        {"a pass dead behind the goal line", -2, ball_pass, 10},
        {"a punt dead behind the goal line", -1, ball_punt, 10},
        {"a popped-up ball dead on the one", 1, ball_pop_up, 10},
    };
    velmor_test::ConsoleRam ram;
    uint8_t* rdram = ram.rdram();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        word(rdram, ball_spot) = static_cast<uint32_t>(test.spot);
        word(rdram, ball_mode) = test.kind;
        // Cleared for each case, because the last three all expect 10 and a value left by the case
        // before would hide a routine that wrote nothing.
        word(rdram, end_reason) = 0;
        dideve_context ctx = velmor_test::make_call_context({});
        ovl_a_func_80325EF4(rdram, &ctx);
        EXPECT_EQ(word(rdram, end_reason), test.expected);
        EXPECT_EQ(static_cast<uint32_t>(ctx.r2), test.expected);
    }
    dideve_context ctx = velmor_test::make_call_context({});
    // The last case left 10 here, which is also the value expected next, so it has to be cleared
    // first.
    word(rdram, end_reason) = 0;
    ovl_a_func_80325EE4(rdram, &ctx);
    EXPECT_EQ(word(rdram, end_reason), 10u);
    EXPECT_EQ(static_cast<uint32_t>(ctx.r2), 10u);
}

TEST(SmallPlayRoutines, DefendersDrawFromTheirSkillRowInIndexOrder) {
    constexpr uint32_t skill = 10;
    constexpr uint32_t base = 30;
    constexpr uint32_t range = 7;
    for (uint32_t offence = 0; offence < 2; ++offence) {
        SCOPED_TRACE(offence);
        // Fresh RAM for each side: in the first round players 7 to 13 get values, and in the
        // second they are the attackers that must still read 0.
        velmor_test::ConsoleRam ram;
        uint8_t* rdram = ram.rdram();
        const uint32_t defence = 1 - offence;
        word(rdram, offense_team) = offence;
        word(rdram, team_skill + 4 * defence) = skill;
        // The offence gets skill 0 so that a lookup with the wrong team's skill would land in row
        // 0 and give values of 0 to 5 instead of 1000 and up.
        word(rdram, team_skill + 4 * offence) = 0;
        for (uint32_t row = 0; row <= skill; ++row) {
            for (uint32_t k = 0; k < 6; ++k) {
                // Each value encodes its row and column, so a mismatch shows what was read: row
                // 10, column 4 holds 1004 here and -1004 in the role 3 table.
                put_float(rdram, reaction_values + 24 * row + 4 * k, 100.0f * row + k);
                put_float(rdram, role3_reaction_values + 24 * row + 4 * k, -100.0f * row - k);
            }
            word(rdram, reaction_delays + 8 * row) = base + row;
            word(rdram, reaction_delays + 8 * row + 4) = range + row;
        }
        // Two defenders play role 3 and read their own row.
        for (uint32_t index = 0; index < 14; ++index)
            word(rdram, player_at(index) + player::mode) = (index % 7 == 2 || index % 7 == 5) ? 3 : 1;
        constexpr uint32_t seed = 77;
        word(rdram, boot::rand_state) = seed;

        dideve_context ctx = velmor_test::make_call_context({});
        ovl_a_func_80325F40(rdram, &ctx);

        match_test::Generator generator{seed};
        for (uint32_t n = 0; n < 7; ++n) {
            const uint32_t defender = player_at(7 * defence + n);
            const bool own_row = n == 2 || n == 5;
            // The order of the two draws is part of what is tested: first the column among six,
            // then the delay. With skill 10 the delay is 30 + 10 plus a draw with limit 7 + 10 =
            // 17. Swapping the draws, or visiting defenders in another order, would shift every
            // later number.
            const uint32_t choice = generator.draw(6);
            const uint32_t delay = base + skill + generator.draw(range + skill);
            const float value = own_row ? -100.0f * skill - choice : 100.0f * skill + choice;
            EXPECT_EQ(float_at(rdram, defender + player::b10), value) << n;
            EXPECT_EQ(word(rdram, defender + player::delay_timer), delay) << n;
            const uint32_t attacker = player_at(7 * offence + n);
            EXPECT_EQ(word(rdram, attacker + player::b10), 0u);
            EXPECT_EQ(word(rdram, attacker + player::delay_timer), 0u);
        }
        // Equal end states show that the routine made just these fourteen draws, with none spent
        // on the attackers.
        EXPECT_EQ(word(rdram, boot::rand_state), generator.state);
    }
}

// On fourth down the answer is 1 while the whole yards reached are fewer than five past the line
// of scrimmage. Offence 0 counts from x -390 and offence 1 from +390, so -117 and 117 are both 273
// units out; one unit more gives 274 / 7.8 = 35.1 yards and the answer 0.
TEST(SmallPlayRoutines, FourthDownTestCountsWholeYardsFromTheOffencesGoal) {
    struct Case {
        const char* name;
        int32_t down;
        uint32_t offence;
        float x;
        uint32_t expected;
    };
    // Line of scrimmage at the 30: yard 34 is still inside the five, yard 35
    // is not. 273 units make 34.999996 yards with the game's factor.
    const Case cases[] = {
        {"third down passes anywhere", 3, 0, 300.0f, 1},
        {"fourth down, 34.99 yards", 4, 0, -117.0f, 1},
        {"fourth down, 35.1 yards", 4, 0, -116.0f, 0},
        {"fourth down the other way, 34.99 yards", 4, 1, 117.0f, 1},
        {"fourth down the other way, 35.1 yards", 4, 1, 116.0f, 0},
        {"fourth down behind the line", 4, 0, -200.0f, 1},
    };
    velmor_test::ConsoleRam ram;
    uint8_t* rdram = ram.rdram();
    word(rdram, scrimmage_yard) = 30;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        word(rdram, down) = static_cast<uint32_t>(test.down);
        word(rdram, offense_team) = test.offence;
        put_float(rdram, argument_area, test.x);
        dideve_context ctx = velmor_test::make_call_context({argument_area});
        ovl_a_func_80326538(rdram, &ctx);
        EXPECT_EQ(static_cast<uint32_t>(ctx.r2), test.expected);
    }
}

TEST(SmallPlayRoutines, NormalisationKeepsOnlyUsableDirections) {
    struct Case {
        float u, w;
        float expected_u, expected_w;
    };
    // The pair is overwritten in place: 3 and 4 have length 5 and become 0.6 and 0.8. The cut-off
    // lies between lengths 0.00001 and 0.00002; below it both components become 0, which also
    // keeps the zero vector from being divided by its own length.
    const Case cases[] = {
        {3.0f, 4.0f, 0.6f, 0.8f},     {-3.0f, -4.0f, -0.6f, -0.8f}, {0.0f, 250.0f, 0.0f, 1.0f},
        {0.00001f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f},     {0.00002f, 0.0f, 1.0f, 0.0f},
    };
    velmor_test::ConsoleRam ram;
    uint8_t* rdram = ram.rdram();
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.u << ", " << test.w);
        put_float(rdram, argument_area, test.u);
        put_float(rdram, argument_area + 4, test.w);
        dideve_context ctx = velmor_test::make_call_context({argument_area});
        ovl_a_func_803265F8(rdram, &ctx);
        EXPECT_FLOAT_EQ(float_at(rdram, argument_area), test.expected_u);
        EXPECT_FLOAT_EQ(float_at(rdram, argument_area + 4), test.expected_w);
    }
}

TEST(SmallPlayRoutines, TurnTowardAnotherPlayerFoldsToHalfATurn) {
    struct Case {
        int32_t facing;
        int32_t angle;
        uint32_t folded;
        uint32_t whole;
    };
    // A full turn is 1024. The whole difference is facing minus angle, wrapped into 0 to 1023, and
    // the folded one is the smaller of that and 1024 minus it: 1000 - 10 = 990 folds to 34, while
    // 10 - 1000 = -990 wraps to 34 and stays. Exactly half a turn remains 512.
    const Case cases[] = {
        {1000, 10, 34, 990}, {300, 300, 0, 0},   {512, 0, 512, 512},
        {0, 513, 511, 511},  {10, 1000, 34, 34}, {0, 1023, 1, 1},
    };
    constexpr uint32_t from = 3;
    constexpr uint32_t to = 11;
    velmor_test::ConsoleRam ram;
    uint8_t* rdram = ram.rdram();
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.facing << " toward " << test.angle);
        word(rdram, player_at(from) + player::facing) = static_cast<uint32_t>(test.facing);
        // Only the cell from 3 to 11 is planted, so a routine that swapped the two players would
        // read a different cell.
        word(rdram, matrix_cell(player_bearing, from, to)) = static_cast<uint32_t>(test.angle);
        dideve_context ctx = velmor_test::make_call_context({from, to});
        ovl_a_func_8032665C(rdram, &ctx);
        EXPECT_EQ(static_cast<uint32_t>(ctx.r2), test.folded);
        EXPECT_EQ(static_cast<uint32_t>(ctx.r3), test.whole);
    }
}

} // namespace
