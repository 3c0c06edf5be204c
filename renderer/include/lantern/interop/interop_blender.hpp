// Classification of a render mode's blender: whether the shaders can
// emulate it directly, and which known approximation applies when not.
#pragma once

#include "lantern/interop/interop_types.hpp"

#include <cstdint>

namespace interop {

struct Blender {
    struct EmulationRequirements {
        struct Cycle {
            bool passthrough = false;
            bool numeratorCanOverflow = false;
            bool usesFramebufferColor = false;
        };

        Cycle cycles[2];
        bool simpleEmulation = false;
        uint32_t approximation = 0; // 0 none; 1 or 2: a known approximation
    };

    static EmulationRequirements checkEmulationRequirements(const OtherMode& otherMode);
};

} // namespace interop
