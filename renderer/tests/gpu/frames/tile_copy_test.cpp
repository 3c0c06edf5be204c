// Tile copies on the GPU: a framebuffer rectangle copied out of its render
// target, and that copy read as texels of every other pixel size and
// format, each compared with the same console bits decoded on the CPU.
#include "native_fixture.hpp"
#include "texel_reference.hpp"

#include <lantern/frames/lantern_framebuffer_manager.hpp>
#include <lantern/render/lantern_render_target_manager.hpp>
#include <lantern/render/lantern_texture_desc.hpp>

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

using namespace Lantern;
using namespace lantern_test;

namespace {

constexpr uint32_t Address = 0x2000;
constexpr uint32_t Width = 16;
constexpr uint32_t Height = 8;

// The 16-bit console pixel at (x, y) of the test framebuffer: every bit
// position varies over the picture.
uint16_t pixelAt(uint32_t x, uint32_t y) { return uint16_t((x * 0x1357u + y * 0x2E91u) ^ (x << 12) ^ 0x0A5Au); }

// Console RAM holds host-order words: console byte i at host byte i ^ 3.
std::vector<uint8_t> framebufferRAM() {
    std::vector<uint8_t> ram(Width * Height * 2);
    for (uint32_t y = 0; y < Height; y++) {
        for (uint32_t x = 0; x < Width; x++) {
            const uint32_t at = (y * Width + x) * 2;
            ram[at ^ 3] = uint8_t(pixelAt(x, y) >> 8);
            ram[(at + 1) ^ 3] = uint8_t(pixelAt(x, y));
        }
    }
    return ram;
}

// The console bits of texel x of row y of a tile read from 16-bit pixels
// starting at (left, top): texels are taken from the rows' bits, first
// texel in the upper bits.
uint32_t texelBits(uint8_t siz, uint32_t left, uint32_t top, uint32_t x, uint32_t y) {
    const uint32_t bits = 4u << siz;
    if (bits <= 16) {
        const uint32_t position = x * bits;
        const uint32_t pixel = pixelAt(left + position / 16, top + y);
        return (pixel >> (16 - bits - position % 16)) & ((1u << bits) - 1);
    }
    return (uint32_t(pixelAt(left + 2 * x, top + y)) << 16) | pixelAt(left + 2 * x + 1, top + y);
}

} // namespace

class TileCopyTest : public NativeTargetTest {
protected:
    void SetUp() override {
        NativeTargetTest::SetUp();
        targets.setMultisampling(singleSample());
        Framebuffer* f = manager.get(Address, Siz16, Width, Height);
        f->lastWriteType = Framebuffer::Type::Color;
        f->lastWriteFmt = FmtRGBA;
        const uint32_t undithered[4] = {0, 0, 0, 1};
        f->addDitherPatterns(undithered);
        const std::vector<uint8_t> ram = framebufferRAM();
        storage.store(0, Address, {ram.data(), 0, uint32_t(ram.size())});
    }

    void TearDown() override {
        manager.destroyAllTileCopies();
        targets.destroyAll();
        NativeTargetTest::TearDown();
    }

    // The tile of the 8 x 4 pixels from (4, 2), loaded as 8 texels a line.
    FramebufferTile tile() {
        FramebufferTile made = {};
        const uint32_t rowBytes = Width * 2;
        EXPECT_TRUE(manager.makeFramebufferTile(manager.find(Address), Address + 2 * rowBytes + 8,
                                                Address + 6 * rowBytes, 8, 4, made));
        return made;
    }

    void perform(const std::vector<FramebufferOperation>& operations, hlslpp::float2 scale) {
        std::set<RenderTarget*> resized;
        RenderWorkerExecution execution(worker.get());
        manager.performOperations(worker.get(), pool, storage, library.get(), nullptr, operations, targets, scale, 0, 1,
                                  resized);
    }

    // The whole texture of a tile copy, four bytes a pixel.
    std::vector<std::array<uint8_t, 4>> readCopy(uint64_t id) {
        const FramebufferManager::TileCopy& copy = manager.tileCopies.at(id);
        const uint32_t count = copy.textureWidth * copy.textureHeight;
        gpu::RenderBufferDesc desc;
        desc.size = count * 4;
        desc.heapType = gpu::RenderHeapType::READBACK;
        auto readback = device->createBuffer(desc);
        {
            RenderWorkerExecution execution(worker.get());
            const gpu::RenderTextureBarrier toCopy = {copy.texture.get(), gpu::RenderTextureLayout::COPY_SOURCE};
            worker->commandList->barriers(gpu::RenderBarrierStage::COPY, nullptr, 0, &toCopy, 1);
            worker->commandList->copyTextureRegion(gpu::RenderTextureCopyLocation::PlacedFootprint(
                                                       readback.get(), RenderTarget::colorBufferFormat(false),
                                                       copy.textureWidth, copy.textureHeight, 1, copy.textureWidth),
                                                   gpu::RenderTextureCopyLocation::Subresource(copy.texture.get()));
        }
        return readBuffer<std::array<uint8_t, 4>>(readback.get(), count);
    }

    FramebufferManager manager;
    RenderTargetManager targets;
    FramebufferStorage storage;
};

