// The textures of a run of frames: each frame clears the screen with a
// fill rectangle, which samples no texture, and then draws texture
// rectangles, each with its own solid-colour texture loaded into the same
// words of texture memory. Rendered into console memory, every rectangle
// has its texture's colour in every frame; the texture cache keeps each
// texture for as many frames after its last use as it was in use, at least
// 8 and at most 128.
#include "display_list_app.hpp"

#include <lantern/common/lantern_statistics.hpp>
#include <lantern/textures/lantern_texture_cache.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <vector>

using namespace lantern_test::f3dex2;
using namespace lantern_test::frame;

namespace {

constexpr uint32_t textureBase = 0x4000;
constexpr uint32_t textureSide = 4;
constexpr uint32_t rectangleSide = 16;
constexpr uint32_t rectangleTop = 40;

// Solid 5551 colours, exact in five bits, none of them the fill's blue.
constexpr std::array<uint16_t, 4> textureColors = {0xF801, 0x07C1, 0xFFC1, 0xF83F};

uint32_t textureAddress(uint32_t texture) { return textureBase + texture * 0x100; }
uint32_t rectangleLeft(uint32_t slot) { return 16 + 64 * slot; }

// A texture rectangle of the display list: lower-right and upper-left
// corners in quarter pixels, then its first texel (s10.5) and its steps per
// pixel (s5.10) in the two half commands it carries.
std::vector<Lantern::DisplayList> textureRectangle(uint32_t left, uint32_t top) {
    const uint32_t right = left + rectangleSide;
    const uint32_t bottom = top + rectangleSide;
    return {
        {0xE4000000u | (right << 2) << 12 | (bottom << 2), (left << 2) << 12 | (top << 2)},
        rdpHalf1(0),
        {0xF1000000u, 1u << 10 << 16 | 1u << 10},
    };
}

class TexturesEveryFrame : public lantern_test::DisplayListAppTest {
protected:
    void SetUp() override {
        DisplayListAppTest::SetUp();
        savedMode = Lantern::renderToRAMMode.load();
        Lantern::renderToRAMMode = 1;
        for (uint32_t texture = 0; texture < textureColors.size(); texture++) {
            for (uint32_t texel = 0; texel < textureSide * textureSide; texel++) {
                writeHalf(textureAddress(texture) + 2 * texel, textureColors[texture]);
            }
        }
    }

    void TearDown() override {
        Lantern::renderToRAMMode = savedMode;
        DisplayListAppTest::TearDown();
    }

    // The frame: the fill over the whole image, then one rectangle per
    // texture of the order, each texture loaded into texture memory word 0
    // just before its rectangle.
    void writeTexturedFrame(const std::vector<uint32_t>& order) {
        constexpr uint32_t lastTexel = (textureSide - 1) << 2;
        std::vector<Lantern::DisplayList> list = filledForTexels();
        for (uint32_t slot = 0; slot < order.size(); slot++) {
            list.insert(list.end(), {
                                        textureImage(0, 2, textureSide, textureAddress(order[slot])),
                                        setTile(7, 0, 2, 1, 0),
                                        loadTile(7, 0, 0, lastTexel, lastTexel),
                                        setTile(0, 0, 2, 1, 0),
                                        tileSize(0, 0, 0, lastTexel, lastTexel),
                                    });
            const std::vector<Lantern::DisplayList> rectangle = textureRectangle(rectangleLeft(slot), rectangleTop);
            list.insert(list.end(), rectangle.begin(), rectangle.end());
        }
        list.push_back({0xE9000000u, 0});
        list.push_back(end());
        writeList(list);
    }

    uint16_t pixel(uint32_t x, uint32_t y) const { return readHalf(colorAddress + 2 * (y * width + x)); }

    // Runs the frame and waits until the render thread drew it too, so that
    // its uses of the textures are made before the next frame.
    void runFrame() {
        runList();
        app->workloadQueue->waitForWorkloadId(app->state->workloadId);
        app->workloadQueue->waitForIdle();
    }

