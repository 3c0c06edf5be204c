#include "native_fixture.hpp"
#include "ntsc_vi.hpp"
#include "sized_swap_chain.hpp"

#include <lantern/render/lantern_texture_desc.hpp>
#include <lantern/vi/lantern_vi_renderer.hpp>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace lantern_test {
namespace {

using Lantern::VIRenderer;
using Filtering = Lantern::UserConfiguration::Filtering;

struct Rect {
    int32_t left, top, right, bottom;
};

struct View {
    float x, y, width, height;
};

void expectView(const gpu::RenderViewport& viewport, View expected) {
    EXPECT_NEAR(viewport.x, expected.x, 1e-3f);
    EXPECT_NEAR(viewport.y, expected.y, 1e-3f);
    EXPECT_NEAR(viewport.width, expected.width, 1e-3f);
    EXPECT_NEAR(viewport.height, expected.height, 1e-3f);
    EXPECT_EQ(viewport.minDepth, 0.0f);
    EXPECT_EQ(viewport.maxDepth, 1.0f);
}

void expectRect(const gpu::RenderRect& rect, Rect expected) {
    EXPECT_EQ(rect.left, expected.left);
    EXPECT_EQ(rect.top, expected.top);
    EXPECT_EQ(rect.right, expected.right);
    EXPECT_EQ(rect.bottom, expected.bottom);
}

VIRenderer::RenderParams paramsFor(const SizedSwapChain& swapChain, const Lantern::VI* vi) {
    VIRenderer::RenderParams params;
    params.swapChain = &swapChain;
    params.vi = vi;
    return params;
}

struct PlacementCase {
    std::string name;
    uint32_t swapWidth, swapHeight;
    void (*adjust)(VIRenderer::RenderParams&);
    int32_t edgeTrimPx;
    View view;
    Rect scissor;
};

TEST(VIPlacement, FitsThePictureIntoTheTarget) {
    const Lantern::VI vi = ntsc320x240();
    const auto none = [](VIRenderer::RenderParams&) {};
    const PlacementCase cases[] = {
        // Landscape: the height decides, I = 1080 / 240.
        {"landscape", 1920, 1080, none, 0, {240, 0, 1440, 1080}, {240, 0, 1680, 1080}},
        // Portrait: the width decides, I = 1080 / 320.
        {"portrait", 1080, 1920, none, 0, {0, 555, 1080, 810}, {0, 555, 1080, 1365}},
        {"plain 320x240 without the VI",
         640,
         480,
         [](VIRenderer::RenderParams& p) { p.useVI = false; },
         0,
         {0, 0, 640, 480},
         {0, 0, 640, 480}},
        {"custom 16:9 rectangle",
         1000,
         1000,
         [](VIRenderer::RenderParams& p) {
             p.useCustomViewport = true;
             p.customAspectRatio = 16.0f / 9.0f;
         },
         0,
         {0, 218.75f, 1000, 562.5f},
         {0, 219, 1000, 781}},
        {"custom rectangle",
         800,
         600,
         [](VIRenderer::RenderParams& p) {
             p.useCustomViewport = true;
             p.customViewport = {10, 20, 110, 70};
         },
         0,
         {10, 20, 100, 50},
         {10, 20, 110, 70}},
        // The left half of a picture 1440 wide stretched over the target:
        // the whole picture becomes 3840 wide and starts at the left edge.
        {"left half stretched",
         1920,
         1080,
         [](VIRenderer::RenderParams& p) {
             p.useSubRect = true;
             p.subRect = {0.0f, 1.0f, 0.0f, 0.5f};
         },
         0,
         {0, 0, 3840, 1080},
         {0, 0, 1920, 1080}},
        // t = 1920 × 16 / 1024 = 30 pixels more on each side of the centre.
        {"edge trim", 1920, 1080, none, 16, {210, 0, 1500, 1080}, {240, 0, 1680, 1080}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SizedSwapChain swapChain(c.swapWidth, c.swapHeight);
        VIRenderer::RenderParams params = paramsFor(swapChain, &vi);
        c.adjust(params);
        const VIRenderer::Placement placed = VIRenderer::placement(params, c.edgeTrimPx, 0.0f);
        EXPECT_FALSE(placed.empty);
        EXPECT_FALSE(placed.split);
        expectView(placed.viewport, c.view);
        expectRect(placed.scissor, c.scissor);
    }
}

TEST(VIPlacement, TallViewPushesTheHalvesApart) {
    const Lantern::VI vi = ntsc320x240();
    const SizedSwapChain swapChain(1080, 1920);
    VIRenderer::RenderParams params = paramsFor(swapChain, &vi);
    // extra = 1920 − 1.5 × 1080 = 300, so each half moves 150 pixels.
    const VIRenderer::Placement placed = VIRenderer::placement(params, 0, 1.0f);
    ASSERT_TRUE(placed.split);
    expectView(placed.upperViewport, {0, 405, 1080, 810});
    expectRect(placed.upperScissor, {0, 405, 1080, 810});
    expectView(placed.viewport, {0, 705, 1080, 810});
    expectRect(placed.scissor, {0, 1110, 1080, 1515});
    EXPECT_EQ(placed.scissor.top - placed.upperScissor.bottom, 300);

    // Not split when the screen is not tall enough.
    const SizedSwapChain square(1000, 1000);
    params.swapChain = &square;
    EXPECT_FALSE(VIRenderer::placement(params, 0, 1.0f).split);
}

TEST(VIPlacement, NothingToShowGivesAnEmptyPlacement) {
    const Lantern::VI vi = ntsc320x240();
    const Lantern::VI blank;
    struct Case {
        std::string name;
        uint32_t width, height;
        const Lantern::VI* vi;
        float customAspect;
    };
    const Case cases[] = {
        {"zero-sized swap chain", 0, 0, &vi, 0.0f},
        {"VI without a picture", 640, 480, &blank, 0.0f},
        {"custom aspect on a zero-sized target", 0, 0, &vi, 4.0f / 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SizedSwapChain swapChain(c.width, c.height);
        VIRenderer::RenderParams params = paramsFor(swapChain, c.vi);
        params.useCustomViewport = c.customAspect > 0.0f;
        params.customAspectRatio = c.customAspect;
        const VIRenderer::Placement placed = VIRenderer::placement(params, 0, 0.0f);
        EXPECT_TRUE(placed.empty);
        EXPECT_FALSE(placed.split);
    }
}

TEST(VIPlacement, CustomRectangleStartingOffTheTargetIsCutAtItsEdge) {
    const Lantern::VI vi = ntsc320x240();
    const SizedSwapChain swapChain(100, 100);
    VIRenderer::RenderParams params = paramsFor(swapChain, &vi);
    params.useCustomViewport = true;
    params.customViewport = {-20, -10, 50, 60};
    const VIRenderer::Placement placed = VIRenderer::placement(params, 0, 0.0f);
    ASSERT_FALSE(placed.empty);
    expectView(placed.viewport, {-20, -10, 70, 70});
    expectRect(placed.scissor, {0, 0, 50, 60});
}

// A 320 x 240 picture, the size of the VI's framebuffer, made of 4 x 2
// blocks of 80 x 120 pixels in distinct opaque colours, drawn into a 16 x 8
// target in the swap chain's format and read back.
class VIRendererDrawTest : public NativeTargetTest {
protected:
    static constexpr uint32_t TargetWidth = 16;
    static constexpr uint32_t TargetHeight = 8;
    static constexpr uint32_t PictureWidth = 320;
    static constexpr uint32_t PictureHeight = 240;
    static constexpr uint32_t BlockWidth = 80;
    static constexpr uint32_t BlockHeight = 120;

    // RGBA bytes of every block, row by row.
    static constexpr uint8_t texels[8][4] = {
        {255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},     {255, 255, 0, 255},
        {255, 0, 255, 255}, {0, 255, 255, 255}, {255, 255, 255, 255}, {255, 128, 0, 255},
    };

    static std::vector<uint8_t> pictureBytes() {
        std::vector<uint8_t> bytes;
        for (uint32_t y = 0; y < PictureHeight; y++) {
            for (uint32_t x = 0; x < PictureWidth; x++) {
                const uint8_t* t = texels[(y / BlockHeight) * 4 + x / BlockWidth];
                bytes.insert(bytes.end(), t, t + 4);
            }
        }
        return bytes;
    }

    // The texel as the target stores it: blue in the low byte, alpha 1.
    static uint32_t shown(uint32_t texel) {
        const uint8_t* t = texels[texel];
        return uint32_t(t[2]) | (uint32_t(t[1]) << 8) | (uint32_t(t[0]) << 16) | 0xFF000000u;
    }

    void SetUp() override {
        NativeTargetTest::SetUp();
        setPicture(pictureBytes(), PictureWidth, PictureHeight);
        target = device->createTexture(Lantern::texture2DDesc(
            TargetWidth, TargetHeight, gpu::RenderFormat::B8G8R8A8_UNORM, gpu::RenderTextureFlag::RENDER_TARGET));
        const gpu::RenderTexture* attachments[] = {target.get()};
        gpu::RenderFramebufferDesc desc;
        desc.colorAttachments = attachments;
        desc.colorAttachmentsCount = 1;
        framebuffer = device->createFramebuffer(desc);
        readback = makeBuffer(TargetWidth * TargetHeight * 4, gpu::RenderHeapType::READBACK);
    }

    // The picture the pass shows: RGBA bytes, row by row.
    void setPicture(const std::vector<uint8_t>& bytes, uint32_t width, uint32_t height) {
        pictureWidth = width;
        pictureHeight = height;
        picture = device->createTexture(
            Lantern::texture2DDesc(width, height, gpu::RenderFormat::R8G8B8A8_UNORM, gpu::RenderTextureFlag::NONE));
        pictureUpload = uploadBuffer(bytes.data(), bytes.size());
    }

    // Clears the target to transparent black, records the pass and reads
    // the target back, blue in the low byte.
    std::vector<uint32_t> draw(VIRenderer& renderer, VIRenderer::RenderParams params) {
        list->begin();
        const gpu::RenderTextureBarrier toCopy = {picture.get(), gpu::RenderTextureLayout::COPY_DEST};
        list->barriers(gpu::RenderBarrierStage::COPY, nullptr, 0, &toCopy, 1);
        list->copyTextureRegion(
            gpu::RenderTextureCopyLocation::Subresource(picture.get()),
            gpu::RenderTextureCopyLocation::PlacedFootprint(pictureUpload.get(), gpu::RenderFormat::R8G8B8A8_UNORM,
                                                            pictureWidth, pictureHeight, 1, pictureWidth));
        const gpu::RenderTextureBarrier toDraw[] = {
            {picture.get(), gpu::RenderTextureLayout::SHADER_READ},
            {target.get(), gpu::RenderTextureLayout::COLOR_WRITE},
        };
        list->barriers(gpu::RenderBarrierStage::GRAPHICS, nullptr, 0, toDraw, 2);
        list->setFramebuffer(framebuffer.get());
        list->clearColor(0, {0.0f, 0.0f, 0.0f, 0.0f});
        params.device = device.get();
        params.commandList = list.get();
        params.texture = picture.get();
        params.swapChain = &swapChain;
        params.shaderLibrary = library.get();
        params.textureResolution = {pictureWidth, pictureHeight};
        renderer.render(params);
        const gpu::RenderTextureBarrier toRead = {target.get(), gpu::RenderTextureLayout::COPY_SOURCE};
        list->barriers(gpu::RenderBarrierStage::COPY, nullptr, 0, &toRead, 1);
        list->copyTextureRegion(
            gpu::RenderTextureCopyLocation::PlacedFootprint(readback.get(), gpu::RenderFormat::B8G8R8A8_UNORM,
                                                            TargetWidth, TargetHeight, 1, TargetWidth),
            gpu::RenderTextureCopyLocation::Subresource(target.get()));
        submitAndWait();
        return readBuffer<uint32_t>(readback.get(), TargetWidth * TargetHeight);
    }

    // A picture of vertical stripes in the blocks' colours, each as wide
    // as given, shown with pixel scaling across the target's first pixels.
    std::vector<uint32_t> drawStripesPixelScaled(uint32_t stripes, uint32_t stripeWidth, uint32_t shownWidth) {
        std::vector<uint8_t> bytes;
        for (uint32_t y = 0; y < TargetHeight; y++) {
            for (uint32_t x = 0; x < stripes * stripeWidth; x++) {
                const uint8_t* t = texels[x / stripeWidth];
                bytes.insert(bytes.end(), t, t + 4);
            }
        }
        setPicture(bytes, stripes * stripeWidth, TargetHeight);
        VIRenderer renderer;
        VIRenderer::RenderParams params;
        params.filtering = Filtering::AntiAliasedPixelScaling;
        params.useCustomViewport = true;
        params.customViewport = {0, 0, int32_t(shownWidth), int32_t(TargetHeight)};
        return draw(renderer, params);
    }

    SizedSwapChain swapChain{TargetWidth, TargetHeight};
    uint32_t pictureWidth = 0, pictureHeight = 0;
    std::unique_ptr<gpu::RenderTexture> picture;
    std::unique_ptr<gpu::RenderTexture> target;
    std::unique_ptr<gpu::RenderFramebuffer> framebuffer;
    std::unique_ptr<gpu::RenderBuffer> pictureUpload;
    std::unique_ptr<gpu::RenderBuffer> readback;
};

TEST_F(VIRendererDrawTest, NearestFilteringShowsEveryTexelAsABlock) {
    VIRenderer renderer;
    VIRenderer::RenderParams params;
    params.filtering = Filtering::Nearest;
    params.useCustomViewport = true;
    params.customViewport = {0, 0, int32_t(TargetWidth), int32_t(TargetHeight)};
    const std::vector<uint32_t> pixels = draw(renderer, params);
    for (uint32_t y = 0; y < TargetHeight; y++) {
        for (uint32_t x = 0; x < TargetWidth; x++) {
            // Each block covers 4 x 4 target pixels.
            EXPECT_EQ(pixels[y * TargetWidth + x], shown((y / 4) * 4 + x / 4)) << x << "," << y;
        }
    }
}

// A picture larger than its place, as a game's picture drawn at a whole
// multiple of its size shows in a window of another size: eight stripes of
// three texels (one texel of the game's, three times over) across ten
// pixels, 2.4 texels a pixel. Every pixel shows the one stripe under its
// centre, unblended, and no stripe is lost.
TEST_F(VIRendererDrawTest, PixelScalingShowsAShrunkPicturesTexelsWhole) {
    constexpr uint32_t stripes = 8, stripeWidth = 3, shownWidth = 10;
    const std::vector<uint32_t> pixels = drawStripesPixelScaled(stripes, stripeWidth, shownWidth);
    std::vector<bool> seen(stripes, false);
    for (uint32_t x = 0; x < shownWidth; x++) {
        const double centre = (x + 0.5) * stripes * stripeWidth / shownWidth;
        const uint32_t stripe = uint32_t(centre) / stripeWidth;
        seen[stripe] = true;
        for (uint32_t y = 0; y < TargetHeight; y++) {
            EXPECT_EQ(pixels[y * TargetWidth + x], shown(stripe)) << x << "," << y;
        }
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), int(stripes));
}

// A picture smaller than its place, as the game's picture drawn at its own
// size shows in a larger window: six stripes of one texel across fifteen
// pixels, 2.5 pixels a texel. A pixel within one stripe shows it alone; the
// pixel across the edge of two shows each by the share of the pixel it
// covers, here half and half.
TEST_F(VIRendererDrawTest, PixelScalingBlendsOnlyThePixelAcrossATexelEdge) {
    constexpr uint32_t stripes = 6, shownWidth = 15;
    const std::vector<uint32_t> pixels = drawStripesPixelScaled(stripes, 1, shownWidth);
    for (uint32_t x = 0; x < shownWidth; x++) {
        // The pixel's footprint in texels and the share of it each stripe
        // covers; the target holds blue in the low byte.
        const double from = double(x) * stripes / shownWidth, to = double(x + 1) * stripes / shownWidth;
        double expected[3] = {0, 0, 0};
        for (uint32_t stripe = 0; stripe < stripes; stripe++) {
            const double share =
                std::max(0.0, std::min(to, stripe + 1.0) - std::max(from, double(stripe))) / (to - from);
            for (uint32_t c = 0; c < 3; c++) {
                expected[c] += share * texels[stripe][2 - c];
            }
        }
        for (uint32_t y = 0; y < TargetHeight; y++) {
            const uint32_t pixel = pixels[y * TargetWidth + x];
            for (uint32_t c = 0; c < 3; c++) {
                EXPECT_NEAR(double(pixel >> (8 * c) & 0xFF), expected[c], 2.0) << x << "," << y << " channel " << c;
            }
        }
    }
}

TEST_F(VIRendererDrawTest, FittedPictureLeavesThePillarboxUntouched) {
    const Lantern::VI vi = ntsc320x240();
    VIRenderer renderer;
    VIRenderer::RenderParams params;
    params.vi = &vi;
    // A 4:3 picture on a 2:1 target: 10 2/3 pixels wide from x = 2 2/3,
    // drawn into columns 3 to 12.
    for (const Filtering filtering : {Filtering::Nearest, Filtering::Linear, Filtering::AntiAliasedPixelScaling}) {
        SCOPED_TRACE(int(filtering));
        params.filtering = filtering;
        const std::vector<uint32_t> pixels = draw(renderer, params);
        for (uint32_t y = 0; y < TargetHeight; y++) {
            for (uint32_t x = 0; x < TargetWidth; x++) {
                const bool inside = x >= 3 && x <= 12;
                EXPECT_EQ(pixels[y * TargetWidth + x] >> 24, inside ? 0xFFu : 0u) << x << "," << y;
            }
        }
        if (filtering == Filtering::Nearest) {
            // Column 3's centre lies in the first block column, column 12's
            // in the last.
            EXPECT_EQ(pixels[3], shown(0));
            EXPECT_EQ(pixels[12], shown(3));
            EXPECT_EQ(pixels[7 * TargetWidth + 3], shown(4));
            EXPECT_EQ(pixels[7 * TargetWidth + 12], shown(7));
        }
    }
}

TEST_F(VIRendererDrawTest, GammaOfTheVIDarkensMidTones) {
    Lantern::VI vi = ntsc320x240();
    vi.status |= 1u << 3;
    VIRenderer renderer;
    VIRenderer::RenderParams params;
    params.vi = &vi;
    params.filtering = Filtering::Nearest;
    const std::vector<uint32_t> pixels = draw(renderer, params);
    // The last block is (255, 128, 0); with the VI's gamma of 1/2.2 the
    // shown value is 255 × (128/255)^2.2 ≈ 56, full and zero stay as they are.
    const uint32_t pixel = pixels[7 * TargetWidth + 12];
    EXPECT_EQ((pixel >> 16) & 0xFF, 255u);
    EXPECT_NEAR(double((pixel >> 8) & 0xFF), 56.0, 1.0);
    EXPECT_EQ(pixel & 0xFF, 0u);
}

} // namespace
} // namespace lantern_test
