// The full sync renders a frame into console memory: the fill, a shaded
// and a textured triangle reach the 16-bit colour image in RAM before the
// full sync returns. Framebuffers the CPU changes afterwards are uploaded
// by the next check of console memory, so the next pass draws over the
// CPU's pixels instead of writing the old picture back over them.
#include "display_list_app.hpp"

#include <lantern/common/lantern_statistics.hpp>
#include <lantern/frames/lantern_framebuffer_operation.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace Lantern;
using namespace lantern_test::f3dex2;
using namespace lantern_test::frame;

namespace {

constexpr uint32_t textureAddress = 0x4000;
constexpr uint32_t texturedVertexAddress = vertexAddress + 0x30;

// The 2 x 2 RGBA16 texture, row by row: red, green, blue, white, each
// exact in five bits per channel.
constexpr uint16_t texels[2][2] = {{0xF801, 0x07C1}, {0x003F, 0xFFFF}};

// The textured triangle below the shaded one: model corners and their
// texture coordinates in texels (s10.5 in the vertices).
struct TexturedCorner {
    int16_t x, y;
    float s, t;
};
constexpr TexturedCorner texturedCorners[3] = {
    {-96, -75, 0.0f, 0.0f},
    {32, -75, 2.0f, 0.0f},
    {-96, -122, 0.0f, 2.0f},
};
constexpr lantern_test::ScreenTriangle texturedScreenTriangle = {
    {screenX(texturedCorners[0].x), screenX(texturedCorners[1].x), screenX(texturedCorners[2].x)},
    {screenY(texturedCorners[0].y), screenY(texturedCorners[1].y), screenY(texturedCorners[2].y)}};

constexpr uint32_t texturePerspective = 1u << 19;

// The five-bit channels of a 5551 pixel.
std::array<int, 3> channels(uint16_t pixel) { return {pixel >> 11, (pixel >> 6) & 31, (pixel >> 1) & 31}; }

uint32_t pixelAddress(uint32_t x, uint32_t y) { return colorAddress + 2 * (y * width + x); }

class RenderToRAMTest : public lantern_test::DisplayListAppTest {
protected:
    void SetUp() override {
        DisplayListAppTest::SetUp();
        savedMode = renderToRAMMode.load();
        renderToRAMMode = 1;
    }

    void TearDown() override {
        renderToRAMMode = savedMode;
        DisplayListAppTest::TearDown();
    }

    // The textured triangle: point-sampled texel 0, its tile clamped at the
    // top left 2 x 2 texels of a 16-bit image.
    std::vector<DisplayList> texturedTriangle(uint32_t imageAddress, uint32_t imageWidth) {
        for (uint32_t i = 0; i < 3; i++) {
            const TexturedCorner& c = texturedCorners[i];
            writeVertex(texturedVertexAddress + 16 * i, c.x, c.y, int16_t(c.s * 32.0f), int16_t(c.t * 32.0f),
                        {255, 255, 255, 255});
        }
        const lantern_test::CombinerCycle texelOnly = {15, 15, 31, 1, 7, 7, 7, 1};
        const lantern_test::CombinerWords combiner = lantern_test::packCombiner(texelOnly, texelOnly);
        return {
            textureImage(0, 2, imageWidth, imageAddress),
            setTile(7, 0, 2, 1, 0),
            loadTile(7, 0, 0, 1 << 2, 1 << 2),
            setTile(0, 0, 2, 1, 0),
            tileSize(0, 0, 0, 1 << 2, 1 << 2),
            texture(0, 0, true, 0xFFFF, 0xFFFF),
            otherMode(ditherOff | texturePerspective, passBlender),
            {combiner.L, combiner.H},
            vertex(0x06000000 + (texturedVertexAddress - vertexAddress), 3, 0),
            tri1(0, 1, 2),
        };
    }

    // A second frame: a green fill rectangle over the top left 16 x 16
    // pixels only.
    void writeSmallFillFrame(uint32_t address = colorAddress) {
        writeList({
            colorImage(0, 2, width, address),
            scissor(0, 0, width << 2, height << 2),
            otherMode(cycleFill | ditherOff, 0),
            {0xF7000000u, uint32_t(smallFillPixel) << 16 | smallFillPixel},
            {0xF6000000u | 15u << 14 | 15u << 2, 0},
            {0xE9000000u, 0},
            end(),
        });
    }

