/*
 * Gives each tile of a draw call a texture slot and writes the textures behind those slots into
 * descriptor sets. In the full scheme slots follow the texture cache's own numbering, with
 * framebuffer copies placed in free slots or after the end; in the compact scheme two small tables
 * number textures in order of first use. updateTextureCache comes first, as it copies the cache's
 * state under its lock and resets the tables. createGPUTiles then hands out slots, and
 * updateFullTextureSet or updateCompactSets writes them once the tiles are done.
 */
#include "lantern/common/lantern_statistics.hpp"
#include "lantern/render/lantern_framebuffer_renderer.hpp"
#include "lantern/textures/lantern_texture.hpp"
#include "lantern/textures/lantern_texture_cache.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace Lantern {

namespace {

// GPU tile flag bits.
constexpr uint32_t FlagNotReinterpreted = 1u << 0;
constexpr uint32_t FlagReplacedOrCopy = 1u << 1;
constexpr uint32_t FlagFramebufferCopy = 1u << 2;
constexpr uint32_t FlagRawTMEM = 1u << 3;
constexpr uint32_t FlagMipmaps = 1u << 4;
constexpr uint32_t FlagThird = 1u << 5;
// Masks for the flags a tile keeps: 0xC0 is bits 6 and 7, 0xE0 adds FlagThird, and 0xE1 adds
// FlagNotReinterpreted as well.
constexpr uint32_t KeepHighBits = 0xC0;
constexpr uint32_t KeepHighAndThird = 0xE0;
constexpr uint32_t KeepHighThirdAndFirst = 0xE1;

// The number of compact sets taken in turn, from "QUARN_COMPACT_SETS"
// (3 to 8, 8 when unset), read once.
uint32_t compactSetCount() {
    static const uint32_t count = [] {
        const char* value = std::getenv("QUARN_COMPACT_SETS");
        int n = value != nullptr ? std::atoi(value) : 8;
        n = n < 3 ? 2 : std::min(n, 8);
        std::fprintf(stderr, "[textures] compact: %u descriptor sets in turn\n", uint32_t(n));
        return uint32_t(n);
    }();
    return count;
}

void countTextureDraw(uint32_t index) {
    statistics().textureDraws++;
    uint64_t highest = statistics().textureHighest.load();
    // Raises the shared maximum without a lock. A failed exchange reloads highest, so the loop
    // also ends when another thread has stored a larger value: with index 30 and a new maximum of
    // 40, nothing is written.
    while (index > highest && !statistics().textureHighest.compare_exchange_weak(highest, index)) {
    }
    if (index >= 256) {
        statistics().texturesPast256++;
    }
}

} // namespace

// Puts the miss texture in slot 0, so index 0 means a miss to the callers and looking up the miss
// texture itself gives 0 too. The capacity and the logged peak are kept.
void FramebufferRenderer::CompactTable::reset(const gpu::RenderTexture* miss) {
    textures.clear();
    indices.clear();
    indices.max_load_factor(1.0f);
    overflow = 0;
    textures.push_back(miss);
    indices[miss] = 0;
}

// Returns the known slot or takes the next one. With capacity 4 the slots 1 to 3 are usable and a
// fourth distinct texture gets 0. A refused texture is not remembered, so overflow counts requests
// and not distinct textures.
uint32_t FramebufferRenderer::CompactTable::indexOf(const gpu::RenderTexture* texture) {
    const auto found = indices.find(texture);
    if (found != indices.end()) {
        return found->second;
    }
    if (textures.size() >= capacity) {
        overflow++;
        return 0;
    }
    const uint32_t index = uint32_t(textures.size());
    textures.push_back(texture);
    indices[texture] = index;
    return index;
}

