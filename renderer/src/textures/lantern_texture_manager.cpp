/*
 * Turns the contents of TMEM into texture hashes and queues an upload the first time a hash is
 * seen. One path hashes through a tile, one hashes a raw byte range and one takes a hash from the
 * caller; all share hashSet, and removing a hash from it allows a new upload. When the state names
 * a dump directory, the two hashing paths also write the TMEM, the source memory and JSON
 * descriptions to files, once per hash.
 */
#include "lantern/textures/lantern_texture_manager.hpp"

#include "lantern/json/lantern_hlsl_json.hpp"
#include "lantern/rdp/lantern_rdp.hpp"
#include "lantern/state/lantern_state.hpp"
#include "lantern/textures/lantern_texture_cache.hpp"
#include "lantern/textures/lantern_tmem_hasher.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace Lantern {

namespace {

constexpr int32_t tmemBytes = int32_t(RDP::tmemBytes);

// Console memory as it lies in the host's RAM block (32-bit words in host
// order), when the range lies inside it.
void writeRAM(const State* state, const std::filesystem::path& path, uint64_t address, uint64_t size) {
    if (!state->rdramContains(address, size)) {
        return;
    }
    std::ofstream file(path, std::ios::binary);
    if (file) {
        file.write(reinterpret_cast<const char*>(state->rdram + address), std::streamsize(size));
    }
}

void writeJSON(const std::filesystem::path& path, const nlohmann::json& document) {
    std::ofstream file(path);
    // A file that cannot be opened is skipped silently, so a dump may lack some of its parts.
    if (file) {
        file << document.dump(4) << '\n';
    }
}

nlohmann::json loadDescription(const LoadOperation& operation) {
    return {{"tile", operation.tile}, {"type", operation.type}, {"texture", operation.texture}};
}

// Sizes 0 to 3 mean 4, 8, 16 and 32 bits a texel, so the shift by siz counts half bytes: width 32
// gives 16 bytes at size 0 and 64 at size 2. Widening first keeps the shift from overflowing.
uint64_t rowBytesOf(const LoadTexture& texture) { return (uint64_t(texture.width) << texture.siz) >> 1; }

} // namespace

// Any value other than these two, zero included, means no palette.
LoadTLUT loadTLUTFromOtherMode(uint32_t tlut) {
    if (tlut == 0x8000) {
        return LoadTLUT::RGBA16;
    }
    return tlut == 0xC000 ? LoadTLUT::IA16 : LoadTLUT::None;
}

void to_json(nlohmann::json& j, const LoadTLUT& tlut) {
    switch (tlut) {
    case LoadTLUT::RGBA16:
        j = "RGBA16";
        break;
    case LoadTLUT::IA16:
        j = "IA16";
        break;
    default:
        j = "None";
        break;
    }
}

uint64_t TextureManager::uploadTexture(State* state, const LoadTile& tile, TextureCache* textureCache,
                                       uint64_t creationFrame, uint16_t width, uint16_t height, uint32_t tlut) {
    const uint8_t* tmem = state->rdp->tmem;
    const uint64_t hash = TMEMHasher::hash(tmem, tile, width, height, tlut, TMEMHasher::CurrentHashVersion);
    // The insert reports true only for a new hash. It comes first in the condition, so the hash is
    // recorded even when there is no cache to queue it in.
    if (hashSet.insert(hash).second && textureCache != nullptr) {
        textureCache->queueGPUUploadTMEM(hash, creationFrame, tmem, tmemBytes, width, height, tlut, tile, true);
    }
    // Also reached for hashes seen before; dumpTexture keeps its own set, so a directory chosen
    // later still receives textures that were uploaded already.
    if (!state->textureDumpDirectory.empty()) {
        dumpTexture(hash, state, tile, width, height, tlut);
    }
    return hash;
}

uint64_t TextureManager::uploadTMEM(State* state, const LoadTile& tile, TextureCache* textureCache,
                                    uint64_t creationFrame, uint16_t offset, uint16_t byteCount, uint16_t width,
                                    uint16_t height, uint32_t tlut) {
    const uint8_t* tmem = state->rdp->tmem;
    const uint64_t hash = TMEMHasher::hashRaw(tmem, offset, byteCount);
    if (hashSet.insert(hash).second && textureCache != nullptr) {
        // The whole TMEM goes up, whatever part was hashed.
        textureCache->queueGPUUploadTMEM(hash, creationFrame, tmem, tmemBytes, width, height, 0, LoadTile{}, false);
    }
    // The size range limits the dump only; the upload above is queued whatever the size.
    if (!state->textureDumpDirectory.empty() && width >= 1 && width <= 4096 && height >= 1 && height <= 4096) {
        dumpTexture(hash, state, tile, width, height, tlut);
    }
    return hash;
}

void TextureManager::uploadEmpty(State*, TextureCache* textureCache, uint64_t creationFrame, uint16_t width,
                                 uint16_t height, uint64_t hash) {
    if (hashSet.insert(hash).second && textureCache != nullptr) {
        // Null bytes make an entry that carries a size and a hash but no TMEM data.
        textureCache->queueGPUUploadTMEM(hash, creationFrame, nullptr, 0, width, height, 0, LoadTile{}, false);
    }
}

