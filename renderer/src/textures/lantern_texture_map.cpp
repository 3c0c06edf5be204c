/*
 * Keeps uploaded textures in numbered slots, found by content hash, and decides when a slot can be
 * reused. A slot's state is spread over parallel vectors that takeIndex grows together, so one
 * index is valid in all of them. add fills a slot, replace lays a replacement over it, use
 * resolves a hash for drawing and moves its slot to the front of the access list, and evict walks
 * that list from the back. Textures of freed slots move to evictedTextures rather than being
 * destroyed on the spot. Nothing here takes a lock; the upload thread calls add and replace under
 * textureMapMutex.
 */
#include "lantern/textures/lantern_texture_map.hpp"

#include "lantern/common/lantern_statistics.hpp"

#include <algorithm>
#include <cstdlib>

namespace Lantern {

TextureMapSettings TextureMapSettings::parse(const char* lean, const char* evictThreshold) {
    TextureMapSettings settings;
    // Being set is enough: a value of "0" turns lean mode on as well.
    settings.lean = lean != nullptr;
    if (evictThreshold != nullptr) {
        // Text without a leading number gives 0. The threshold has an effect only in lean mode,
        // where evict reads it.
        settings.evictThreshold = uint32_t(std::strtoul(evictThreshold, nullptr, 10));
    }
    return settings;
}

const TextureMapSettings& TextureMapSettings::fromEnvironment() {
    // Read once, at the first call; later changes to the environment have no effect on maps built
    // from it.
    static const TextureMapSettings settings = parse(std::getenv("QUARN_LEAN"), std::getenv("QUARN_RECIPE_EVICT"));
    return settings;
}

TextureMap::TextureMap() : TextureMap(TextureMapSettings::fromEnvironment()) {}

TextureMap::TextureMap(const TextureMapSettings& settings_) : settings(settings_) {}

TextureMap::~TextureMap() = default;

uint32_t TextureMap::takeIndex() {
    if (freeSpaces.empty()) {
        // The new index is the old size, so it has to be taken before the vectors grow.
        const uint32_t index = uint32_t(cachedTextures.size());
        cachedTextures.push_back(nullptr);
        cachedTextureDimensions.emplace_back();
        replacements.push_back(nullptr);
        replacementDimensions.emplace_back();
        replacementShifted.push_back(false);
        replacementReferenced.push_back(false);
        textureScales.push_back(IdentityScale);
        slotHashes.push_back(0);
        versions.push_back(0);
        creationFrames.push_back(0);
        accessIterators.emplace_back();
        ownedTextures.emplace_back();
        return index;
    }
    if (settings.lean) {
        // The smallest free index keeps the drawing pipeline's tables short.
        const auto smallest = std::min_element(freeSpaces.begin(), freeSpaces.end());
        // The last free index fills the hole: from {5, 2, 9} this takes 2 and leaves {5, 9}.
        const uint32_t index = *smallest;
        *smallest = freeSpaces.back();
        freeSpaces.pop_back();
        return index;
    }
    const uint32_t index = freeSpaces.back();
    freeSpaces.pop_back();
    return index;
}

void TextureMap::add(uint64_t hash, uint64_t creationFrame, std::unique_ptr<Texture> texture) {
    const uint32_t index = takeIndex();
    statistics().textureSlots.store(index + 1);
    // A hash added a second time points at the new slot from here on. The older slot stays in the
    // access list until evict frees it.
    hashMap[hash] = index;
    cachedTextures[index] = texture.get();
    cachedTextureDimensions[index] = {float(texture->width), float(texture->height), 1.0f};
    ownedTextures[index] = std::move(texture);
    replacements[index] = nullptr;
    replacementShifted[index] = false;
    replacementReferenced[index] = false;
    textureScales[index] = IdentityScale;
    slotHashes[index] = hash;
    // The count goes on across reuse instead of restarting, so whoever remembers a slot's version
    // can tell that its contents changed.
    versions[index]++;
    creationFrames[index] = creationFrame;
    globalVersion++;
    accessList.emplace_front(index, creationFrame);
    accessIterators[index] = accessList.begin();
}

// Does nothing for a hash without a slot, so the texture must have been added first. The map
// stores a plain pointer and does not own the replacement.
void TextureMap::replace(uint64_t hash, Texture* texture, bool shifted, bool referenced) {
    const auto found = hashMap.find(hash);
    if (found == hashMap.end()) {
        return;
    }
    const uint32_t index = found->second;
    if (replacements[index] == texture) {
        // The same texture again changes neither the reference count nor the versions; only the
        // shift is taken over.
        replacementShifted[index] = shifted;
        return;
    }
    if (replacements[index] != nullptr && replacementReferenced[index]) {
        replacementMap.decrementReference(replacements[index]);
    }
    // A slot that draws a pooled texture always holds a reference on it, so
    // the pool cannot evict a texture while it is drawn, whatever the caller
    // asked for.
    referenced = referenced || replacementMap.textureToEntry.contains(texture);
    replacements[index] = texture;
    replacementShifted[index] = shifted;
    replacementReferenced[index] = referenced;
    const Texture* cached = cachedTextures[index];
    // Replacement size over original size: a 128x64 replacement of a 32x32 texture gives 4 and 2.
    textureScales[index] = {float(texture->width) / float(cached->width),
                            float(texture->height) / float(cached->height)};
    replacementDimensions[index] = {float(texture->width), float(texture->height), float(texture->mipmaps)};
    versions[index]++;
    globalVersion++;
    if (referenced) {
        replacementMap.incrementReference(texture);
    }
}

// Looks the hash up and marks its slot as used in this frame. On a miss it returns false with
// index 0, and replaced and dimensions keep whatever the caller had in them.
bool TextureMap::use(uint64_t hash, uint64_t frameNumber, uint32_t& index, interop::float2& scale,
                     interop::float3& dimensions, bool& replaced, bool& hasMipmaps, bool& shifted) {
    scale = IdentityScale;
    hasMipmaps = false;
    shifted = false;
    const auto found = hashMap.find(hash);
    if (found == hashMap.end()) {
        index = 0;
        return false;
    }
    index = found->second;
    if (replacementMapEnabled && replacements[index] != nullptr) {
        replaced = true;
        scale = textureScales[index];
        dimensions = replacementDimensions[index];
        hasMipmaps = replacements[index]->mipmaps > 1;
        shifted = replacementShifted[index];
    } else {
        replaced = false;
        dimensions = cachedTextureDimensions[index];
    }
    markUsed(index, frameNumber);
    return true;
}

void TextureMap::markUsed(uint32_t index, uint64_t frameNumber) {
    uint64_t lastUse = frameNumber;
    if (accessIterators[index]) {
        if (monotonicUsage) {
            // With monotonicUsage a late call with an older frame number cannot move the last use
            // backwards, though the slot still goes to the front.
            lastUse = std::max(lastUse, (*accessIterators[index])->second);
        }
        accessList.erase(*accessIterators[index]);
    }
    accessList.emplace_front(index, lastUse);
    accessIterators[index] = accessList.begin();
}

// Frees slots that have been idle for longer than they were in use, within the two keep limits.
// evictedHashes is emptied first and then lists each freed hash.
bool TextureMap::evict(uint64_t frameNumber, std::vector<uint64_t>& evictedHashes) {
    evictedHashes.clear();
    uint64_t freed = 0;
    auto it = accessList.end();
    while (it != accessList.begin()) {
        --it;
        const auto [index, lastUse] = *it;
        // A use stamped before the creation counts as none: the difference
        // of the unsigned frame numbers would wrap to the longest keep time.
        const uint64_t created = creationFrames[index];
        // Created in frame 100 and last used in frame 400 gives 300, which is then clamped.
        const uint64_t usedFor = lastUse > created ? lastUse - created : 0;
        uint64_t keep = std::clamp(usedFor, MinimumKeepFrames, MaximumKeepFrames);
        if (settings.lean && hashMap.size() > settings.evictThreshold) {
            keep = MinimumKeepFrames;
        }
        if (frameNumber - lastUse < keep) {
            if (lastUse == frameNumber) {
                // The walk has reached slots marked in the current frame; those nearer the front
                // were marked later still.
                break;
            }
            continue;
        }
        const uint64_t hash = slotHashes[index];
        // erase returns the following element, so the decrement at the top of the loop lands on
        // the one before the erased entry.
        it = accessList.erase(it);
        freeSlot(index, hash);
        evictedHashes.push_back(hash);
        freed++;
    }
    statistics().evictions.fetch_add(freed);
    return freed > 0;
}

// The caller must already have erased the access list entry, since only the iterator to it is
// dropped here. The hash is passed in because the slot's own copy is cleared.
void TextureMap::freeSlot(uint32_t index, uint64_t hash) {
    evictedTextures.push_back(std::move(ownedTextures[index]));
    cachedTextures[index] = nullptr;
    textureScales[index] = IdentityScale;
    slotHashes[index] = 0;
    creationFrames[index] = 0;
    freeSpaces.push_back(index);
    accessIterators[index].reset();
    // A hash uploaded again points at its newer slot; freeing the older one
    // must not take the newer one's entry with it.
    const auto mapped = hashMap.find(hash);
    if (mapped != hashMap.end() && mapped->second == index) {
        hashMap.erase(mapped);
    }
    if (replacementReferenced[index] && replacements[index] != nullptr) {
        replacementMap.decrementReference(replacements[index]);
    }
    replacements[index] = nullptr;
    replacementShifted[index] = false;
    replacementReferenced[index] = false;
}

void TextureMap::clearReplacements() {
    for (uint32_t index = 0; index < replacements.size(); index++) {
        if (replacements[index] == nullptr) {
            continue;
        }
        replacements[index] = nullptr;
        replacementShifted[index] = false;
        replacementReferenced[index] = false;
        // Only slots that lose a replacement get a new version, while globalVersion rises on each
        // call.
        versions[index]++;
    }
    globalVersion++;
}

// Returns null for an index past the table and for a freed slot alike.
Texture* TextureMap::get(uint32_t index) const {
    return index < cachedTextures.size() ? cachedTextures[index] : nullptr;
}

// This is the table size, free slots included, so it lies one past the highest index.
uint32_t TextureMap::getMaxIndex() const { return uint32_t(cachedTextures.size()); }

} // namespace Lantern