void FramebufferRenderer::updateTextureCache(TextureCache* cache) {
    {
        // The state is copied under the lock as one consistent view, so the steps that follow work
        // on the members without holding the mutex.
        std::lock_guard lock(cache->textureMapMutex);
        const TextureMap& map = cache->textureMap;
        cacheVersions = map.versions;
        cacheTextures = map.cachedTextures;
        cacheReplacements = map.replacements;
        freeIndices = map.freeSpaces;
        // Starts at the cache's size and grows past it when getDestinationIndex runs out of free
        // slots.
        textureCount = uint32_t(cacheTextures.size());
        cacheVersion = map.globalVersion;
        useReplacements = map.replacementMapEnabled;
        missTexture2D = cache->missTexture != nullptr ? cache->missTexture->texture.get() : nullptr;
        missTextureTMEM = cache->tmemMissTexture != nullptr ? cache->tmemMissTexture->tmem.get() : nullptr;
    }
    framebufferTextures.clear();
    pendingBarriers.clear();
    // The miss slot was picked from the previous free list, so it has to be chosen again.
    fullMissIndex = NoMissIndex;
    if (compact()) {
        compactTextures.reset(missTexture2D);
        compactTMEM.reset(missTextureTMEM);
        missCount = 0;
    }
}

// Takes a slot that the cache leaves free, or else a new one at the end: with 10 cached textures
// and none free it returns 10 and the count becomes 11. Only the local copy of the free list
// shrinks, so the cache may hand out the same slot later.
uint32_t FramebufferRenderer::getDestinationIndex() {
    if (freeIndices.empty()) {
        return textureCount++;
    }
    const uint32_t index = freeIndices.back();
    freeIndices.pop_back();
    return index;
}

// Reserves one slot on the first miss after an update and shares it among later ones. Adding it to
// framebufferTextures is what makes updateFullTextureSet bind it.
uint32_t FramebufferRenderer::getMissIndex() {
    if (missTexture2D == nullptr) {
        return 0;
    }
    if (fullMissIndex == NoMissIndex) {
        fullMissIndex = getDestinationIndex();
        framebufferTextures.push_back({missTexture2D, fullMissIndex, nullptr});
    }
    return fullMissIndex;
}

uint32_t FramebufferRenderer::getTextureIndex(const FramebufferManager::TileCopy& copy) {
    const gpu::RenderTexture* texture = copy.texture.get();
    // The copy needs a transition to the shader-read layout before it is sampled. One barrier is
    // queued per request, also when several tiles use the same copy.
    pendingBarriers.push_back({texture, gpu::RenderTextureLayout::SHADER_READ});
    if (compact()) {
        const uint32_t index = compactTextures.indexOf(texture);
        missCount += index == 0 ? 1 : 0;
        return index;
    }
    // The full scheme takes a new slot for each request, while the compact table gives a repeated
    // texture its earlier slot.
    const uint32_t index = getDestinationIndex();
    framebufferTextures.push_back({texture, index, nullptr});
    return index;
}

// Returns 0 for a null texture, for one without the wanted image and for a full table. In each
// case the caller's flags and dimensions are changed to describe the blank texture.
uint32_t FramebufferRenderer::compactTextureIndex(const Texture* texture, bool& rawTMEM, bool& hasMipmaps,
                                                  hlslpp::float3& dimensions) {
    if (texture != nullptr) {
        const gpu::RenderTexture* wanted = rawTMEM ? texture->tmem.get() : texture->texture.get();
        if (wanted != nullptr) {
            const uint32_t index = (rawTMEM ? compactTMEM : compactTextures).indexOf(wanted);
            if (index != 0) {
                return index;
            }
        }
    }
    // The miss index belongs to the 2D table, so a tile that wanted raw TMEM has to stop claiming
    // it.
    rawTMEM = false;
    hasMipmaps = false;
    dimensions = {4.0f, 4.0f, 1.0f};
    missCount++;
    return 0;
}

// Describes a 4 by 4 texture without shift or scaling. A mask of 3 keeps texel coordinates in 0 to
// 3, so 5 becomes 1. Flag bits 0 and 5 to 7 are left for the caller to mask.
void FramebufferRenderer::compactMissTile(interop::GPUTile& tile) {
    tile.textureIndex = 0;
    tile.textureDimensions = {4.0f, 4.0f, 1.0f};
    tile.ulScale = {1.0f, 1.0f};
    tile.tcScale = {1.0f, 1.0f};
    tile.texelShift = {0, 0};
    tile.texelMask = {3, 3};
    tile.flags &= ~(FlagReplacedOrCopy | FlagFramebufferCopy | FlagRawTMEM | FlagMipmaps);
}

