// Texture binding: each draw tile's GPU tile names the texture it samples
// (a texture of the cache or a framebuffer copy) and how. With the device's
// texture limit the frame's textures go into small tables whose entry 0 is
// a blank texture; without it the texture set mirrors the cache's indices.
#include "vertex_pass_fixture.hpp"

#include <lantern/render/lantern_framebuffer_renderer.hpp>
#include <lantern/render/lantern_texture_desc.hpp>
#include <lantern/textures/lantern_texture.hpp>
#include <lantern/textures/lantern_texture_cache.hpp>

#include <gtest/gtest.h>

using namespace Lantern;

namespace {

constexpr uint32_t HighBits = 0xE0; // bits 5-7 of a tile's flags, which binding keeps

DrawCallTile validTile(uint64_t id) {
    DrawCallTile tile{};
    tile.tmemHashOrID = id;
    tile.valid = 1;
    return tile;
}

DrawCallTile copyTile(uint64_t id, bool reinterpreted) {
    DrawCallTile tile = validTile(id);
    tile.tileCopyUsed = 1;
    tile.tileCopyWidth = 32;
    tile.tileCopyHeight = 16;
    tile.reinterpretTile = reinterpreted ? 1 : 0;
    return tile;
}

interop::GPUTile staleTile() {
    interop::GPUTile tile{};
    tile.textureIndex = 99;
    tile.flags = 0xFF;
    return tile;
}

} // namespace

class TextureBindingTest : public lantern_test::VertexPassTest {
protected:
    void SetUp() override {
        VertexPassTest::SetUp();
        renderer = std::make_unique<FramebufferRenderer>(worker.get(), library.get());
        copyWorker = std::make_unique<RenderWorker>(device.get(), "Texture Copy", gpu::RenderCommandListType::COPY);
        cache = std::make_unique<TextureCache>(worker.get(), copyWorker.get(), 1, library.get());
        FramebufferManager::TileCopy copy;
        copy.texture = texture();
        copy.textureWidth = 64;
        copy.textureHeight = 32;
        copy.usedWidth = 64;
        copy.usedHeight = 48;
        copy.applyScaleY = false;
        copy.texelShift[0] = 1;
        copy.texelMask[1] = 15;
        manager.tileCopies[7] = std::move(copy);
    }

    void TearDown() override {
        renderer.reset();
        cache.reset();
        copyWorker.reset();
        manager.tileCopies.clear();
        VertexPassTest::TearDown();
    }

    std::unique_ptr<gpu::RenderTexture> texture() {
        return device->createTexture(
            texture2DDesc(4, 4, gpu::RenderFormat::R8G8B8A8_UNORM, gpu::RenderTextureFlag::NONE));
    }

    std::unique_ptr<FramebufferRenderer> renderer;
    FramebufferManager manager;
    std::unique_ptr<RenderWorker> copyWorker;
    std::unique_ptr<TextureCache> cache;
};

