// What a draw needs to pick its shader: its combiner, its other mode and its
// render flags, laid out as the shaders' render parameters. It keys the
// specialised raster shaders.
#pragma once

#include <cstdint>
#include <string>

namespace Lantern {

struct ShaderDescription {
    uint32_t ccL;
    uint32_t ccH;
    uint32_t omL;
    uint32_t omH;
    uint32_t flags;

    // XXH3-64 (seed 0) of the five words in memory order: the description's
    // identity wherever shaders are cached.
    uint64_t hash() const;
    // The depth state of the draw's pipeline. A decal is drawn with its
    // depth target read-only: it tests depth in the pixel shader and
    // writes none.
    bool comparesDepth() const { return (omL & 0x10) != 0 && !decal(); }
    bool updatesDepth() const { return (omL & 0x20) != 0 && !decal(); }
    bool decal() const { return (omL & 0xC00) == 0xC00; }
    // Shader source that declares a render-parameters record "rp" and fills
    // it with these words.
    std::string toShader() const;
};

static_assert(sizeof(ShaderDescription) == 20);

} // namespace Lantern