// The flags in gpuTiles must be set before the call, because their high bits are carried over; the
// other fields are overwritten for each tile.
void FramebufferRenderer::createGPUTiles(const DrawCallTile* callTiles, uint32_t count, interop::GPUTile* gpuTiles,
                                         const FramebufferManager* framebufferManager, TextureCache* cache,
                                         uint64_t submissionFrame) {
    const bool compactScheme = compact();
    // A tile without its texture samples the blank one; the flag bits above
    // the texture kind stay. In the full scheme too: a slot of the set that
    // holds no texture, or one of the other kind, must never be sampled.
    auto miss = [&](interop::GPUTile& tile, uint32_t keep) {
        // This sets slot 0, which is the miss only in the compact scheme. In the full scheme slot
        // 0 can belong to a cached texture, so it is replaced below.
        compactMissTile(tile);
        tile.flags &= keep;
        if (!compactScheme) {
            tile.textureIndex = getMissIndex();
        }
    };
    for (uint32_t i = 0; i < count; i++) {
        const DrawCallTile& callTile = callTiles[i];
        interop::GPUTile& tile = gpuTiles[i];
        // An invalid tile gets the blank texture without being counted as a miss or as a texture
        // draw.
        if (!callTile.valid) {
            miss(tile, KeepHighThirdAndFirst);
            continue;
        }
        if (callTile.tileCopyUsed == 1) {
            // A copy that never had its source holds no texture to sample.
            const auto found = framebufferManager->tileCopies.find(callTile.tmemHashOrID);
            if (found == framebufferManager->tileCopies.end() || found->second.texture == nullptr) {
                miss(tile, KeepHighThirdAndFirst);
                missCount++;
                continue;
            }
            const FramebufferManager::TileCopy& copy = found->second;
            // Ratio of the texels used in the copy to the tile's size: a copy 640 wide behind a
            // tile of 320 gives 2. ulScale takes the ratio only on the axes where the copy asks
            // for it.
            tile.tcScale = {float(copy.usedWidth) / float(callTile.tileCopyWidth),
                            float(copy.usedHeight) / float(callTile.tileCopyHeight)};
            tile.ulScale = {copy.applyScaleX ? tile.tcScale.x : 1.0f, copy.applyScaleY ? tile.tcScale.y : 1.0f};
            tile.texelShift = {int32_t(copy.texelShift[0]), int32_t(copy.texelShift[1])};
            tile.texelMask = {int32_t(copy.texelMask[0]), int32_t(copy.texelMask[1])};
            tile.textureIndex = getTextureIndex(copy);
            tile.textureDimensions = {float(copy.textureWidth), float(copy.textureHeight), 1.0f};
            // Bit 0 is cleared first and set again only if the tile is not reinterpreted, so no
            // earlier value survives.
            tile.flags = (tile.flags & ~(FlagRawTMEM | FlagMipmaps | FlagNotReinterpreted)) | FlagReplacedOrCopy |
                         FlagFramebufferCopy | (callTile.reinterpretTile == 0 ? FlagNotReinterpreted : 0);
            countTextureDraw(tile.textureIndex);
            continue;
        }

        uint32_t index = 0;
        bool replaced = false;
        bool hasMipmaps = false;
        bool third = false;
        hlslpp::float2 tcScale;
        hlslpp::float3 dimensions;
        Texture* held = nullptr;
        bool found = false;
        // The compact scheme needs the texture itself, returned in held, because its slot comes
        // from the table and replaces the cache's index.
        if (compactScheme) {
            cache->useTextureHeld(callTile.tmemHashOrID, submissionFrame, index, tcScale, dimensions, replaced,
                                  hasMipmaps, third, held);
        } else {
            found = cache->useTexture(callTile.tmemHashOrID, submissionFrame, index, tcScale, dimensions, replaced,
                                      hasMipmaps, third);
        }
        // Tiles that sample beyond TMEM read the whole decoded TMEM.
        bool rawTMEM = !replaced && callTile.rawTMEM != 0;
        // Has to come before the flags are put together, since a miss clears rawTMEM and
        // hasMipmaps.
        if (compactScheme) {
            index = compactTextureIndex(held, rawTMEM, hasMipmaps, dimensions);
        }
        tile.ulScale = tcScale;
        tile.tcScale = tcScale;
        tile.texelShift = {0, 0};
        // All bits set, so the mask leaves texel coordinates unchanged.
        tile.texelMask = {-1, -1};
        tile.textureIndex = index;
        tile.textureDimensions = dimensions;
        tile.flags = (tile.flags & KeepHighBits) | (replaced ? FlagReplacedOrCopy : 0) | (rawTMEM ? FlagRawTMEM : 0) |
                     (hasMipmaps ? FlagMipmaps : 0) | (third ? FlagThird : 0);
        // Index 0 is a miss only in the compact scheme; in the full one it is an ordinary slot, so
        // the cache's own result decides.
        if (compactScheme ? index == 0 : !found) {
            miss(tile, KeepHighAndThird);
        }
        // Counted after the miss handling, so the statistics see the slot that the tile really
        // uses.
        countTextureDraw(tile.textureIndex);
    }
}

