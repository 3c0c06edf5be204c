#include "gpu/metal/metal_mappings.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace gpu {
namespace {

template <typename T>
uint64_t number(T value) {
    return static_cast<uint64_t>(value);
}

// Maps interface values 0 to expected.size() - 1 and one beyond, which takes
// the fallback, and compares Metal's numbers.
template <typename Interface, typename Map>
void expect_numbers(Map map, const std::vector<uint64_t>& expected, uint64_t fallback) {
    for (uint32_t value = 0; value < expected.size(); value++)
        EXPECT_EQ(number(map(static_cast<Interface>(value))), expected[value]) << "value " << value;
    EXPECT_EQ(number(map(static_cast<Interface>(expected.size()))), fallback) << "value " << expected.size();
}

TEST(MetalStates, TextureTypes) {
    using D = RenderTextureDimension;
    struct Case {
        D dimension;
        uint32_t samples;
        uint32_t arraySize;
        uint64_t expected;
    };
    const Case cases[] = {
        {D::TEXTURE_1D, 1, 1, 0}, {D::TEXTURE_1D, 1, 2, 1}, {D::TEXTURE_2D, 1, 1, 2},     {D::TEXTURE_2D, 1, 0, 2},
        {D::TEXTURE_2D, 4, 1, 4}, {D::TEXTURE_2D, 1, 2, 3}, {D::TEXTURE_2D, 2, 6, 8},     {D::TEXTURE_3D, 1, 1, 7},
        {D::TEXTURE_3D, 4, 3, 7}, {D::UNKNOWN, 1, 1, 2},    {static_cast<D>(9), 1, 4, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(number(mapTextureType(c.dimension, c.samples, c.arraySize)), c.expected)
            << number(c.dimension) << " " << c.samples << " " << c.arraySize;
        EXPECT_EQ(
            number(mapTextureViewType(static_cast<RenderTextureViewDimension>(c.dimension), c.samples, c.arraySize)),
            c.expected);
    }
    EXPECT_EQ(number(mapTextureViewType(RenderTextureViewDimension::TEXTURE_CUBE, 1, 6)), 5u);
    EXPECT_EQ(number(mapTextureViewType(RenderTextureViewDimension::TEXTURE_CUBE, 1, 12)), 6u);
    EXPECT_EQ(number(mapTextureViewType(RenderTextureViewDimension::TEXTURE_2D, 4, 1)), 4u);
}

TEST(MetalStates, ADimensionEqualsTheViewDimensionOfTheSameValue) {
    EXPECT_TRUE(RenderTextureDimension::TEXTURE_2D == RenderTextureViewDimension::TEXTURE_2D);
    EXPECT_TRUE(RenderTextureViewDimension::TEXTURE_3D == RenderTextureDimension::TEXTURE_3D);
    EXPECT_FALSE(RenderTextureDimension::TEXTURE_2D == RenderTextureViewDimension::TEXTURE_CUBE);
    EXPECT_FALSE(RenderTextureDimension::TEXTURE_1D == RenderTextureViewDimension::TEXTURE_2D);
}

TEST(MetalStates, Samplers) {
    // Filters: Nearest 0, Linear 1; mip filters: Nearest 1, Linear 2.
    expect_numbers<RenderFilter>(mapSamplerMinMagFilter, {0, 0, 1}, 0);
    expect_numbers<RenderMipmapMode>(mapSamplerMipFilter, {1, 1, 2}, 1);
    // Repeat 2, MirrorRepeat 3, ClampToEdge 0, ClampToBorderColor 5, MirrorClampToEdge 1.
    expect_numbers<RenderTextureAddressMode>(mapSamplerAddressMode, {2, 2, 3, 0, 5, 1}, 2);
    // TransparentBlack 0, OpaqueBlack 1, OpaqueWhite 2.
    expect_numbers<RenderBorderColor>(mapSamplerBorderColor, {0, 0, 1, 2}, 0);
    // Never 0 to Always 7, in the interface's order from 1.
    expect_numbers<RenderComparisonFunction>(mapCompareFunction, {0, 0, 1, 2, 3, 4, 5, 6, 7}, 0);
}

TEST(MetalStates, Primitives) {
    // Classes: Point 1, Line 2, Triangle 3; a fan is no Metal class.
    expect_numbers<RenderPrimitiveTopology>(mapPrimitiveTopologyClass, {1, 1, 2, 2, 3, 3, 1}, 1);
    // Types: Point 0, Line 1, LineStrip 2, Triangle 3, TriangleStrip 4.
    expect_numbers<RenderPrimitiveTopology>(mapPrimitiveType, {0, 0, 1, 2, 3, 4, 0}, 0);
}

TEST(MetalStates, Blending) {
    // Add 0, Subtract 1, ReverseSubtract 2, Min 3, Max 4.
    expect_numbers<RenderBlendOperation>(mapBlendOperation, {0, 0, 1, 2, 3, 4}, 0);
    // Zero 0, One 1, SourceColor 2, OneMinusSourceColor 3, SourceAlpha 4,
    // OneMinusSourceAlpha 5, DestinationAlpha 8, OneMinusDestinationAlpha 9,
    // DestinationColor 6, OneMinusDestinationColor 7, SourceAlphaSaturated 10,
    // BlendColor 11, OneMinusBlendColor 12, Source1Color 15,
    // OneMinusSource1Color 16, Source1Alpha 17, OneMinusSource1Alpha 18.
    expect_numbers<RenderBlend>(mapBlendFactor, {0, 0, 1, 2, 3, 4, 5, 8, 9, 6, 7, 10, 11, 12, 15, 16, 17, 18}, 0);
}

TEST(MetalStates, StencilOperations) {
    // Keep 0, Zero 1, Replace 2, IncrementClamp 3, DecrementClamp 4, Invert 5,
    // IncrementWrap 6, DecrementWrap 7.
    expect_numbers<RenderStencilOp>(mapStencilOperation, {0, 0, 1, 2, 3, 4, 5, 6, 7}, 0);
}

TEST(MetalStates, WriteMaskBitsAreReversed) {
    const uint64_t expected[16] = {0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15};
    for (uint8_t mask = 0; mask < 16; mask++)
        EXPECT_EQ(mapColorWriteMask(mask), expected[mask]) << int(mask);
}

TEST(MetalStates, ClearColourIsWidened) {
    const MetalClearColor color = mapClearColor({0.25f, 0.1f, 1.0f, 0.0f});
    EXPECT_EQ(color, (MetalClearColor{0.25, double(0.1f), 1.0, 0.0}));
}

} // namespace
} // namespace gpu