void TextureManager::removeHashes(const std::vector<uint64_t>& hashes) {
    for (const uint64_t hash : hashes) {
        // dumpedHashSet is left alone, so a texture that is evicted and uploaded again is not
        // dumped twice.
        hashSet.erase(hash);
    }
}

void TextureManager::dumpTexture(uint64_t hash, State* state, const LoadTile& tile, uint16_t width, uint16_t height,
                                 uint32_t tlut) {
    if (!dumpedHashSet.insert(hash).second) {
        return;
    }
    char name[64];
    // The hash is padded to 16 hex digits: 0xAB becomes "00000000000000ab", followed by ".v" and
    // the hash version.
    std::snprintf(name, sizeof(name), "%016" PRIx64 ".v%u", hash, TMEMHasher::CurrentHashVersion);
    const std::filesystem::path base = state->textureDumpDirectory / name;
    // Suffixes are appended to the string, because replacing the extension would cut off the ".v"
    // part of the name.
    const auto file = [&base](const char* suffix) { return std::filesystem::path(base.string() + suffix); };
    const RDP& rdp = *state->rdp;

    {
        std::ofstream tmemFile(file(".tmem"), std::ios::binary);
        if (tmemFile) {
            tmemFile.write(reinterpret_cast<const char*>(rdp.tmem), tmemBytes);
        }
    }

    // Where the texture came from: the last load whose destination started
    // at the tile's TMEM word.
    const LoadOperation& op = rdp.tmemLoadOperations[tile.tmem % RDP::tmemWords];
    const uint64_t rowBytes = rowBytesOf(op.texture);
    const uint64_t first = op.texture.address + ((uint64_t(op.tile.uls >> 2) << op.texture.siz) >> 1);
    uint64_t address = op.texture.address;
    uint64_t size = 0;
    uint64_t rowLimit = rowBytes;
    switch (op.type) {
    case LoadOperation::Type::Tile:
        // Tile coordinates carry two fraction bits and the last row is included: ult 0 and lrt 124
        // give rows 0 to 31, so 32 rows.
        address = first + rowBytes * (op.tile.ult >> 2);
        size = rowBytes * uint64_t(std::max(0, (op.tile.lrt >> 2) - (op.tile.ult >> 2) + 1));
        break;
    case LoadOperation::Type::Block:
        address = first + rowBytes * op.tile.ult;
        // Counts 64-bit words, the last one included. With uls 0, lrs 1023 and size 2, 1023 >> 2
        // is 255, and 255 * 8 + 8 is 2048 bytes, which is 1024 texels of 16 bits.
        size = (uint64_t(std::max(0, op.tile.lrs - op.tile.uls) >> (4 - (op.tile.siz & 3))) * 8) + 8;
        rowLimit = std::max<uint64_t>(rowBytes, uint64_t(tile.line) * 8);
        break;
    default:
        break;
    }
    // Takes the larger of what was loaded and what the drawn size spans. A load of 2048 bytes
    // drawn as 64 x 32 at size 2 with 128-byte rows dumps 32 * 128 = 4096 bytes.
    const uint64_t dumpSize =
        std::max(size, uint64_t(height) * std::max<uint64_t>((uint64_t(width) << tile.siz) >> 1, rowLimit));
    if (dumpSize > 0) {
        writeRAM(state, file(".rice.rdram"), address, dumpSize);
        writeJSON(file(".rice.json"), loadDescription(op));
    }

    if (tlut != 0) {
        // Palettes start at TMEM word 256. A 4-bit tile selects one of 16 groups of 16 words, so
        // palette 3 starts at word 304; other sizes use the start.
        const uint32_t paletteWord = tile.siz == 0 ? 256 + (tile.palette & 15) * 16 : 256;
        const LoadOperation& pal = rdp.tmemLoadOperations[paletteWord];
        const uint64_t paletteRowBytes = rowBytesOf(pal.texture);
        // Signed, so that reversed coordinates can give a size of zero or less. The memory file is
        // then left out, while the description is still written.
        const int64_t rows = (pal.tile.lrt >> 2) - (pal.tile.ult >> 2);
        const int64_t columns = (pal.tile.lrs >> 2) - (pal.tile.uls >> 2);
        const int64_t paletteSize = int64_t(paletteRowBytes) * rows + columns * 8 + 8;
        const uint64_t paletteAddress = pal.texture.address + ((uint64_t(pal.tile.uls >> 2) << pal.texture.siz) >> 1) +
                                        paletteRowBytes * (pal.tile.ult >> 2);
        if (paletteSize > 0) {
            writeRAM(state, file(".rice.palette.rdram"), paletteAddress, uint64_t(paletteSize));
        }
        writeJSON(file(".rice.palette.json"), loadDescription(pal));
    }

    // Written on every dump, even when no memory range could be saved, with the palette mode by
    // name: 0x8000 appears as "RGBA16".
    writeJSON(file(".tile.json"),
              {{"tile", tile}, {"width", width}, {"height", height}, {"tlut", loadTLUTFromOtherMode(tlut)}});
}

} // namespace Lantern