// Rewrites only the slots whose cache version differs from the one last bound, then adds the
// framebuffer textures.
void FramebufferRenderer::updateFullTextureSet() {
    if (textureSet == nullptr || textureSet->capacity < textureCount + 1) {
        // Leaves half as much room again: 100 textures give a capacity of 151, and zero textures
        // still give the one slot that the test above asks for. A new set holds nothing, so the
        // bound versions are forgotten.
        textureSet = std::make_unique<FramebufferRendererDescriptorTextureSet>(device, (3 * textureCount + 3) / 2);
        boundVersions.clear();
        lastCacheVersion = 0;
        lastUseReplacements = useReplacements;
    } else if (lastUseReplacements != useReplacements) {
        // Switching replacements changes what a slot should hold without changing its version, so
        // the versions have to be dropped to force the writes.
        boundVersions.clear();
        lastCacheVersion = 0;
        lastUseReplacements = useReplacements;
    }
    // Added slots start at version 0, which stands for nothing bound from the cache.
    boundVersions.resize(textureCount, 0);
    gpu::RenderDescriptorSet* set = textureSet->get();
    const uint32_t base = textureSet->textures;
    if (lastCacheVersion != cacheVersion) {
        for (size_t i = 0; i < cacheVersions.size() && i < boundVersions.size(); i++) {
            if (cacheVersions[i] == boundVersions[i]) {
                continue;
            }
            // Recorded even when the slot has no texture, so an empty slot is looked at again only
            // after its version changes.
            boundVersions[i] = cacheVersions[i];
            const Texture* texture = i < cacheTextures.size() ? cacheTextures[i] : nullptr;
            if (texture == nullptr) {
                continue;
            }
            const Texture* replacement = i < cacheReplacements.size() ? cacheReplacements[i] : nullptr;
            // The decoded texture is preferred over the TMEM one, and an enabled replacement takes
            // precedence over both.
            const gpu::RenderTexture* bound =
                texture->texture != nullptr ? texture->texture.get() : texture->tmem.get();
            if (useReplacements && replacement != nullptr) {
                bound = replacement->texture.get();
            }
            set->setTexture(base + uint32_t(i), bound, gpu::RenderTextureLayout::SHADER_READ);
        }
        lastCacheVersion = cacheVersion;
    }
    for (const FramebufferTexture& bound : framebufferTextures) {
        // Written after the cache pass so that these bindings win in the slots they borrowed.
        set->setTexture(base + bound.index, bound.texture, gpu::RenderTextureLayout::SHADER_READ, bound.view);
        if (bound.index < boundVersions.size()) {
            // Marks the borrowed slot as not holding its cache texture, so a later pass with a
            // nonzero version writes it again.
            boundVersions[bound.index] = 0;
        }
    }
}