TEST_F(TextureBindingTest, FullSchemeTiles) {
    ASSERT_FALSE(renderer->compact()) << "the CPU driver sets no texture limit";
    cache->missTexture = std::make_unique<Texture>();
    cache->missTexture->texture = texture();
    // The cache holds a texture for hash 0x5678 only, at its first index.
    auto held = std::make_unique<Texture>();
    held->texture = texture();
    held->tmem = texture();
    cache->textureMap.add(0x5678, 1, std::move(held));
    const uint32_t heldIndex = cache->textureMap.hashMap.at(0x5678);
    renderer->updateTextureCache(cache.get());
    const uint32_t count = renderer->textureCount;
    const DrawCallTile callTiles[] = {
        {},                 // not valid
        copyTile(7, false), // a framebuffer copy
        copyTile(7, true),  // the same, reinterpreted
        copyTile(8, false), // a copy that is gone
        validTile(0x1234),  // a cache texture the cache does not hold
        validTile(0x5678),  // one it holds
        copyTile(9, false), // a copy made without its source: no texture
    };
    manager.tileCopies[9].ignore = true;
    interop::GPUTile tiles[7];
    for (interop::GPUTile& tile : tiles) {
        tile = staleTile();
    }
    renderer->createGPUTiles(callTiles, 7, tiles, &manager, cache.get(), 1);

    // A tile without a texture samples the blank one, which takes the next
    // index past the cache's for this frame, as a copy does: no tile may
    // name a slot of the set that holds no texture or one of another kind.
    const uint32_t blank = count;
    for (const uint32_t i : {0u, 3u, 4u, 6u}) {
        EXPECT_EQ(tiles[i].textureIndex, blank) << "tile " << i;
        EXPECT_EQ(tiles[i].textureDimensions.x, 4.0f) << "tile " << i;
        EXPECT_EQ(tiles[i].texelMask.x, 3) << "tile " << i;
        EXPECT_EQ(tiles[i].flags & 0x1Eu, 0u) << "tile " << i << " is neither copy, TMEM nor mipmapped";
    }
    EXPECT_EQ(tiles[0].flags, 0xE1u) << "the kind bits go, the high ones and bit 0 stay";
    EXPECT_EQ(tiles[4].flags, 0xC0u);
    // The copies follow it.
    EXPECT_EQ(tiles[1].textureIndex, count + 1);
    EXPECT_EQ(tiles[2].textureIndex, count + 2);
    EXPECT_EQ(renderer->textureCount, count + 3);
    EXPECT_EQ(tiles[1].tcScale.x, 2.0f);
    EXPECT_EQ(tiles[1].tcScale.y, 3.0f);
    EXPECT_EQ(tiles[1].ulScale.x, 2.0f);
    EXPECT_EQ(tiles[1].ulScale.y, 1.0f);
    EXPECT_EQ(tiles[1].texelShift.x, 1);
    EXPECT_EQ(tiles[1].texelMask.y, 15);
    EXPECT_EQ(tiles[1].textureDimensions.x, 64.0f);
    EXPECT_EQ(tiles[1].flags, HighBits | 0x7u) << "a copy, not reinterpreted";
    EXPECT_EQ(tiles[2].flags, HighBits | 0x6u);
    EXPECT_EQ(renderer->pendingBarriers.size(), 2u);
    ASSERT_EQ(renderer->framebufferTextures.size(), 3u) << "the blank texture and the two copies";
    EXPECT_EQ(renderer->framebufferTextures[0].texture, cache->missTexture->texture.get());
    // A held texture samples its own index unscaled.
    EXPECT_EQ(tiles[5].textureIndex, heldIndex);
    EXPECT_EQ(tiles[5].texelMask.x, -1);
    EXPECT_EQ(tiles[5].ulScale.x, 1.0f);
    EXPECT_EQ(tiles[5].flags, 0xC0u);
    DrawCallTile beyondTMEM = callTiles[5];
    beyondTMEM.rawTMEM = 1;
    renderer->createGPUTiles(&beyondTMEM, 1, &tiles[5], &manager, cache.get(), 1);
    EXPECT_EQ(tiles[5].flags, 0xC0u | 0x8u) << "sampled from the whole TMEM";
}

