// Work on emulated framebuffers that a framebuffer pair carries out before
// or after its draws.
#pragma once

#include <cstdint>

namespace Lantern {

// The rectangle of a framebuffer, in pixels, that a texture load reads. It is
// hashed as raw bytes, so it has no hidden padding and starts zero-filled:
// equal fields give equal bytes.
struct FramebufferTile {
    uint32_t address = 0; // the source framebuffer's first byte
    uint8_t siz = 0;
    uint8_t fmt = 0; // the format the source was last drawn with
    uint8_t reserved[2] = {};
    uint32_t left = 0; // in source pixels (4-bit texels for a 4-bit source)
    uint32_t top = 0;
    uint32_t right = 0; // one past the last column
    uint32_t bottom = 0;
    uint32_t lineWidth = 0; // texels per loaded line
    uint32_t ditherPattern = 0;

    bool valid() const { return top < bottom && left < right; }
    uint64_t hash() const;
};

static_assert(sizeof(FramebufferTile) == 32);

// What a pair's draws need done to framebuffers before or after them. Each
// kind reads only its own fields.
struct FramebufferOperation {
    enum class Type : uint32_t {
        WriteChanges = 1,
        TileCopyTMEM = 2,
        TileReinterpretation = 3,
    };

    // A tile copy read again as texels of another size or format.
    struct Reinterpretation {
        uint64_t sourceId = 0;
        uint8_t sourceSiz = 0;
        uint8_t sourceFmt = 0;
        uint64_t destinationId = 0;
        uint8_t destinationSiz = 0;
        uint8_t destinationFmt = 0;
        bool applyScaleX = true;
        bool applyScaleY = true;
        uint32_t texelShift[2] = {0, 0};
        uint32_t texelMask[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
        uint64_t tlutHash = 0; // 0: no palette
        uint32_t tlutLast = 0; // palette entries minus one
    };

    Type type{};
    uint64_t id = 0; // the change of a write, the tile copy of a copy
    FramebufferTile tile = {};
    uint32_t address = 0; // the framebuffer's first byte
    Reinterpretation reinterpret = {};
};

} // namespace Lantern