void FramebufferRenderer::updateCompactSets(RenderWorker*) {
    const uint32_t setCount = compactSetCount();
    // Moves on to the next set on each call. With 8 sets, one written now is not touched until
    // eight calls later, which gives the GPU time to finish reading it.
    currentSet = (currentSet + 1) % setCount;
    CompactSets& sets = compactSets[currentSet];
    if (sets.textureSet == nullptr) {
        const gpu::RenderDeviceCapabilities& caps = device->getCapabilities();
        sets.textureSet = std::make_unique<FramebufferRendererDescriptorTextureSet>(caps, false, device);
        sets.tmemSet = std::make_unique<FramebufferRendererDescriptorTextureSet>(caps, true, device);
        // Starting at 1 marks every slot as not yet blank, so the first fill writes all of them.
        sets.boundTextures.assign(compactTextures.capacity, 1);
        sets.boundTMEM.assign(compactTMEM.capacity, 1);
    }
    // Slots keep the blank texture once they hold it; only slots that
    // change are written.
    auto fill = [](FramebufferRendererDescriptorTextureSet& set, std::vector<uint8_t>& bound, const CompactTable& table,
                   const gpu::RenderTexture* miss) {
        // With no capacity the bound list is empty, and reading its first element would be out of
        // range.
        if (table.capacity == 0) {
            return;
        }
        gpu::RenderDescriptorSet* descriptors = set.get();
        if (bound[0] != 0) {
            descriptors->setTexture(set.textures, miss, gpu::RenderTextureLayout::SHADER_READ);
            bound[0] = 0;
        }
        // Slots in use are written on every call, the rest only when they still hold an older
        // texture. If this set last had 6 entries and the table now has 4, slots 4 and 5 are
        // blanked and later ones are left alone.
        for (uint32_t i = 1; i < table.capacity; i++) {
            if (i < table.textures.size()) {
                descriptors->setTexture(set.textures + i, table.textures[i], gpu::RenderTextureLayout::SHADER_READ);
                bound[i] = 1;
            } else if (bound[i] != 0) {
                descriptors->setTexture(set.textures + i, miss, gpu::RenderTextureLayout::SHADER_READ);
                bound[i] = 0;
            }
        }
    };
    fill(*sets.textureSet, sets.boundTextures, compactTextures, missTexture2D);
    fill(*sets.tmemSet, sets.boundTMEM, compactTMEM, missTextureTMEM);

    compactFrames++;
    // Leaves out the miss slot. The subtraction relies on reset having put that entry in the
    // table.
    const uint32_t used2D = uint32_t(compactTextures.textures.size()) - 1;
    const uint32_t usedTMEM = uint32_t(compactTMEM.textures.size()) - 1;
    // The peaks change only when a line is printed, so usage is reported in steps of at least 8:
    // after a peak of 10, 17 textures stay quiet and 18 print.
    const bool grew = used2D >= compactTextures.peak + 8 || usedTMEM >= compactTMEM.peak + 8;
    // Misses are reported at once if nothing has been printed yet, and otherwise no sooner than
    // 150 calls after the last line, whatever caused that line.
    const bool missing = missCount != 0 && (lastCompactLog == 0 || compactFrames - lastCompactLog >= 150);
    if (grew || missing) {
        compactTextures.peak = std::max(compactTextures.peak, used2D);
        compactTMEM.peak = std::max(compactTMEM.peak, usedTMEM);
        lastCompactLog = compactFrames;
        std::fprintf(stderr,
                     "[textures] compact: %u of %u 2D (peak %u), %u of %u TMEM (peak %u), over the table %u, tiles on "
                     "the miss %u\n",
                     used2D, compactTextures.capacity - 1, compactTextures.peak, usedTMEM, compactTMEM.capacity - 1,
                     compactTMEM.peak, compactTextures.overflow + compactTMEM.overflow, missCount);
    }
}

} // namespace Lantern
