// One microcode's command table: a handler per opcode, the reset hooks, the
// microcode's constants and the switches of the detected variant.
#pragma once

#include "lantern/interpreter/lantern_display_list.hpp"

#include <cstdint>
#include <unordered_map>

namespace Lantern {

class State;

// A handler takes the state and a pointer to the current command pointer.
// One that consumes following commands advances the command pointer over
// them, one that jumps sets it one command before the target, and a null
// command pointer ends the list.
using GBIFunction = void (*)(State* state, DisplayList** dl);
using GBIResetFunction = void (*)(State* state);

enum class GBIUCode : uint32_t {
    Unsupported = 0,
    RDP = 1,
    F3D = 2,
    F3DGOLDEN = 3,
    F3DPD = 4,
    F3DWAVE = 5,
    F3DEX = 6,
    F3DEX2 = 7,
    F3DZEX2 = 8,
    S2DEX = 9,
    S2DEX2 = 10,
    L3DEX2 = 11,
};

inline constexpr uint32_t GBIUCodeCount = 12;

// Microcode constants whose values differ by family.
enum class F3DENUM : uint32_t {
    G_MTX_MODELVIEW = 0,
    G_MTX_PROJECTION = 1,
    G_MTX_MUL = 2,
    G_MTX_LOAD = 3,
    G_MTX_NOPUSH = 4,
    G_MTX_PUSH = 5,
    G_TEXTURE_ENABLE = 6,
    G_SHADING_SMOOTH = 7,
    G_CULL_FRONT = 8,
    G_CULL_BACK = 9,
    G_CULL_BOTH = 10,
};

struct GBIFlags {
    uint8_t lxVariant = 0;
    uint8_t noN = 0;
    uint8_t rejVariant = 0;
    uint8_t hVariant = 0;
};

struct GBI {
    GBIUCode ucode = GBIUCode::Unsupported;
    GBIResetFunction resetFromTask = nullptr;
    GBIResetFunction resetFromLoad = nullptr;
    GBIFunction functions[256] = {};
    std::unordered_map<F3DENUM, uint32_t> constants;
    GBIFlags flags;
    bool pointLighting = false;

    GBI() { constants.max_load_factor(1.0f); }
};

} // namespace Lantern
