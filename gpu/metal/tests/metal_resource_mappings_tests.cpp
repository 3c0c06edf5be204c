#include "gpu/metal/metal_mappings.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace gpu {
namespace {

template <typename T>
uint64_t number(T value) {
    return static_cast<uint64_t>(value);
}

TEST(MetalResources, StorageByHeapType) {
    // Shared with untracked hazards is 256; private with untracked is 288.
    const std::vector<uint64_t> options = {288, 288, 256, 256, 256, 288};
    // Shared 0, Private 2.
    const std::vector<uint64_t> modes = {2, 2, 0, 0, 2, 2};
    for (uint32_t heap = 0; heap < options.size(); heap++) {
        EXPECT_EQ(mapResourceOption(static_cast<RenderHeapType>(heap)), options[heap]) << heap;
        EXPECT_EQ(number(mapStorageMode(static_cast<RenderHeapType>(heap))), modes[heap]) << heap;
    }
}

TEST(MetalResources, DescriptorRanges) {
    // Data types: None 0, Texture 58, Sampler 59, Pointer 60,
    // PrimitiveAccelerationStructure 117. Usages: Read 1, Write 2.
    struct Row {
        uint64_t dataType;
        uint64_t usage;
    };
    const Row rows[] = {
        {0, 0},   // unknown
        {60, 1},  // constant buffer
        {58, 1},  // formatted buffer
        {58, 3},  // read-write formatted buffer
        {58, 1},  // texture
        {58, 3},  // read-write texture
        {59, 1},  // sampler
        {60, 1},  // structured buffer
        {60, 3},  // read-write structured buffer
        {60, 1},  // byte-address buffer
        {60, 3},  // read-write byte-address buffer
        {117, 1}, // acceleration structure
        {0, 0},   // outside the enumeration
    };
    for (uint32_t type = 0; type < std::size(rows); type++) {
        const auto range = static_cast<RenderDescriptorRangeType>(type);
        EXPECT_EQ(number(mapDataType(range)), rows[type].dataType) << type;
        EXPECT_EQ(mapResourceUsage(range), rows[type].usage) << type;
    }
}

TEST(MetalResources, TextureUsage) {
    // ShaderRead 1, ShaderWrite 2, RenderTarget 4.
    struct Case {
        uint32_t flags;
        uint64_t expected;
    };
    for (const Case& c : {Case{0x1, 5}, Case{0x2, 5}, Case{0x3, 5}, Case{0x9, 7}, Case{0x8, 3}, Case{0x0, 1}})
        EXPECT_EQ(mapTextureUsage(c.flags), c.expected) << c.flags;
    for (const Case& c : {Case{0x0, 1}, Case{0x10, 1}, Case{0x200, 3}, Case{0x214, 3}})
        EXPECT_EQ(mapTextureUsageFromBufferFlags(c.flags), c.expected) << c.flags;
}

TEST(MetalResources, Swizzles) {
    // Zero 0, One 1, Red 2, Green 3, Blue 4, Alpha 5.
    const uint64_t expected[] = {2, 0, 1, 2, 3, 4, 5, 2, 2};
    for (uint8_t value = 0; value < std::size(expected); value++)
        EXPECT_EQ(number(mapTextureSwizzle(static_cast<RenderSwizzle>(value))), expected[value]) << int(value);

    using S = RenderSwizzle;
    using M = MetalTextureSwizzle;
    EXPECT_EQ(mapTextureSwizzleChannels({}), (MetalTextureSwizzleChannels{M::Red, M::Green, M::Blue, M::Alpha}));
    EXPECT_EQ(mapTextureSwizzleChannels({S::A, S::B, S::ONE, S::ZERO}),
              (MetalTextureSwizzleChannels{M::Alpha, M::Blue, M::One, M::Zero}));
    EXPECT_EQ(mapTextureSwizzleChannels({S::IDENTITY, static_cast<S>(7), static_cast<S>(200), S::R}),
              (MetalTextureSwizzleChannels{M::Red, M::Red, M::Red, M::Red}));
    EXPECT_EQ(number(M::Red), 2u);
}

TEST(MetalResources, DeviceTypeByLocation) {
    // Built in 0, slot 1, external 2, unspecified all ones; the interface's
    // types: unknown 0, integrated 1, discrete 2.
    struct Case {
        uint64_t location;
        uint32_t expected;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{2, 2}, Case{3, 0}, Case{~uint64_t(0), 0}})
        EXPECT_EQ(number(mapDeviceType(static_cast<MetalDeviceLocation>(c.location))), c.expected) << c.location;
}

} // namespace
} // namespace gpu
