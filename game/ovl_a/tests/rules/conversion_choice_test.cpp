// The computer's conversion choice on crafted console RAM: the margins that
// decide without a draw, the overlay's odds in between, and the smarter
// play calling that replaces the game's rule.
#include "match_fakes.hpp"
#include "seeded_draws.hpp"

#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <boot/console_library_names.hpp>

#include <velmor_test/console_ram.hpp>
#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

namespace {

using namespace ovl_a;
using dideve::memory::word;

constexpr uint32_t odds = 0x80337424; // a word a deficit from 8 down to -8
constexpr uint32_t seed = 4242;

class ConversionChoice : public testing::Test {
protected:
    ConversionChoice() {
        match_test::reset_fakes();
        // Odds 0 to 10 out of ten, by deficit: 8 - d for d from 8 down to -2.
        for (int32_t deficit = -8; deficit <= 8; ++deficit)
            word(rdram, odds + 4 * static_cast<uint32_t>(8 - deficit)) =
                static_cast<uint32_t>(deficit >= 0 ? 10 - deficit : -deficit);
    }
    // Side `side` has `own` points, the other `other`, in two periods each.
    uint32_t choose(uint32_t side, int32_t own, int32_t other) {
        for (uint32_t period = 0; period < 7; ++period)
            for (uint32_t team = 0; team < 2; ++team)
                word(rdram, period_points + score_team_stride * team + 4 * period) = 0;
        word(rdram, period_points + score_team_stride * side) = static_cast<uint32_t>(own - 1);
        word(rdram, period_points + score_team_stride * side + 4 * 4) = 1;
        word(rdram, period_points + score_team_stride * (1 - side) + 4 * 2) = static_cast<uint32_t>(other);
        word(rdram, boot::rand_state) = seed;
        dideve_context ctx = velmor_test::make_call_context({side});
        ovl_a_func_8033067C(rdram, &ctx);
        return static_cast<uint32_t>(ctx.r2);
    }
    velmor_test::ConsoleRam ram;
    uint8_t* rdram = ram.rdram();
};

TEST_F(ConversionChoice, ClearMarginsDecideWithoutADraw) {
    struct Case {
        const char* name;
        uint32_t side;
        int32_t own, other;
        uint32_t expected;
    };
    const Case cases[] = {
        {"leading by 9 kicks", 0, 20, 11, 0},
        {"leading by 30 kicks", 1, 37, 7, 0},
        {"trailing by 9 goes for two", 1, 6, 15, 1},
        {"trailing by 21 goes for two", 0, 7, 28, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(choose(test.side, test.own, test.other), test.expected);
        EXPECT_EQ(word(rdram, boot::rand_state), seed);
    }
}

TEST_F(ConversionChoice, BetweenTheMarginsTheOddsForTheDeficit) {
    for (int32_t deficit = -8; deficit <= 8; ++deficit) {
        SCOPED_TRACE(deficit);
        const uint32_t side = deficit < 0 ? 1 : 0;
        const int32_t chance = deficit >= 0 ? 10 - deficit : -deficit;
        match_test::Generator generator{seed};
        const uint32_t expected = static_cast<int32_t>(generator.draw(10)) < chance ? 1 : 0;
        EXPECT_EQ(choose(side, 14, 14 + deficit), expected);
        EXPECT_EQ(word(rdram, boot::rand_state), generator.state);
    }
}

TEST_F(ConversionChoice, SmarterPlayCallingDecidesAlone) {
    for (int32_t answer : {0, 1}) {
        match_test::fakes().smart_conversion = answer;
        // Trailing by 12 would go for two, leading by 12 would kick.
        EXPECT_EQ(choose(0, 0, 12), static_cast<uint32_t>(answer));
        EXPECT_EQ(choose(0, 12, 0), static_cast<uint32_t>(answer));
        EXPECT_EQ(word(rdram, boot::rand_state), seed);
    }
}

} // namespace
