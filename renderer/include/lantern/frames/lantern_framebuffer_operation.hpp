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

struct FramebufferOperation {
    enum class Type : uint32_t {
        WriteChanges = 1,
        CreateTileCopy = 2,
    };

    Type type{};
    uint64_t id = 0;
    FramebufferTile tile = {};
};

} // namespace Lantern
