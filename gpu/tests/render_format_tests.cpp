/*
 * Pins down the byte sizes, numeric values and kinds of the render formats. Sizes are checked
 * through a table of raw integers, so that values outside the enumeration can be tried too. The
 * value checks hold the families in place for code that relies on their order or stores the
 * numbers.
 */
#include "gpu/render_format.hpp"

#include <gtest/gtest.h>

namespace gpu {
namespace {

TEST(RenderFormatSize, GivesBytesPerTexelOrBlock) {
    struct Case {
        // Kept as an integer and cast back at the call, which lets rows such as 75 and 0xFFFFFFFF
        // stand beside named formats.
        uint32_t value;
        uint32_t bytes;
    };
    // Uncompressed rows count bytes per texel, as in three 32-bit channels giving 12; BC rows
    // count bytes per 4x4 block, so 8 means half a byte per texel. D32_FLOAT_S8_UINT counts 8
    // although its 40 bits would fit in 5. The value 75, one past BC7_UNORM_SRGB, gives 1 just as
    // UNKNOWN does.
    const Case cases[] = {
        {static_cast<uint32_t>(RenderFormat::UNKNOWN), 1},
        {static_cast<uint32_t>(RenderFormat::R32G32B32A32_FLOAT), 16},
        {static_cast<uint32_t>(RenderFormat::R32G32B32_SINT), 12},
        {static_cast<uint32_t>(RenderFormat::R16G16B16A16_SINT), 8},
        {static_cast<uint32_t>(RenderFormat::B8G8R8A8_UNORM), 4},
        {static_cast<uint32_t>(RenderFormat::R32_TYPELESS), 4},
        {static_cast<uint32_t>(RenderFormat::D32_FLOAT), 4},
        {static_cast<uint32_t>(RenderFormat::D32_FLOAT_S8_UINT), 8},
        {static_cast<uint32_t>(RenderFormat::R32_SINT), 4},
        {static_cast<uint32_t>(RenderFormat::R8G8_TYPELESS), 2},
        {static_cast<uint32_t>(RenderFormat::D16_UNORM), 2},
        {static_cast<uint32_t>(RenderFormat::R8_SINT), 1},
        {static_cast<uint32_t>(RenderFormat::BC1_UNORM), 8},
        {static_cast<uint32_t>(RenderFormat::BC2_TYPELESS), 16},
        {static_cast<uint32_t>(RenderFormat::BC4_SNORM), 8},
        {static_cast<uint32_t>(RenderFormat::BC6H_SF16), 16},
        {static_cast<uint32_t>(RenderFormat::BC7_TYPELESS), 16},
        {static_cast<uint32_t>(RenderFormat::BC7_UNORM_SRGB), 16},
        {75, 1},
        {0xFFFFFFFF, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RenderFormatSize(static_cast<RenderFormat>(c.value)), c.bytes) << "format " << c.value;
}

// Inserting a format in the middle shifts every later value, and the first failing line shows
// which stretch of the enumeration moved.
TEST(RenderFormatSize, FamiliesSitAtTheirValues) {
    EXPECT_EQ(static_cast<uint32_t>(RenderFormat::B8G8R8A8_UNORM), 24u);
    EXPECT_EQ(static_cast<uint32_t>(RenderFormat::D32_FLOAT_S8_UINT), 33u);
    EXPECT_EQ(static_cast<uint32_t>(RenderFormat::R32_UINT), 35u);
    EXPECT_EQ(static_cast<uint32_t>(RenderFormat::R16_UINT), 46u);
    EXPECT_EQ(static_cast<uint32_t>(RenderFormat::R8_UINT), 51u);
    EXPECT_EQ(static_cast<uint32_t>(RenderFormat::BC1_TYPELESS), 54u);
    EXPECT_EQ(static_cast<uint32_t>(RenderFormat::BC7_UNORM_SRGB), 74u);
}

TEST(RenderFormatKinds, DepthAndBlockCompressed) {
    EXPECT_TRUE(RenderFormatIsDepth(RenderFormat::D16_UNORM));
    EXPECT_TRUE(RenderFormatIsDepth(RenderFormat::D32_FLOAT_S8_UINT));
    EXPECT_FALSE(RenderFormatIsDepth(RenderFormat::R32_FLOAT));
    // The two positive cases are the values 54 and 74, the ends of the BC stretch, so a range
    // check that is off by one fails here.
    EXPECT_TRUE(RenderFormatIsBlockCompressed(RenderFormat::BC1_TYPELESS));
    EXPECT_TRUE(RenderFormatIsBlockCompressed(RenderFormat::BC7_UNORM_SRGB));
    EXPECT_FALSE(RenderFormatIsBlockCompressed(RenderFormat::R8_SINT));
}

} // namespace
} // namespace gpu
