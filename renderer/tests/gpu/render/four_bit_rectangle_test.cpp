// A 4-bit palettized texture drawn as the game draws its sprites: loaded
// as bytes, two texels each, through an 8-bit load tile whose TMEM rows
// hold whole 64-bit words, its palette in the upper half of TMEM, and drawn
// one texel a console pixel through a 4-bit tile with the same row length.
// Every pixel of the rectangle shows its texel's palette colour, whatever
// the image's width: a row of a width that fills no whole TMEM word leaves
// the rest of its last word to padding the draw never reads.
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

namespace {

constexpr uint32_t textureAddress = 0x4000;
constexpr uint32_t textureHeight = 6;
constexpr uint32_t rectangleLeft = 40;
constexpr uint32_t rectangleTop = 30;
// Palettes in the upper half of TMEM, at its word 0x100, and read as
// RGBA16.
constexpr uint32_t paletteTMEMWord = 0x100;
constexpr uint32_t tlutRGBA16 = 2u << 14;

// Each texel's palette index: neighbours along a row and down a column
// differ, and every index but the transparent 0 is used.
uint8_t indexOf(uint32_t s, uint32_t t) { return uint8_t((s * 7 + t * 4) % 15 + 1); }

// Palette entry i (5551): a red and a green of its own, far apart from
// every other entry's.
uint16_t paletteEntry(uint32_t i) { return uint16_t((2 * i) << 11 | (31 - 2 * i) << 6 | 12 << 1 | 1); }

class FourBitRectangle : public lantern_test::DisplayListAppTest {
protected:
    // The image's texels, two to a byte (the first in the high nibble),
    // rows of width / 2 bytes, and its palette at the next multiple of 8
    // bytes after them, as the game's image files keep them.
    uint32_t writeImage(uint32_t width) {
        const uint32_t rowBytes = width / 2;
        for (uint32_t t = 0; t < textureHeight; t++) {
            for (uint32_t s = 0; s < width; s += 2) {
                ram.write_byte(0x80000000u | (textureAddress + t * rowBytes + s / 2),
                               uint8_t(indexOf(s, t) << 4 | indexOf(s + 1, t)));
            }
        }
        const uint32_t palette = textureAddress + (rowBytes * textureHeight + 7) / 8 * 8;
        for (uint32_t i = 0; i < 16; i++) {
            writeHalf(palette + 2 * i, paletteEntry(i));
        }
        return palette;
    }

    // The frame: the fill, the palette's load, the texels' load and one
    // rectangle of the image's size, each command as the game's sprite
    // strips write it.
    void writeImageFrame(uint32_t width) {
        const uint32_t palette = writeImage(width);
        const uint32_t line = (width - 1 + 15) / 16;
        const uint32_t right = rectangleLeft + width;
        const uint32_t bottom = rectangleTop + textureHeight;
        std::vector<Lantern::DisplayList> list = filledForTexels();
        list.insert(list.end(), {
                                    otherMode(ditherOff | tlutRGBA16, passBlender),
                                    textureImage(0, 2, 1, palette),
                                    {0xE8000000u, 0},
                                    setTile(7, 0, 0, 0, paletteTMEMWord),
                                    {0xE6000000u, 0},
                                    {0xF0000000u, 7u << 24 | 15u << 14},
                                    {0xE7000000u, 0},
                                    textureImage(2, 1, width / 2, textureAddress),
                                    setTile(7, 2, 1, line, 0),
                                    {0xE6000000u, 0},
                                    // The columns halved: bytes, not texels.
                                    {0xF4000000u, 7u << 24 | (width - 1) << 13 | (textureHeight - 1) << 2},
                                    setTile(0, 2, 0, line, 0),
                                    tileSize(0, 0, 0, (width - 1) << 2, (textureHeight - 1) << 2),
                                    {0xE4000000u | (right << 2) << 12 | (bottom << 2),
                                     (rectangleLeft << 2) << 12 | (rectangleTop << 2)},
                                    rdpHalf1(0),
                                    {0xF1000000u, 1u << 10 << 16 | 1u << 10},
                                    {0xE9000000u, 0},
                                    end(),
                                });
        writeList(list);
    }

    std::vector<lantern_test::Pixel> readTarget() {
        Lantern::SharedQueueResources& shared = *app->sharedQueueResources;
        std::lock_guard lock(shared.workloadMutex);
        Lantern::RenderTarget* target = shared.renderTargetManager.get(
            Lantern::RenderTargetKey(colorAddress, lantern_test::frame::width, 2, Lantern::Framebuffer::Type::Color));
        if (target->texture == nullptr) {
            return {};
        }
        return readTexture(target->texture.get(), target->format, lantern_test::frame::width,
                           lantern_test::frame::height);
    }
};

// Whether a pixel (channels on the 16-bit scale) shows a 5551 colour.
bool shows(const lantern_test::Pixel& pixel, uint16_t colour) {
    const uint32_t fives[3] = {uint32_t(colour >> 11 & 31), uint32_t(colour >> 6 & 31), uint32_t(colour >> 1 & 31)};
    for (uint32_t c = 0; c < 3; c++) {
        if (std::abs(double(pixel[c]) / 257.0 - fives[c] * 255.0 / 31.0) > 1.5) {
            return false;
        }
    }
    return true;
}

TEST_F(FourBitRectangle, EveryTexelShowsItsPaletteColourWhateverTheWidth) {
    // Widths that fill whole TMEM words, and widths whose rows end part
    // way into a word, by a byte to seven.
    const uint32_t widths[] = {96, 16, 100, 34, 102, 110, 98, 8, 2};
    uint32_t frames = 0;
    for (const uint32_t width : widths) {
        SCOPED_TRACE(std::to_string(width) + " texels wide");
        writeImageFrame(width);
        runList();
        app->workloadQueue->waitForWorkloadId(++frames);
        app->workloadQueue->waitForIdle();
        const std::vector<lantern_test::Pixel> pixels = readTarget();
        ASSERT_FALSE(pixels.empty());
        for (uint32_t t = 0; t < textureHeight; t++) {
            for (uint32_t s = 0; s < width; s++) {
                const lantern_test::Pixel& pixel =
                    pixels[(rectangleTop + t) * lantern_test::frame::width + rectangleLeft + s];
                ASSERT_TRUE(shows(pixel, paletteEntry(indexOf(s, t))))
                    << "texel " << s << ", " << t << " shows " << pixel[0] / 257 << ", " << pixel[1] / 257 << ", "
                    << pixel[2] / 257 << " for palette entry " << unsigned(indexOf(s, t));
            }
        }
        // Right of the rectangle the fill shows.
        EXPECT_TRUE(shows(pixels[rectangleTop * lantern_test::frame::width + rectangleLeft + width], fillPixel));
    }
}

} // namespace
