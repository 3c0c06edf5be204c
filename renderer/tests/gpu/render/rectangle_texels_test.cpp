// A texture rectangle drawn one texel a console pixel, as the game draws
// its font, keeps every texel at every resolution scale the renderer draws
// at: the picture at the game's own aspect, and widened to a window's
// aspect, where the 2D layer keeps the game's aspect and so its rectangles
// have a horizontal scale of their own. Each console pixel of the
// rectangle spans its share of the rectangle's host columns and rows, and
// every host pixel in it shows the texel the console samples for that
// pixel, at its upper left corner: none is left out and none drawn twice.
#include "display_list_app.hpp"

#include <lantern/frames/lantern_shared_queue_resources.hpp>
#include <lantern/render/lantern_render_target.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <string>
#include <vector>

using namespace lantern_test::f3dex2;
using namespace lantern_test::frame;
using Lantern::UserConfiguration;

namespace {

constexpr uint32_t textureAddress = 0x4000;
constexpr uint32_t textureWidth = 8;
constexpr uint32_t textureHeight = 4;
// The rectangle's upper left corner, in console pixels.
constexpr uint32_t rectangleLeft = 100;
constexpr uint32_t rectangleTop = 40;

// Every texel of the texture in a colour of its own (5551, exact in five
// bits): red by column, green by row.
uint16_t texelColor(uint32_t s, uint32_t t) { return uint16_t((4 * s + 1) << 11 | (8 * t + 3) << 6 | 10 << 1 | 1); }

class RectangleTexels : public lantern_test::DisplayListAppTest {
protected:
    void SetUp() override {
        DisplayListAppTest::SetUp();
        for (uint32_t t = 0; t < textureHeight; t++) {
            for (uint32_t s = 0; s < textureWidth; s++) {
                writeHalf(textureAddress + 2 * (t * textureWidth + s), texelColor(s, t));
            }
        }
    }

    // The frame: the fill over the whole image, then the texture loaded and
    // drawn as one rectangle of its size, its first texel at `firstS`
    // (s10.5, so 32 a texel).
    void writeRectangleFrame(uint32_t firstS) {
        const uint32_t right = rectangleLeft + textureWidth;
        const uint32_t bottom = rectangleTop + textureHeight;
        std::vector<Lantern::DisplayList> list = filledForTexels();
        list.insert(list.end(), {
                                    textureImage(0, 2, textureWidth, textureAddress),
                                    setTile(7, 0, 2, textureWidth * 2 / 8, 0),
                                    loadTile(7, 0, 0, (textureWidth - 1) << 2, (textureHeight - 1) << 2),
                                    setTile(0, 0, 2, textureWidth * 2 / 8, 0),
                                    tileSize(0, 0, 0, (textureWidth - 1) << 2, (textureHeight - 1) << 2),
                                    {0xE4000000u | (right << 2) << 12 | (bottom << 2),
                                     (rectangleLeft << 2) << 12 | (rectangleTop << 2)},
                                    rdpHalf1(firstS << 16),
                                    {0xF1000000u, 1u << 10 << 16 | 1u << 10},
                                    {0xE9000000u, 0},
                                    end(),
                                });
        writeList(list);
    }

