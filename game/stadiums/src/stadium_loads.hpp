// What every stadium overlay's loader does: its stadium's images, from the
// game's file system into the stadium image area where its display lists
// expect them, one list of loads run in order.
#pragma once

#include "stadiums_code.hpp"

#include <cstdint>
#include <span>

namespace stadiums {

using main_segment::ImageLoad;

// Image files are numbered from this identifier on.
inline constexpr uint32_t image_file_base = 0x0A000000;

// A plain copy of image file n, and a palette load of it.
constexpr ImageLoad plain(uint32_t n, uint32_t destination) {
    return {image_file_base + n, destination, main_segment::raw_image};
}
constexpr ImageLoad palette(uint32_t n, uint32_t pixels, uint32_t colours) {
    return {image_file_base + n, pixels, colours};
}

// The words the loaders that choose between images read (s32).

// a0-a2 for the load at the list's place; true when it is a plain copy.
inline bool set_up_listed_load(dideve_context* ctx, std::span<const ImageLoad> loads) {
    const ImageLoad& load = loads[main_segment::load_position(ctx)];
    return main_segment::set_up_image_load(ctx, load, load.image, 0);
}

} // namespace stadiums