    static constexpr uint16_t smallFillPixel = 0x07C1;
    static constexpr uint16_t cpuPixel = 0xF801;
    // Drawn by neither frame after the first: right of the small fill, in
    // its rows.
    static constexpr uint32_t cpuX = 300;
    static constexpr uint32_t cpuY = 8;

    int32_t savedMode = 1;
};

TEST_F(RenderToRAMTest, FillAndTrianglesReachConsoleMemoryAtTheFullSync) {
    for (uint32_t t = 0; t < 2; t++) {
        for (uint32_t s = 0; s < 2; s++) {
            writeHalf(textureAddress + 4 * t + 2 * s, texels[t][s]);
        }
    }
    const uint64_t passes = statistics().ramPasses.load();
    writeFrame(texturedTriangle(textureAddress, 2));
    runList();
    EXPECT_EQ(statistics().ramPasses.load(), passes + 1);

    // The fill is exact wherever no triangle covers it.
    for (const auto& [x, y] : {std::pair{0u, 0u}, {319u, 0u}, {0u, 239u}, {319u, 239u}, {300u, 100u}, {250u, 150u}}) {
        EXPECT_EQ(readHalf(pixelAddress(x, y)), fillPixel) << x << ", " << y;
    }

    // Inside the shaded triangle, away from its edges, each channel is the
    // corners' colours weighted by the pixel centre's barycentric weights,
    // on the five-bit scale of the colour image, within 1.5 steps: the
    // shade reaches the combiner at 8 bits per channel (3/255 apart at
    // most) and the five bits may be truncated or rounded.
    constexpr float shadeTolerance = 1.5f;
    const std::vector<ShadeSample> samples = shadeSamples();
    for (const auto& [x, y, rgb] : samples) {
        const std::array<int, 3> actual = channels(readHalf(pixelAddress(x, y)));
        for (uint32_t c = 0; c < 3; c++) {
            EXPECT_NEAR(float(actual[c]), rgb[c] * 31.0f / 255.0f, shadeTolerance)
                << "shaded pixel " << x << ", " << y << " channel " << c;
        }
    }
    EXPECT_GT(samples.size(), 100u);

    // Inside the textured triangle the point-sampled texel at the pixel
    // centre's texture coordinate, clamped to the tile; exact, as every
    // texel is exact in five bits. Pixels within a tenth of a texel of a
    // texel boundary are left out: the sampling point may lie half a pixel
    // from the centre.
    uint32_t checked = 0;
    for (uint32_t y = 190; y < 236; y++) {
        for (uint32_t x = 40; x < 200; x += 3) {
            const std::array<float, 3> w = texturedScreenTriangle.weights(float(x), float(y));
            if (*std::min_element(w.begin(), w.end()) < 0.03f) {
                continue;
            }
            float s = 0.0f;
            float t = 0.0f;
            for (uint32_t k = 0; k < 3; k++) {
                s += w[k] * texturedCorners[k].s;
                t += w[k] * texturedCorners[k].t;
            }
            if (std::fabs(s - 1.0f) < 0.1f || std::fabs(t - 1.0f) < 0.1f) {
                continue;
            }
            const uint16_t texel = texels[std::min(int(t), 1)][std::min(int(s), 1)];
            EXPECT_EQ(channels(readHalf(pixelAddress(x, y))), channels(texel)) << "textured pixel " << x << ", " << y;
            checked++;
        }
    }
    EXPECT_GT(checked, 200u);
}

TEST_F(RenderToRAMTest, TheModeTheSwitchAndTheFramesOverrideChooseThePass) {
    // The frame's own choice lasts one frame: the override the extended
    // command set sets is gone by the next full sync.
    struct Case {
        const char* name;
        int32_t mode;
        bool configured;
        uint8_t override;   // 255: none
        bool newImage;      // the frame draws into an image the renderer has not seen
        bool samplesItself; // a triangle samples the frame's own image
        bool passes;
    };
    const Case cases[] = {
        {"always", 1, true, 255, false, false, true},
        {"never", 2, true, 255, false, false, false},
        {"never, though the frame asks", 2, true, 1, false, false, false},
        {"switched off", 1, false, 255, false, false, false},
        {"switched off, the frame asks", 1, false, 1, false, false, true},
        {"the frame declines", 1, true, 0, false, false, false},
        {"automatic, nothing to bring up to date", 0, true, 255, false, false, false},
        {"automatic, a new image", 0, true, 255, true, false, true},
        {"automatic, the frame samples its own image", 0, true, 255, false, true, true},
    };
    constexpr uint32_t newAddress = 0x240000;
    for (const Case& c : cases) {
        renderToRAMMode = c.mode;
        app->emulatorConfig.framebuffer.renderToRAM = c.configured;
        const uint32_t address = c.newImage ? newAddress : colorAddress;
        if (c.samplesItself) {
            writeFrame(texturedTriangle(colorAddress, width));
        } else {
            writeSmallFillFrame(address);
        }
        if (c.override != 255) {
            app->state->setRenderToRAM(c.override);
        }
        const uint64_t passes = statistics().ramPasses.load();
        const uint64_t skips = statistics().ramSkips.load();
        const uint32_t filled = address + 2 * (5 * width + 5);
        writeHalf(filled, 0);
        runList();
        EXPECT_EQ(statistics().ramPasses.load() - passes, c.passes ? 1u : 0u) << c.name;
        EXPECT_EQ(statistics().ramSkips.load() - skips, c.passes ? 0u : 1u) << c.name;
        EXPECT_EQ(readHalf(filled) != 0, c.passes) << c.name;
        EXPECT_EQ(app->state->renderToRAMOverride, 255) << c.name;
    }
    app->emulatorConfig.framebuffer.renderToRAM = true;
}

TEST_F(RenderToRAMTest, APairSamplingAnEarlierPairsImageWaitsForItInConsoleMemory) {
    // Without copies on the GPU a texture load from a framebuffer reads
    // console memory: the first image is rendered into it before the
    // textured triangle's texture is decoded, so the triangle shows the
    // first image's red instead of the zeros that were there.
    app->emulatorConfig.framebuffer.copyWithGPU = false;
    constexpr uint32_t firstAddress = 0x200000;
    const uint16_t red = texels[0][0];
    writeFrame(texturedTriangle(firstAddress, width), {
                                                          colorImage(0, 2, width, firstAddress),
                                                          scissor(0, 0, width << 2, height << 2),
                                                          otherMode(cycleFill | ditherOff, 0),
                                                          {0xF7000000u, uint32_t(red) << 16 | red},
                                                          {0xF6000000u | 15u << 14 | 15u << 2, 0},
                                                      });
    runList();
    app->emulatorConfig.framebuffer.copyWithGPU = true;
    EXPECT_EQ(readHalf(firstAddress + 2 * (15 * width + 15)), red);
    const float x = (texturedScreenTriangle.x[0] * 2.0f + texturedScreenTriangle.x[1]) / 3.0f;
    const float y = (texturedScreenTriangle.y[0] * 2.0f + texturedScreenTriangle.y[2]) / 3.0f;
    EXPECT_EQ(readHalf(pixelAddress(uint32_t(x), uint32_t(y))), red);
    EXPECT_EQ(readHalf(pixelAddress(0, 0)), fillPixel);
}

TEST_F(RenderToRAMTest, ATriangleSamplingItsOwnImageReadsACopyOfIt) {
    // The textured triangle's texture is the top left 2 x 2 pixels of the
    // colour image it draws into, which the fill made blue and no triangle
    // covers: copied on the GPU, it is blue in console memory and on the
    // render thread alike.
    writeFrame(texturedTriangle(colorAddress, width));
    runList();
    const float x = (texturedScreenTriangle.x[0] * 2.0f + texturedScreenTriangle.x[1]) / 3.0f;
    const float y = (texturedScreenTriangle.y[0] * 2.0f + texturedScreenTriangle.y[2]) / 3.0f;
    EXPECT_EQ(channels(readHalf(pixelAddress(uint32_t(x), uint32_t(y)))), channels(fillPixel));
    app->workloadQueue->waitForWorkloadId(1);
    app->workloadQueue->waitForIdle();
}

TEST_F(RenderToRAMTest, TheDepthImageKeepsItsClearValueAndTakesTheTrianglesDepth) {
    // The game clears its depth image as a 16-bit colour image with the
    // farthest depth, then draws the shaded triangle depth-tested and
    // depth-updated: the depth image in console memory keeps the clear
    // value exactly where nothing was drawn and holds a nearer depth under
    // the triangle.
    constexpr uint32_t depthAddress = 0x200000;
    constexpr uint16_t farthest = 0xFFFC;
    constexpr uint32_t zBuffer = 0x00000001;
    constexpr uint32_t zCompareUpdate = 0x30;
    shadedModes = {zBuffer, zCompareUpdate};
    writeFrame({}, {
                       colorImage(0, 2, width, depthAddress),
                       scissor(0, 0, width << 2, height << 2),
                       otherMode(cycleFill | ditherOff, 0),
                       {0xF7000000u, uint32_t(farthest) << 16 | farthest},
                       {0xF6000000u | (width - 1) << 14 | (height - 1) << 2, 0},
                       depthImage(depthAddress),
                   });
    runList();

    const auto depthAt = [&](uint32_t x, uint32_t y) { return readHalf(depthAddress + 2 * (y * width + x)); };
    for (const auto& [x, y] : {std::pair{0u, 0u}, {319u, 0u}, {0u, 239u}, {319u, 239u}, {300u, 100u}}) {
        EXPECT_EQ(depthAt(x, y), farthest) << x << ", " << y;
    }
    for (const auto& [x, y, rgb] : shadeSamples()) {
        EXPECT_LT(depthAt(x, y), farthest) << x << ", " << y;
    }
}

TEST_F(RenderToRAMTest, APixelTheCPUWroteSurvivesTheNextPass) {
    writeFrame({});
    runList();
    ASSERT_EQ(readHalf(pixelAddress(cpuX, cpuY)), fillPixel);

    writeHalf(pixelAddress(cpuX, cpuY), cpuPixel);
    State& state = *app->state;
    state.checkRDRAM();
    ASSERT_EQ(state.framebufferOperations.size(), 1u);
    const FramebufferOperation& operation = state.framebufferOperations.front();
    EXPECT_EQ(operation.type, FramebufferOperation::Type::WriteChanges);
    EXPECT_EQ(operation.address, colorAddress);
    EXPECT_NE(state.currentWorkload().fbChangePool.get(operation.id), nullptr);
    EXPECT_FALSE(state.checkRAMArmed);

    // The next frame writes rows 0-15 back; the CPU's pixel in them comes
    // from its upload, the fill from the GPU, and rows below stay as the
    // first pass wrote them.
    writeSmallFillFrame();
    runList();
    EXPECT_TRUE(state.checkRAMArmed);
    EXPECT_EQ(readHalf(pixelAddress(cpuX, cpuY)), cpuPixel);
    EXPECT_EQ(readHalf(pixelAddress(cpuX - 1, cpuY)), fillPixel);
    EXPECT_EQ(readHalf(pixelAddress(5, 5)), smallFillPixel);
    EXPECT_EQ(readHalf(pixelAddress(cpuX, 100)), fillPixel);
}

TEST_F(RenderToRAMTest, SkippingTheUploadIsSaidOnceAndLosesTheCPUsPixel) {
    // The switch is read once per process: the case runs in a fresh copy of
    // this program with it set.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("QUARN_SKIP_RAM_UPLOAD", "1", 1);
    EXPECT_EXIT(
        {
            testing::internal::CaptureStderr();
            State& state = *app->state;
            writeFrame({});
            runList();
            writeHalf(pixelAddress(cpuX, cpuY), cpuPixel);
            state.checkRDRAM();
            EXPECT_TRUE(state.framebufferOperations.empty());
            writeSmallFillFrame();
            runList();
            EXPECT_EQ(readHalf(pixelAddress(cpuX, cpuY)), fillPixel);
            writeHalf(pixelAddress(cpuX, cpuY), cpuPixel);
            state.checkRDRAM();
            const std::string output = testing::internal::GetCapturedStderr();
            const std::string message = "[lantern] skipping a RAM upload (QUARN_SKIP_RAM_UPLOAD), 1 framebuffer(s)\n";
            size_t count = 0;
            for (size_t at = output.find(message); at != std::string::npos; at = output.find(message, at + 1)) {
                count++;
            }
            EXPECT_EQ(count, 1u);
            app->workloadQueue->waitForIdle();
            std::fflush(stdout);
            std::_Exit(testing::Test::HasFailure() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
    unsetenv("QUARN_SKIP_RAM_UPLOAD");
}

} // namespace
