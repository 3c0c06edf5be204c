// The computer's onside-kick decision on crafted console RAM: its two
// draws, then the quarter, the score and the clock.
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
using match_test::seed_where;

// Outcomes of the decision's two draws that the cases ask for. The whim rests on the first draw
// alone, so its cases leave the second draw open.
enum class Draws { whim, refused, neither };

// Has seed_where find a generator state whose first two draws meet the predicate. The refused and
// neither predicates both exclude a first draw divisible by 33, so a whim can't settle a case
// meant for the score and the clock.
uint32_t seed_for(Draws draws) {
    switch (draws) {
    case Draws::whim:
        return seed_where([](uint32_t first, uint32_t) { return first % 33 == 0; });
    case Draws::refused:
        return seed_where([](uint32_t first, uint32_t second) { return first % 33 != 0 && second % 5 == 0; });
    case Draws::neither:
        break;
    }
    // Reached for neither, which breaks out of the switch.
    return seed_where([](uint32_t first, uint32_t second) { return first % 33 != 0 && second % 5 != 0; });
}

TEST(OnsideDecision, AWhimEarlyAndATrailingSideLate) {
    struct Case {
        const char* name;
        Draws draws;
        int32_t period;
        uint32_t kicking;
        int32_t kicking_points;
        int32_t other_points;
        // In the last minute the second-lowest byte is the seconds: 0x003C00 is 0x3C, 60 seconds,
        // and brings no kick, while 0x003BFF, one unit less, does.
        uint32_t clock;
        uint32_t expected;
    };
    const Case cases[] = {
        {"a whim in the first quarter", Draws::whim, 0, 0, 0, 0, 0x0F0000, 1},
        {"a whim even when leading", Draws::whim, 3, 1, 30, 0, 0x010000, 1},
        {"trailing by 8 but refused", Draws::refused, 3, 0, 0, 8, 0x000500, 0},
        {"third quarter, trailing by 20", Draws::neither, 2, 0, 0, 20, 0x000500, 0},
        {"fourth quarter, trailing by 8", Draws::neither, 3, 0, 3, 11, 0x050000, 1},
        {"fourth quarter, trailing by 7 with a minute left", Draws::neither, 3, 1, 7, 14, 0x003C00, 0},
        {"fourth quarter, trailing by 1 with 59 seconds left", Draws::neither, 3, 1, 13, 14, 0x003BFF, 1},
        {"overtime, level with 10 seconds left", Draws::neither, 4, 0, 7, 7, 0x000A00, 0},
        {"overtime, leading", Draws::neither, 5, 0, 10, 7, 0x000A00, 0},
    };
    velmor_test::ConsoleRam ram;
    uint8_t* rdram = ram.rdram();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The RAM isn't cleared between cases, so the words the decision depends on are written
        // again in each pass.
        word(rdram, boot::rand_state) = seed_for(test.draws);
        word(rdram, period_index) = static_cast<uint32_t>(test.period);
        word(rdram, offense_team) = test.kicking;
        word(rdram, game_clock) = test.clock;
        // A side's score is the sum of its periods' points.
        for (uint32_t side = 0; side < 2; ++side)
            for (uint32_t period = 0; period < 7; ++period)
                word(rdram, period_points + score_team_stride * side + 4 * period) = 0;
        const uint32_t other = 1 - test.kicking;
        // The score is spread over periods 0 and 2, and the other side's sits in period 6, so a
        // sum that skips one of these gets the margin wrong. A score of 0 is stored as -3 and 3.
        word(rdram, period_points + score_team_stride * test.kicking) = static_cast<uint32_t>(test.kicking_points - 3);
        word(rdram, period_points + score_team_stride * test.kicking + 8) = 3;
        word(rdram, period_points + score_team_stride * other + 4 * 6) = static_cast<uint32_t>(test.other_points);
        dideve_context ctx = velmor_test::make_call_context({});
        ovl_a_func_80303880(rdram, &ctx);
        EXPECT_EQ(static_cast<uint32_t>(ctx.r2), test.expected);
    }
}

} // namespace
