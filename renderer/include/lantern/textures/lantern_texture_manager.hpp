// Between the end of a frame and the texture cache: hashes the TMEM a tile
// samples, queues each new texture once for upload, forgets what the cache
// evicted, and writes the files a texture-pack author needs to identify a
// texture while dumping is on.
#pragma once

#include "lantern/rdp/lantern_texture_load.hpp"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <set>
#include <vector>

namespace Lantern {

class State;
class TextureCache;

enum class LoadTLUT : uint32_t { None = 0, RGBA16 = 1, IA16 = 2 };

// The TLUT type of the other mode's TLUT bits (high word & 0xC000).
LoadTLUT loadTLUTFromOtherMode(uint32_t tlut);
// "None", "RGBA16" or "IA16"; a value outside the table is written as "None".
void to_json(nlohmann::json& j, const LoadTLUT& tlut);

// Without a texture cache (a renderer state with no GPU) loads are hashed
// and recorded but not uploaded.
class TextureManager {
public:
    std::set<uint64_t> hashSet;       // queued for upload
    std::set<uint64_t> dumpedHashSet; // dump files written

    uint64_t uploadTexture(State* state, const LoadTile& tile, TextureCache* textureCache, uint64_t creationFrame,
                           uint16_t width, uint16_t height, uint32_t tlut);
    uint64_t uploadTMEM(State* state, const LoadTile& tile, TextureCache* textureCache, uint64_t creationFrame,
                        uint16_t offset, uint16_t byteCount, uint16_t width, uint16_t height, uint32_t tlut);
    void uploadEmpty(State* state, TextureCache* textureCache, uint64_t creationFrame, uint16_t width, uint16_t height,
                     uint64_t hash);
    void removeHashes(const std::vector<uint64_t>& hashes);
    void dumpTexture(uint64_t hash, State* state, const LoadTile& tile, uint16_t width, uint16_t height, uint32_t tlut);
};

} // namespace Lantern
