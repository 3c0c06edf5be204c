// Loads of the player textures: an image either copied as it is (raw) or
// split into its 4-bit pixels and its 16-colour palette, by the boot
// segment's two loaders.
#pragma once

#include "../game_code.hpp"

#include <cstdint>

namespace main_segment {

struct ImageLoad {
    uint32_t image; // an image id, or a position in a uniform table entry
    uint32_t pixels;
    uint32_t palette; // raw_image for a raw copy
};

inline constexpr uint32_t raw_image = 0;

// Sets a0-a2 for the load of `image` at `base` + the load's offsets; true
// when the load is raw (func_80014AB4), false when split (func_80014B54).
inline bool set_up_image_load(dideve_context* ctx, const ImageLoad& load, uint32_t image, uint32_t base) {
    if (load.palette == raw_image) {
        set_arguments(ctx, image, base + load.pixels);
        return true;
    }
    set_arguments(ctx, image, base + load.pixels, base + load.palette);
    return false;
}

} // namespace main_segment
