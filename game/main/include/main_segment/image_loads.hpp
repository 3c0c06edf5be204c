// Image loads by the boot segment's two loaders: an image either copied as
// it is (raw) or split into its pixels and its palette. The player textures,
// the match's backdrop and the stadiums load lists of them.
#pragma once

#include <game_code.hpp>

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
        game_code::set_arguments(ctx, image, base + load.pixels);
        return true;
    }
    game_code::set_arguments(ctx, image, base + load.pixels, base + load.palette);
    return false;
}

// A function that runs a list of loads keeps its place in the list in s0
// across each load; its frame saves the caller's s0 and has one word spare.
inline constexpr uint32_t load_list_frame_size = 0x20;
inline constexpr uint32_t load_list_saved_s0 = 0x18;
inline constexpr uint32_t load_list_spare = 0x1C;

inline void open_load_list(uint8_t* rdram, dideve_context* ctx) {
    game_code::open_frame(ctx, load_list_frame_size);
    game_code::frame_word(rdram, ctx, load_list_saved_s0) = game_code::low(ctx->r16);
    ctx->r16 = 0;
}

inline void close_load_list(uint8_t* rdram, dideve_context* ctx) {
    ctx->r16 = game_code::sign_extend(game_code::frame_word(rdram, ctx, load_list_saved_s0));
    game_code::close_frame(ctx, load_list_frame_size);
}

inline uint32_t load_position(dideve_context* ctx) { return game_code::low(ctx->r16); }

} // namespace main_segment