    // The texture of the finished frame's rectangle in the given slot: the
    // fill samples none, so the rectangles' tiles are the frame's only ones.
    uint64_t textureOfSlot(uint32_t slot) const {
        const Lantern::Workload& done = app->workloadQueue->workloads[app->state->lastWorkloadCursor];
        return done.drawData.callTiles.at(slot).tmemHashOrID;
    }

    bool cached(uint64_t hash) const {
        Lantern::TextureCache& cache = *app->textureCache;
        std::lock_guard lock(cache.textureMapMutex);
        return cache.textureMap.hashMap.contains(hash);
    }

    // Runs frames that use textures in a table of patterns and checks after
    // each frame which of them the cache still holds.
    void checkTextureLifetimes();

    int32_t savedMode = 1;
};

TEST_F(TexturesEveryFrame, EachRectangleShowsItsOwnTextureInEveryFrame) {
    // Frames that repeat the order, reverse it and mix it: a draw given the
    // texture of another slot, or the one texture memory held at the end of
    // the previous frame, shows in its colour.
    const std::vector<std::vector<uint32_t>> frames = {
        {0, 1, 2, 3}, {0, 1, 2, 3}, {3, 2, 1, 0}, {1, 3, 0, 2}, {2, 0, 3, 1},
    };
    for (size_t f = 0; f < frames.size(); f++) {
        const std::vector<uint32_t>& order = frames[f];
        writeTexturedFrame(order);
        runList();
        for (uint32_t slot = 0; slot < order.size(); slot++) {
            const uint32_t x = rectangleLeft(slot) + rectangleSide / 2;
            const uint32_t y = rectangleTop + rectangleSide / 2;
            EXPECT_EQ(pixel(x, y), textureColors[order[slot]]) << "frame " << f << ", rectangle " << slot;
        }
        EXPECT_EQ(pixel(2, 2), fillPixel) << "frame " << f;
        EXPECT_EQ(pixel(rectangleLeft(0) + rectangleSide + 8, rectangleTop + 8), fillPixel) << "frame " << f;
    }
}

void TexturesEveryFrame::checkTextureLifetimes() {
    // Frames are numbered from the first one here; a texture is created in
    // its first frame and freed at the end of frame last use + keep time,
    // where the keep time is last use - creation, at least 8 frames.
    struct Use {
        const char* name;
        uint32_t first;
        uint32_t last;
        uint32_t step;
        uint32_t freedAt;
    };
    const Use uses[] = {
        {"used in one frame only", 0, 0, 1, 8},
        {"used in every frame from 0 to 11", 0, 11, 1, 22},
        {"used in frames 3 and 5", 3, 5, 2, 13},
        {"used in every frame from 2 to 21", 2, 21, 1, 40},
    };
    const uint32_t frames = 41;
    std::map<uint32_t, uint64_t> hashes;
    for (uint32_t frame = 0; frame < frames; frame++) {
        std::vector<uint32_t> order;
        for (uint32_t texture = 0; texture < std::size(uses); texture++) {
            const Use& u = uses[texture];
            if (frame >= u.first && frame <= u.last && (frame - u.first) % u.step == 0) {
                order.push_back(texture);
            }
        }
        writeTexturedFrame(order);
        runFrame();
        for (uint32_t slot = 0; slot < order.size(); slot++) {
            hashes.emplace(order[slot], textureOfSlot(slot));
        }
        for (uint32_t texture = 0; texture < std::size(uses); texture++) {
            const Use& u = uses[texture];
            if (frame < u.first) {
                continue;
            }
            EXPECT_EQ(cached(hashes.at(texture)), frame < u.freedAt) << u.name << ", after frame " << frame;
        }
    }
}

TEST_F(TexturesEveryFrame, ATextureLeavesTheCacheAsLongAfterItsLastUseAsItWasUsed) {
    // Drawn into console memory at the end of each frame, and again by the
    // render thread.
    checkTextureLifetimes();
}

TEST_F(TexturesEveryFrame, ATextureOnlyTheRenderThreadDrawsLeavesTheCacheOnTimeToo) {
    Lantern::renderToRAMMode = 2;
    checkTextureLifetimes();
}

} // namespace
