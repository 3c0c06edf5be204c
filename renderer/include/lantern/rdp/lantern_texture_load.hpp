// Tile descriptors, the texture image and the record of one texture-memory
// load, as the RDP keeps and the workload records them.
#pragma once

#include <cstdint>

namespace Lantern {

// A tile descriptor. After a tile load or tile size the coordinates are 10.2
// fixed point; after a block load uls, ult and lrs count texels and lrt holds
// dxt.
struct LoadTile {
    uint8_t fmt;   // 0 RGBA, 2 colour-indexed, …
    uint8_t siz;   // 0 4-bit, 1 8-bit, 2 16-bit, 3 32-bit
    uint16_t line; // row stride in 64-bit words
    uint16_t tmem; // TMEM word address
    uint8_t palette;
    uint8_t cms;
    uint8_t cmt;
    uint8_t masks;
    uint8_t maskt;
    uint8_t shifts;
    uint8_t shiftt;
    uint16_t uls;
    uint16_t ult;
    uint16_t lrs;
    uint16_t lrt;

    friend bool operator==(const LoadTile&, const LoadTile&) = default;
};

// The current texture image in console memory.
struct LoadTexture {
    uint32_t address;
    uint8_t fmt;
    uint8_t siz;
    uint16_t width; // texels

    friend bool operator==(const LoadTexture&, const LoadTexture&) = default;
};

struct LoadOperation {
    enum class Type : uint32_t { Tile = 0, Block = 1, TLUT = 2 };

    Type type;
    LoadTile tile;
    LoadTexture texture;
    uint8_t tileIndex;
    uint16_t uls;
    uint16_t ult;
    uint16_t lrs;
    uint16_t lrt; // dxt for a block load
};

} // namespace Lantern