TEST_F(TileCopyTest, ACopyHoldsTheRectangleAtTheTargetsScale) {
    for (const float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        const uint32_t s = uint32_t(scale);
        perform({manager.makeTileCopyTMEM(1, tile())}, {scale, scale});
        const FramebufferManager::TileCopy& copy = manager.tileCopies.at(1);
        EXPECT_EQ(copy.usedWidth, 8 * s);
        EXPECT_EQ(copy.usedHeight, 4 * s);
        EXPECT_EQ(copy.textureWidth, 32u) << "sizes grow in steps of 32";
        EXPECT_EQ(copy.origin[0], 4 * s);
        EXPECT_EQ(copy.origin[1], 2 * s);
        const auto pixels = readCopy(1);
        for (uint32_t y = 0; y < 4 * s; y++) {
            for (uint32_t x = 0; x < 8 * s; x++) {
                ASSERT_EQ(pixels[y * copy.textureWidth + x], texelValue(2, 0, pixelAt(4 + x / s, 2 + y / s)))
                    << "at " << x << ", " << y;
            }
        }
    }
}

TEST_F(TileCopyTest, ReinterpretedCopiesEqualTheConsoleDecode) {
    struct Format {
        const char* name;
        uint8_t siz, fmt;
    };
    const Format formats[] = {
        {"I4", 0, 4}, {"IA4", 0, 3}, {"I8", 1, 4}, {"IA8", 1, 3}, {"IA16", 2, 3}, {"RGBA32", 3, 0},
    };
    const uint32_t noShift[2] = {0, 0};
    const uint32_t noMask[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
    std::vector<FramebufferOperation> operations = {manager.makeTileCopyTMEM(1, tile())};
    uint64_t id = 2;
    for (const Format& format : formats) {
        operations.push_back(manager.makeTileReintepretation(1, Siz16, FmtRGBA, id++, format.siz, format.fmt, true,
                                                             true, noShift, noMask, 0, 0));
    }
    perform(operations, {1.0f, 1.0f});

    id = 2;
    for (const Format& format : formats) {
        SCOPED_TRACE(format.name);
        const FramebufferManager::TileCopy& copy = manager.tileCopies.at(id);
        // 16-bit pixels hold 16 >> (4 - siz) texels less than one each.
        const uint32_t width = format.siz < 2 ? 8u << (2 - format.siz) : 8u >> (format.siz - 2);
        EXPECT_EQ(copy.usedWidth, width);
        EXPECT_EQ(copy.usedHeight, 4u);
        EXPECT_EQ(copy.texelScale,
                  format.siz < 2 ? 1.0f / float(1u << (2 - format.siz)) : float(1u << (format.siz - 2)));
        const auto pixels = readCopy(id++);
        for (uint32_t y = 0; y < 4; y++) {
            for (uint32_t x = 0; x < width; x++) {
                ASSERT_EQ(pixels[y * copy.textureWidth + x],
                          texelValue(format.siz, format.fmt, texelBits(format.siz, 4, 2, x, y)))
                    << "at " << x << ", " << y;
            }
        }
    }
}

TEST_F(TileCopyTest, CopiesWithoutASourceAreIgnored) {
    FramebufferTile elsewhere = tile();
    elsewhere.address = 0x9000;
    const uint32_t noShift[2] = {0, 0};
    const uint32_t noMask[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
    FramebufferOperation missingSource = manager.makeTileCopyTMEM(1, elsewhere);
    missingSource.address = 0x9000;
    perform(
        {missingSource, manager.makeTileReintepretation(7, Siz16, FmtRGBA, 8, 1, 4, true, true, noShift, noMask, 0, 0)},
        {1.0f, 1.0f});
    EXPECT_TRUE(manager.tileCopies.at(1).ignore);
    EXPECT_EQ(manager.tileCopies.at(1).texture, nullptr);
    EXPECT_TRUE(manager.tileCopies.at(7).ignore) << "a reinterpretation of a copy that has no texture";
    EXPECT_EQ(manager.tileCopies.count(8), 0u);

    // A rectangle right of the framebuffer's target has nothing to copy.
    FramebufferTile outside = tile();
    outside.left = Width + 8;
    outside.right = Width + 16;
    perform({manager.makeTileCopyTMEM(2, outside)}, {1.0f, 1.0f});
    EXPECT_FALSE(manager.tileCopies.at(2).ignore);
    EXPECT_NE(manager.tileCopies.at(2).texture, nullptr);
}

// A reinterpretation may read a copy that another reinterpretation of the
// same pair wrote: the second reads the first's texels. Reading 16-bit
// pixels as 8-bit intensities and those back as 16-bit pixels gives the
// pixels again. One that reads and writes the same copy leaves it as it was.
TEST_F(TileCopyTest, ReinterpretationsOfReinterpretedCopiesReadTheirTexels) {
    const uint32_t noShift[2] = {0, 0};
    const uint32_t noMask[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
    perform({manager.makeTileCopyTMEM(1, tile()),
             manager.makeTileReintepretation(1, Siz16, FmtRGBA, 2, 1, 4, true, true, noShift, noMask, 0, 0),
             manager.makeTileReintepretation(2, 1, 4, 3, Siz16, FmtRGBA, true, true, noShift, noMask, 0, 0),
             manager.makeTileReintepretation(3, Siz16, FmtRGBA, 3, Siz16, FmtRGBA, true, true, noShift, noMask, 0, 0)},
            {1.0f, 1.0f});
    const FramebufferManager::TileCopy& copy = manager.tileCopies.at(3);
    EXPECT_EQ(copy.usedWidth, 8u);
    EXPECT_EQ(copy.usedHeight, 4u);
    const auto pixels = readCopy(3);
    for (uint32_t y = 0; y < 4; y++) {
        for (uint32_t x = 0; x < 8; x++) {
            ASSERT_EQ(pixels[y * copy.textureWidth + x], texelValue(2, 0, pixelAt(4 + x, 2 + y)))
                << "at " << x << ", " << y;
        }
    }
}
