// Render-target and native-image sizes: scaled sizes round half away from
// zero and stay within 1..16384, a target wider than its vertical scale is
// aligned to whole console pixels, and console images take their pixel
// size's bytes.
#include <lantern/render/lantern_native_target.hpp>
#include <lantern/render/lantern_render_target.hpp>

#include <gtest/gtest.h>

using namespace Lantern;

TEST(RenderTargetSizes, ScaledSizesAndMisalignment) {
    struct Case {
        uint32_t width, height;
        hlslpp::float2 scale;
        uint32_t scaledWidth, scaledHeight, misalignX;
    };
    const Case cases[] = {
        {320, 240, {1.0f, 1.0f}, 320, 240, 0},
        {320, 240, {3.0f, 3.0f}, 960, 720, 0},
        // 1280 against 960 at the vertical scale: centred by 160, and 160
        // is one past a multiple of 3.
        {320, 240, {4.0f, 3.0f}, 1280, 720, 2},
        {320, 240, {2.5f, 2.0f}, 800, 480, 0},
        {3, 3, {1.5f, 1.5f}, 5, 5, 0},
        {320, 240, {0.001f, 0.001f}, 1, 1, 0},
        {320, 240, {100.0f, 100.0f}, 16384, 16384, 0},
    };
    for (const Case& c : cases) {
        uint32_t w = 0, h = 0, misalign = 99;
        RenderTarget::computeScaledSize(c.width, c.height, c.scale, w, h, misalign);
        EXPECT_EQ(w, c.scaledWidth) << c.width << "x" << c.height << " at " << c.scale.x;
        EXPECT_EQ(h, c.scaledHeight) << c.width << "x" << c.height << " at " << c.scale.y;
        EXPECT_EQ(misalign, c.misalignX) << c.width << "x" << c.height << " at " << c.scale.x;
    }
}

// Whole blocks of the downsampling on either side of the centre: an even
// width without downsampling, and with it a widened picture whose console
// pixels start on a block's edge. 512 console pixels of four host pixels
// widened to 16:9 and downsampled by 2 are 2730.67 host pixels: 2732 puts
// 342 on each side of the 2048 at the game's aspect, 171 whole blocks.
TEST(RenderTargetSizes, FixedScalesGiveWholeBlocksOnEitherSide) {
    EXPECT_EQ(RenderTarget::computeFixedResolutionScale(320, {1.5f, 2.0f}, 1), (hlslpp::float2{1.5f, 2.0f}));
    EXPECT_EQ(RenderTarget::computeFixedResolutionScale(321, {1.0f, 1.0f}, 1), (hlslpp::float2{322.0f / 321.0f, 1.0f}));
    EXPECT_EQ(RenderTarget::computeFixedResolutionScale(512, {4.0f * 4.0f / 3.0f, 4.0f}, 2),
              (hlslpp::float2{2732.0f / 512.0f, 4.0f}));
    EXPECT_EQ(RenderTarget::computeFixedResolutionScale(512, {4.0f, 4.0f}, 4), (hlslpp::float2{4.0f, 4.0f}));
    // At the largest width a block less, not a target too wide.
    EXPECT_EQ(RenderTarget::computeFixedResolutionScale(4096, {4.0f, 1.0f}, 3),
              (hlslpp::float2{16380.0f / 4096.0f, 1.0f}));
}

TEST(RenderTargetSizes, NativeImagesTakeTheirPixelSizesBytes) {
    EXPECT_EQ(NativeTarget::getNativeSize(320, 240, 2), 153600u);
    EXPECT_EQ(NativeTarget::getNativeSize(320, 240, 0), 38400u);
    EXPECT_EQ(NativeTarget::getNativeSize(320, 240, 3), 307200u);
    EXPECT_EQ(NativeTarget::getNativeSize(3, 1, 0), 1u);
    const NativeTarget native;
    EXPECT_EQ(native.getBufferFormat(0), gpu::RenderFormat::R8_UINT);
    EXPECT_EQ(native.getBufferFormat(1), gpu::RenderFormat::R8_UINT);
    EXPECT_EQ(native.getBufferFormat(2), gpu::RenderFormat::R16_UINT);
    EXPECT_EQ(native.getBufferFormat(3), gpu::RenderFormat::R32_UINT);
    EXPECT_EQ(native.getBufferFormat(4), gpu::RenderFormat::UNKNOWN);
}
