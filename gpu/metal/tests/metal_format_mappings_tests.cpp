/*
 * Checks the format mappings against expectations written out by hand. The forward and reverse
 * pixel tests use raw Metal numbers, so a wrong enumerator value is caught as well as a wrong
 * table entry. The vertex tests split that work: one checks which enumerator is chosen, the other
 * which number it has. The alignment test puts a scripted device behind the query interface to
 * reach each fallback.
 */
#include "gpu/metal/metal_mappings.hpp"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace gpu {
namespace {

// Turns the format into a plain integer, so that it compares directly with the expected Metal
// numbers.
uint64_t number(MetalPixelFormat format) { return static_cast<uint64_t>(format); }

// Every interface format with the Metal pixel format number it takes.
const std::vector<uint64_t> pixel_format_numbers = {
    0,                                           // unknown
    125, 125, 123, 124,                          // R32G32B32A32
    125, 125, 123, 124,                          // R32G32B32: widened to four components
    115, 115, 110, 113, 112, 114,                // R16G16B16A16
    105, 105, 103, 104,                          // R32G32
    70,  70,  73,  72,  74,                      // R8G8B8A8
    80,                                          // B8G8R8A8
    65,  65,  60,  63,  62,  64,                 // R16G16
    55,  252, 260, 55,  53,  54,                 // R32 typeless, D32, D32S8, R32
    30,  30,  33,  32,  34,                      // R8G8
    25,  25,  250, 20,  23,  22,  24,            // R16 typeless and float, D16, R16
    10,  10,  13,  12,  14,                      // R8
    130, 130, 131, 132, 132, 133, 134, 134, 135, // BC1 to BC3
    140, 140, 141, 142, 142, 143,                // BC4, BC5
    150, 151, 150,                               // BC6H
    152, 152, 153,                               // BC7
};

TEST(MetalFormats, EveryInterfaceFormatTakesItsPixelFormat) {
    // An assertion and not an expectation, because the loop below would read past the end of a
    // shorter vector.
    ASSERT_EQ(pixel_format_numbers.size(), 75u);
    for (uint32_t value = 0; value < 75; value++)
        EXPECT_EQ(number(mapPixelFormat(static_cast<RenderFormat>(value))), pixel_format_numbers[value]) << value;
    // 75 is the first value past the table. The largest 32-bit value shows that the bounds check
    // also holds far outside.
    EXPECT_EQ(number(mapPixelFormat(static_cast<RenderFormat>(75))), 0u);
    EXPECT_EQ(number(mapPixelFormat(static_cast<RenderFormat>(0xFFFFFFFF))), 0u);
}

// The reverse mapping has to choose among several sources. Number 125 comes back as 2, the
// four-component float, though 1, 5 and 6 lead to it too; 55 comes back as 34 and not as the
// typeless 31.
TEST(MetalFormats, PixelFormatsGoBackToTheTypedInterfaceFormat) {
    // Each pixel format of the table maps back to the last interface value
    // that is not typeless and maps to it.
    const std::map<uint64_t, uint32_t> back = {
        {125, 2},  {123, 3},  {124, 4},  {115, 10}, {110, 11}, {113, 12}, {112, 13}, {114, 14}, {105, 16},
        {103, 17}, {104, 18}, {70, 20},  {73, 21},  {72, 22},  {74, 23},  {80, 24},  {65, 26},  {60, 27},
        {63, 28},  {62, 29},  {64, 30},  {252, 32}, {260, 33}, {55, 34},  {53, 35},  {54, 36},  {30, 38},
        {33, 39},  {32, 40},  {34, 41},  {25, 43},  {250, 44}, {20, 45},  {23, 46},  {22, 47},  {24, 48},
        {10, 50},  {13, 51},  {12, 52},  {14, 53},  {130, 55}, {131, 56}, {132, 58}, {133, 59}, {134, 61},
        {135, 62}, {140, 64}, {141, 65}, {142, 67}, {143, 68}, {151, 70}, {150, 71}, {152, 73}, {153, 74},
    };
    for (const auto& [metal, interface] : back)
        EXPECT_EQ(static_cast<uint32_t>(mapRenderFormat(static_cast<MetalPixelFormat>(metal))), interface) << metal;
    // The sRGB colour formats and formats outside the table.
    for (const uint64_t other : {0u, 71u, 81u, 11u, 126u, 255u})
        EXPECT_EQ(mapRenderFormat(static_cast<MetalPixelFormat>(other)), RenderFormat::UNKNOWN) << other;
}

// The map lists only formats that have a vertex format. A value without an entry is expected to
// give Invalid, which covers typeless and depth formats without naming them.
TEST(MetalFormats, VertexFormatsKeepCountSizeAndType) {
    using V = MetalVertexFormat;
    const std::map<uint32_t, V> vertex = {
        {2, V::Float4},
        {3, V::UInt4},
        {4, V::Int4},
        {6, V::Float3},
        {7, V::UInt3},
        {8, V::Int3},
        {10, V::Half4},
        {11, V::UShort4Normalized},
        {12, V::UShort4},
        {13, V::Short4Normalized},
        {14, V::Short4},
        {16, V::Float2},
        {17, V::UInt2},
        {18, V::Int2},
        {20, V::UChar4Normalized},
        {21, V::UChar4},
        {22, V::Char4Normalized},
        {23, V::Char4},
        {24, V::UChar4Normalized_BGRA},
        {26, V::Half2},
        {27, V::UShort2Normalized},
        {28, V::UShort2},
        {29, V::Short2Normalized},
        {30, V::Short2},
        {34, V::Float},
        {35, V::UInt},
        {36, V::Int},
        {38, V::UChar2Normalized},
        {39, V::UChar2},
        {40, V::Char2Normalized},
        {41, V::Char2},
        {43, V::Half},
        {45, V::UShortNormalized},
        {46, V::UShort},
        {47, V::ShortNormalized},
        {48, V::Short},
        {50, V::UCharNormalized},
        {51, V::UChar},
        {52, V::CharNormalized},
        {53, V::Char},
    };
    // Running to 80 passes both the end of the vertex table, at 54, and the last interface format,
    // 74. Gaps inside the table and values outside it are thus checked alike.
    for (uint32_t value = 0; value <= 80; value++) {
        const auto found = vertex.find(value);
        const V expected = found == vertex.end() ? V::Invalid : found->second;
        EXPECT_EQ(mapVertexFormat(static_cast<RenderFormat>(value)), expected) << value;
    }
}

// The test above compares enumerators with each other and would still pass if one had the wrong
// number. This one ties them to the numeric values of Metal's own enumeration.
TEST(MetalFormats, VertexFormatNumbersAreMetals) {
    using V = MetalVertexFormat;
    const std::pair<V, uint64_t> numbers[] = {
        {V::Invalid, 0},
        {V::UChar2, 1},
        {V::UChar4, 3},
        {V::Char2, 4},
        {V::Char4, 6},
        {V::UChar2Normalized, 7},
        {V::UChar4Normalized, 9},
        {V::Char2Normalized, 10},
        {V::Char4Normalized, 12},
        {V::UShort2, 13},
        {V::UShort4, 15},
        {V::Short2, 16},
        {V::Short4, 18},
        {V::UShort2Normalized, 19},
        {V::UShort4Normalized, 21},
        {V::Short2Normalized, 22},
        {V::Short4Normalized, 24},
        {V::Half2, 25},
        {V::Half4, 27},
        {V::Float, 28},
        {V::Float2, 29},
        {V::Float3, 30},
        {V::Float4, 31},
        {V::Int, 32},
        {V::Int2, 33},
        {V::Int3, 34},
        {V::Int4, 35},
        {V::UInt, 36},
        {V::UInt2, 37},
        {V::UInt3, 38},
        {V::UInt4, 39},
        {V::UChar4Normalized_BGRA, 42},
        {V::UChar, 45},
        {V::Char, 46},
        {V::UCharNormalized, 47},
        {V::CharNormalized, 48},
        {V::UShort, 49},
        {V::Short, 50},
        {V::UShortNormalized, 51},
        {V::ShortNormalized, 52},
        {V::Half, 53},
    };
    for (const auto& [format, value] : numbers)
        EXPECT_EQ(static_cast<uint64_t>(format), value);
}

// R32_SINT is among the other formats because its width alone must not select 32-bit indices. The
// numbers are checked too: Metal uses 0 for 16-bit and 1 for 32-bit indices.
TEST(MetalFormats, OnlyThe32BitUnsignedFormatIndexesWith32Bits) {
    EXPECT_EQ(mapIndexFormat(RenderFormat::R32_UINT), MetalIndexType::UInt32);
    EXPECT_EQ(static_cast<uint64_t>(MetalIndexType::UInt32), 1u);
    for (const RenderFormat other : {RenderFormat::R16_UINT, RenderFormat::R32_SINT, RenderFormat::UNKNOWN})
        EXPECT_EQ(static_cast<uint64_t>(mapIndexFormat(other)), 0u);
}

// A device that answers as the test says, and records what it was asked.
class AnsweringDevice : public MetalLinearTextureQueries {
public:
    // A minimum of 0 plays a device that gives no alignment, and an empty optional one that cannot
    // tell its family.
    AnsweringDevice(uint64_t minimum, std::optional<bool> apple3) : minimum_(minimum), apple3_(apple3) {}
    uint64_t minimumLinearTextureAlignment(MetalPixelFormat format) const override {
        // The override is const, so the recording member has to be mutable.
        asked = format;
        return minimum_;
    }
    std::optional<bool> supportsFamily(MetalGPUFamily family) const override {
        // 1003 is Metal's number for the Apple3 family. The expectation does not stop the call, so
        // the scripted answer is still returned after a mismatch.
        EXPECT_EQ(static_cast<int64_t>(family), 1003);
        return apple3_;
    }
    // Holds the format of the latest query and stays Invalid if the device was not asked for an
    // alignment.
    mutable MetalPixelFormat asked = MetalPixelFormat::Invalid;

private:
    uint64_t minimum_;
    std::optional<bool> apple3_;
};

TEST(MetalFormats, LinearAlignmentFallsBackByFamily) {
    struct Case {
        uint64_t minimum;
        std::optional<bool> apple3;
        uint64_t expected;
    };
    // The first two cases show that a nonzero minimum wins whatever the family, even 4, which is
    // below both fallbacks. The other three have no minimum and reach 16 for a yes, and 64 for a
    // no or no answer.
    for (const Case& c :
         {Case{256, true, 256}, Case{4, false, 4}, Case{0, true, 16}, Case{0, false, 64}, Case{0, std::nullopt, 64}}) {
        // A new device for each case starts with the recorded format at Invalid, so an earlier
        // query cannot satisfy the last check.
        const AnsweringDevice device(c.minimum, c.apple3);
        EXPECT_EQ(alignmentForRenderFormat(device, RenderFormat::R16G16_FLOAT), c.expected) << c.minimum;
        // 65 is RG16Float, the pixel format of R16G16_FLOAT. It proves that the device was asked
        // about the mapped format, also in the cases that end in a fallback.
        EXPECT_EQ(number(device.asked), 65u);
    }
}

} // namespace
} // namespace gpu
