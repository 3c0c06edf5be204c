/*
 * Pins the bit layout of the clear pipeline key by comparing it with hand-built values, and shows
 * which colour attachments take part in it.
 */
#include "gpu/metal/metal_mappings.hpp"

#include <gtest/gtest.h>

namespace gpu {
namespace {

TEST(MetalClearPipelineKey, FieldsSitAtTheirBits) {
    MetalClearPipelineDescriptor descriptor;
    // A default descriptor has one sample, which gives 1 << 2, and its Invalid formats add zero
    // bits.
    EXPECT_EQ(createClearPipelineKey(descriptor, false, false), 1u << 2);
    EXPECT_EQ(createClearPipelineKey(descriptor, true, false), (1u << 2) | 1u);
    EXPECT_EQ(createClearPipelineKey(descriptor, false, true), (1u << 2) | 2u);

    descriptor.rasterSampleCount = 4;
    descriptor.colorAttachmentPixelFormats[0] = MetalPixelFormat::RGBA8Unorm;         // 20
    descriptor.colorAttachmentPixelFormats[2] = MetalPixelFormat::RGBA16Float;        // 10
    descriptor.colorAttachmentPixelFormats[6] = MetalPixelFormat::BC7_RGBAUnorm_sRGB; // 74
    descriptor.depthAttachmentPixelFormat = MetalPixelFormat::Depth32Float;           // 32
    // Colour attachment i starts at bit 6 + 7 * i, so attachments 2 and 6 sit at 20 and 48, and
    // depth follows at 6 + 49 = 55.
    const uint64_t expected =
        3u | (4u << 2) | (uint64_t(20) << 6) | (uint64_t(10) << 20) | (uint64_t(74) << 48) | (uint64_t(32) << 55);
    EXPECT_EQ(createClearPipelineKey(descriptor, true, true), expected);

    // Four bits of sample count; an sRGB colour format has no interface value.
    descriptor.rasterSampleCount = 17;
    // Masking 17 with 0xF leaves 1, so the sample field drops from 4 to 1. The colour field drops
    // from 20 to 0.
    descriptor.colorAttachmentPixelFormats[0] = MetalPixelFormat::RGBA8Unorm_sRGB;
    EXPECT_EQ(createClearPipelineKey(descriptor, true, true), expected - (3u << 2) - (uint64_t(20) << 6));
}

TEST(MetalClearPipelineKey, TheEighthColourAttachmentIsNotKeyed) {
    MetalClearPipelineDescriptor first;
    first.colorAttachmentPixelFormats[7] = MetalPixelFormat::RGBA8Unorm;
    MetalClearPipelineDescriptor second;
    second.colorAttachmentPixelFormats[7] = MetalPixelFormat::R32Float;
    EXPECT_EQ(createClearPipelineKey(first, false, false), createClearPipelineKey(second, false, false));
    // The same format in the seventh slot does change the key, so the equality above comes from
    // the slot and not from the format.
    second.colorAttachmentPixelFormats[6] = MetalPixelFormat::R32Float;
    EXPECT_NE(createClearPipelineKey(first, false, false), createClearPipelineKey(second, false, false));
}

} // namespace
} // namespace gpu