    // The colour image's render target, at its scaled size.
    std::vector<lantern_test::Pixel> readTarget(uint32_t& targetWidth, uint32_t& targetHeight) {
        Lantern::SharedQueueResources& shared = *app->sharedQueueResources;
        std::lock_guard lock(shared.workloadMutex);
        Lantern::RenderTarget* target = shared.renderTargetManager.get(
            Lantern::RenderTargetKey(colorAddress, width, 2, Lantern::Framebuffer::Type::Color));
        targetWidth = target->width;
        targetHeight = target->height;
        if (target->texture == nullptr) {
            return {};
        }
        return readTexture(target->texture.get(), target->format, targetWidth, targetHeight);
    }
};

// Whether a pixel of the target (channels on the 16-bit scale) shows a
// texel: within a step of eight bits of its colour, much closer than the
// colours of any two texels are to each other.
bool shows(const lantern_test::Pixel& pixel, uint16_t texel) {
    const uint32_t fives[3] = {uint32_t(texel >> 11 & 31), uint32_t(texel >> 6 & 31), uint32_t(texel >> 1 & 31)};
    for (uint32_t c = 0; c < 3; c++) {
        if (std::abs(double(pixel[c]) / 257.0 - fives[c] * 255.0 / 31.0) > 1.5) {
            return false;
        }
    }
    return pixel[3] == 0xFFFF;
}

struct Scale {
    std::string name;
    double multiplier;
    // The window's aspect the picture is widened to; 0 for the game's own.
    double widenedTo;
};

TEST_F(RectangleTexels, EveryTexelCoversOneConsolePixelsHostPixels) {
    const Scale scales[] = {
        {"four times at the game's aspect", 4.0, 0.0},
        {"four times widened to 16:10", 4.0, 1.6},
        {"three times widened to 16:9", 3.0, 16.0 / 9.0},
        {"two times widened to 2.4:1", 2.0, 2.4},
    };
    // The console samples pixel i of the rectangle at s0 + i, and shows
    // texel floor(s0 + i): with a first texel of 0.75 that is still texel
    // i, not the next one.
    const uint32_t firstTexels[] = {0, 24};
    uint32_t frames = 0;
    for (const Scale& scale : scales) {
        app->userConfig.resolution = UserConfiguration::Resolution::Manual;
        app->userConfig.resolutionMultiplier = scale.multiplier;
        app->userConfig.aspectRatio =
            scale.widenedTo > 0.0 ? UserConfiguration::AspectRatio::Manual : UserConfiguration::AspectRatio::Original;
        app->userConfig.aspectTarget = scale.widenedTo;
        app->updateUserConfig(true);
        for (const uint32_t firstS : firstTexels) {
            SCOPED_TRACE(scale.name + ", first texel " + std::to_string(firstS / 32.0));
            writeRectangleFrame(firstS);
            runList();
            app->workloadQueue->waitForWorkloadId(++frames);
            app->workloadQueue->waitForIdle();
            uint32_t targetWidth = 0, targetHeight = 0;
            const std::vector<lantern_test::Pixel> pixels = readTarget(targetWidth, targetHeight);
            ASSERT_FALSE(pixels.empty());

            // The frame's aspect is 4:3 (no video mode), the picture widened
            // to the target's width. The rectangle keeps the game's aspect:
            // squeezed toward the image's centre by as much as the target
            // is wider than the image at the vertical scale, its edges at
            // the nearest host pixels.
            const double a = double(targetWidth) / (width * scale.multiplier);
            const double sx = double(targetWidth) / width;
            const double sy = scale.multiplier;
            const double half = width / 2.0;
            const auto hostColumn = [&](double x) { return std::round(sx * ((x - half) / a + half)); };
            const double left = hostColumn(rectangleLeft), right = hostColumn(rectangleLeft + textureWidth);
            const double top = std::round(sy * rectangleTop), bottom = std::round(sy * (rectangleTop + textureHeight));
            const double columnsPerTexel = (right - left) / textureWidth, rowsPerTexel = (bottom - top) / textureHeight;
            for (uint32_t y = uint32_t(top); y < uint32_t(bottom); y++) {
                for (uint32_t x = uint32_t(left); x < uint32_t(right); x++) {
                    const auto s = uint32_t((x + 0.5 - left) / columnsPerTexel);
                    const auto t = uint32_t((y + 0.5 - top) / rowsPerTexel);
                    ASSERT_TRUE(shows(pixels[y * targetWidth + x], texelColor(s, t)))
                        << "host pixel " << x << ", " << y << " should show texel " << s << ", " << t;
                }
            }
            // Outside the rectangle the fill shows.
            const lantern_test::Pixel blue = {0, 0, 0xFFFF, 0xFFFF};
            const uint32_t row = uint32_t(top) * targetWidth;
            EXPECT_EQ(pixels[row + uint32_t(left) - 1], blue);
            EXPECT_EQ(pixels[row + uint32_t(right)], blue);
            EXPECT_EQ(pixels[row - targetWidth + uint32_t(left)], blue);
            EXPECT_EQ(pixels[uint32_t(bottom) * targetWidth + uint32_t(left)], blue);
        }
    }
}

} // namespace
