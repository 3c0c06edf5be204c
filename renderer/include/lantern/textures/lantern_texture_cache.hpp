// The texture cache as the display-list state uses it while recording.
#pragma once

#include <cstdint>

namespace Lantern {

class TextureCache {
public:
    // Whether a loaded texture pack replaces the texture with this hash.
    bool hasReplacement(uint64_t hash);
};

} // namespace Lantern
