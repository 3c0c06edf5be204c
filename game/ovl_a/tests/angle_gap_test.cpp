// The gap between a player's facing and his bearing to another, on crafted
// console RAM.
#include <ovl_a/control_names.hpp>
#include <ovl_a/functions.hpp>

#include <velmor_test/console_ram.hpp>
#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

namespace {

using namespace ovl_a;
using game_code::word;

TEST(AngleGap, FacingAgainstBearingFoldsIntoHalfATurn) {
    struct Case {
        int32_t facing;
        int32_t bearing;
        int32_t gap;
        int32_t remainder;
    };
    // (facing - bearing + 1024) with the remainder of a truncating division
    // by 1024; the gap is that remainder up to 512, else 1024 minus it.
    const Case cases[] = {
        {0, 0, 0, 0},          {100, 0, 100, 100},  {0, 100, 100, 924},  {512, 0, 512, 512},
        {513, 0, 511, 513},    {1023, 0, 1, 1023},  {0, 1023, 1, 1},     {300, 900, 424, 424},
        {900, 300, 424, 600},
    };
    velmor_test::ConsoleRam ram;
    uint8_t* rdram = ram.rdram();
    const uint32_t i = 3;
    const uint32_t j = 9;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << ", bearing " << c.bearing);
        word(rdram, player_at(i) + player::facing) = static_cast<uint32_t>(c.facing);
        word(rdram, matrix_cell(player_bearing, i, j)) = static_cast<uint32_t>(c.bearing);
        dideve_context ctx = velmor_test::make_call_context({i, j}, 0x80600000);
        ovl_a_func_8032665C(rdram, &ctx);
        EXPECT_EQ(static_cast<int32_t>(ctx.r2), c.gap);
        EXPECT_EQ(static_cast<int32_t>(ctx.r3), c.remainder);
    }
}

} // namespace
