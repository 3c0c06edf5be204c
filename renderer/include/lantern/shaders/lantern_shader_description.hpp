// What a draw needs to pick its shader: its combiner, its other mode and its
// render flags, laid out as the shaders' render parameters.
#pragma once

#include <cstdint>

namespace Lantern {

struct ShaderDescription {
    uint32_t ccL;
    uint32_t ccH;
    uint32_t omL;
    uint32_t omH;
    uint32_t flags;
};

static_assert(sizeof(ShaderDescription) == 20);

} // namespace Lantern
