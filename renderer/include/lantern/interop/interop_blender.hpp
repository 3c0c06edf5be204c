// Classification of a render mode's blender: whether the shaders can
// emulate it directly, and which known approximation applies when not.
#pragma once

#include "lantern/interop/interop_types.hpp"

#include <cstdint>

namespace interop {

struct Blender {
    // The selectors of one blender cycle, P × A + M × B, from the low word of
    // the other mode.
    struct CycleInputs {
        uint32_t p; // first colour: 0 combiner or blender output, 1 framebuffer, 2 blend, 3 fog
        uint32_t a; // its factor: 0 combiner alpha, 1 fog alpha, 2 shade alpha, 3 zero
        uint32_t m; // second colour, as p
        uint32_t b; // its factor: 0 one minus a, 1 framebuffer alpha, 2 one, 3 zero
    };

    static CycleInputs cycleInputs(uint32_t otherModeL, uint32_t cycle);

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
