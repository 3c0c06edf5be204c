// The identity of a texture: a 64-bit XXH3 hash of exactly the TMEM bytes a
// tile samples plus the parameters that change how they read. Texture packs
// name their images by it and record the version they were made with, so
// every older version stays available.
#pragma once

#include "lantern/rdp/lantern_texture_load.hpp"

#include <cstdint>

namespace Lantern {

struct TMEMHasher {
    static constexpr uint32_t CurrentHashVersion = 5;

    // tmem: the RDP's 4096 bytes; width and height: the texels the texture
    // covers; tlut: the other mode's TLUT bits (0 when none).
    static uint64_t hash(const uint8_t* tmem, const LoadTile& tile, uint16_t width, uint16_t height, uint32_t tlut,
                         uint32_t version);
    // The bytes [offset, offset + byteCount) of TMEM followed by the two
    // values themselves.
    static uint64_t hashRaw(const uint8_t* tmem, uint16_t offset, uint16_t byteCount);
};

} // namespace Lantern
