// The table through which the renderer addresses textures: every uploaded
// TMEM hash owns a small index, and next to each index the map keeps the
// cached texture, an optional replacement with its scale, a version that
// tells the drawing pipeline to rewrite its tables, and the usage order from
// which old textures are evicted. Used under the texture cache's map lock.
#pragma once

#include "lantern/interop/interop_types.hpp"
#include "lantern/textures/lantern_replacement_map.hpp"
#include "lantern/textures/lantern_texture.hpp"

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Lantern {

inline const interop::float2 IdentityScale = {1.0f, 1.0f};

// How eagerly the map reuses slots and evicts. Lean mode prefers the
// smallest free index and, above `evictThreshold` hashes, keeps unused
// textures for the shortest time.
struct TextureMapSettings {
    bool lean = false;
    uint32_t evictThreshold = 120;

    // From QUARN_LEAN (set or not) and QUARN_RECIPE_EVICT (decimal).
    static TextureMapSettings parse(const char* lean, const char* evictThreshold);
    // Read from the environment once per process.
    static const TextureMapSettings& fromEnvironment();
};

class TextureMap {
public:
    // Textures live on after their last use for as long as they were in use
    // before, within these bounds.
    static constexpr uint64_t MinimumKeepFrames = 8;
    static constexpr uint64_t MaximumKeepFrames = 128;

    TextureMap();
    explicit TextureMap(const TextureMapSettings& settings);
    ~TextureMap();
    TextureMap(const TextureMap&) = delete;
    TextureMap& operator=(const TextureMap&) = delete;

    void add(uint64_t hash, uint64_t creationFrame, std::unique_ptr<Texture> texture);
    // Takes a pool reference when asked, and always for a pooled texture.
    void replace(uint64_t hash, Texture* texture, bool shifted, bool referenced);
    // False, with index 0, when the hash has no slot.
    bool use(uint64_t hash, uint64_t frameNumber, uint32_t& index, interop::float2& scale, interop::float3& dimensions,
             bool& replaced, bool& hasMipmaps, bool& shifted);
    void markUsed(uint32_t index, uint64_t frameNumber);
    bool evict(uint64_t frameNumber, std::vector<uint64_t>& evictedHashes);
    void clearReplacements();
    Texture* get(uint32_t index) const;
    uint32_t getMaxIndex() const;

    std::unordered_map<uint64_t, uint32_t> hashMap;
    std::vector<Texture*> cachedTextures;
    std::vector<interop::float3> cachedTextureDimensions;
    std::vector<Texture*> replacements;
    std::vector<interop::float3> replacementDimensions;
    std::vector<bool> replacementShifted;
    std::vector<bool> replacementReferenced;
    std::vector<interop::float2> textureScales;
    std::vector<uint64_t> slotHashes;
    std::vector<uint32_t> freeSpaces;
    std::vector<uint32_t> versions;
    std::vector<uint64_t> creationFrames;
    uint32_t globalVersion = 0;
    std::list<std::pair<uint32_t, uint64_t>> accessList;
    std::vector<std::optional<std::list<std::pair<uint32_t, uint64_t>>::iterator>> accessIterators;
    // Textures that left the map, deleted once no thread draws them.
    std::vector<std::unique_ptr<Texture>> evictedTextures;
    ReplacementMap replacementMap;
    bool replacementMapEnabled = true;
    bool monotonicUsage = false;

private:
    uint32_t takeIndex();
    void freeSlot(uint32_t index, uint64_t hash);

    TextureMapSettings settings;
    // Owners of the cached textures, by index.
    std::vector<std::unique_ptr<Texture>> ownedTextures;
};

} // namespace Lantern