TEST_F(TextureBindingTest, CompactSchemeFallsBackToTheBlankTexture) {
    cache->missTexture = std::make_unique<Texture>();
    cache->missTexture->texture = texture();
    cache->tmemMissTexture = std::make_unique<Texture>();
    cache->tmemMissTexture->tmem = texture();
    renderer->compactTextures.capacity = 2;
    renderer->compactTMEM.capacity = 2;
    renderer->updateTextureCache(cache.get());
    EXPECT_EQ(renderer->compactTextures.textures.size(), 1u) << "entry 0 is the blank texture";

    FramebufferManager::TileCopy second;
    second.texture = texture();
    manager.tileCopies[9] = std::move(second);
    const DrawCallTile callTiles[] = {
        {}, copyTile(7, false), copyTile(7, false), copyTile(9, false), copyTile(8, false), validTile(0x1234)};
    interop::GPUTile tiles[6];
    for (interop::GPUTile& tile : tiles) {
        tile = staleTile();
    }
    renderer->createGPUTiles(callTiles, 6, tiles, &manager, cache.get(), 1);

    // The invalid tile is blank without counting as a miss and keeps bit 0.
    EXPECT_EQ(tiles[0].textureIndex, 0u);
    EXPECT_EQ(tiles[0].texelMask.x, 3);
    EXPECT_EQ(tiles[0].textureDimensions.x, 4.0f);
    EXPECT_EQ(tiles[0].flags, 0xE1u);
    // One copy fits the table of capacity 2 (one entry past the blank one).
    EXPECT_EQ(tiles[1].textureIndex, 1u);
    EXPECT_EQ(tiles[2].textureIndex, 1u) << "the same texture keeps its entry";
    EXPECT_EQ(tiles[3].textureIndex, 0u) << "the full table refuses the second copy";
    EXPECT_EQ(renderer->compactTextures.overflow, 1u);
    EXPECT_EQ(tiles[4].textureIndex, 0u);
    EXPECT_EQ(tiles[4].flags, 0xE1u) << "a missing copy is blank";
    EXPECT_EQ(tiles[5].textureIndex, 0u);
    EXPECT_EQ(tiles[5].flags, 0xC0u) << "a texture not held is blank, its third flag clear";
    EXPECT_EQ(renderer->missCount, 3u) << "the refused copy, the missing copy and the texture not held";
}

TEST_F(TextureBindingTest, FullTextureSetFollowsTheCache) {
    Texture first;
    first.texture = texture();
    Texture rawOnly;
    rawOnly.tmem = texture();
    Texture replacement;
    replacement.texture = texture();
    cache->textureMap.cachedTextures = {&first, &rawOnly};
    cache->textureMap.replacements = {&replacement, nullptr};
    cache->textureMap.versions = {1, 1};
    cache->textureMap.globalVersion = 1;
    renderer->updateTextureCache(cache.get());
    outputs.update(device.get(), 4, 4);
    renderer->resetFramebuffers(worker.get(), false, 1.0f, gpu::RenderMultisampling{1, {}, false});
    renderer->endFramebuffers(worker.get(), &drawBuffers, &outputs);
    renderer->waitForUploaders();
    ASSERT_NE(renderer->textureSet, nullptr);
    EXPECT_EQ(renderer->textureSet->capacity, 4u) << "(3 x 2 + 3) / 2";
    EXPECT_EQ(renderer->boundVersions, (std::vector<uint32_t>{1, 1}));
    EXPECT_EQ(renderer->lastCacheVersion, 1u);

    // A framebuffer copy bound over a cache index is rewritten later.
    renderer->updateTextureCache(cache.get());
    renderer->getTextureIndex(manager.tileCopies[7]);
    EXPECT_EQ(renderer->framebufferTextures.back().index, 2u);
    cache->textureMap.cachedTextures.push_back(&first);
    cache->textureMap.versions.push_back(2);
    cache->textureMap.globalVersion = 2;
    renderer->updateTextureCache(cache.get());
    renderer->framebufferTextures.push_back({manager.tileCopies[7].texture.get(), 0, nullptr});
    renderer->endFramebuffers(worker.get(), &drawBuffers, &outputs);
    renderer->waitForUploaders();
    EXPECT_EQ(renderer->textureSet->capacity, 4u);
    EXPECT_EQ(renderer->boundVersions, (std::vector<uint32_t>{0, 1, 2}));

    // More textures than the set holds make a larger set, written whole.
    cache->textureMap.cachedTextures.assign(4, &first);
    cache->textureMap.versions.assign(4, 3);
    cache->textureMap.globalVersion = 3;
    renderer->updateTextureCache(cache.get());
    renderer->endFramebuffers(worker.get(), &drawBuffers, &outputs);
    renderer->waitForUploaders();
    EXPECT_EQ(renderer->textureSet->capacity, 7u);
    EXPECT_EQ(renderer->boundVersions, (std::vector<uint32_t>{3, 3, 3, 3}));
}
