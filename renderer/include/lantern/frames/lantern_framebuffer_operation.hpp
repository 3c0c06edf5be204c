// Work on emulated framebuffers that a framebuffer pair carries out before
// or after its draws.
#pragma once

#include <cstdint>

namespace Lantern {

// The rectangle of a framebuffer, in pixels, that a console byte range covers.
struct FramebufferTile {
    uint32_t left;
    uint32_t top;
    uint32_t right;
    uint32_t bottom;

    uint64_t hash() const;
};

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
