// The frame's shadow drawing state: the shadow floats, the blend and
// combine modes with or without fog, the four shadow textures in tiles 0-3
// and the shadow model-view matrix.
#include "texture_loads.hpp"

using namespace main_segment;

namespace {

// Frame: the callees' argument area, then the copy of the display-list
// pointer that the commands are appended through (the match's fog state is
// appended through its address).
constexpr uint32_t frame_size = 0x20;
constexpr uint32_t frame_pointer = 0x18;

// The light comes from above and behind: (1.54, -3.07, -1.44).
constexpr uint32_t light_bits[3] = {0x3FC51EB8, 0xC0447AE1, 0xBFB851EC};

// Primitive colour (15, 15, 20) with alpha 90.
constexpr Command opening[] = {pipe_sync, bilinear_filter, no_palette, {0xFA000000, 0x0F0F145A}};
constexpr Command fog_state[] = {
    {0xE3000A01, 0x00100000}, {0xE200001C, 0xC8104240}, {0xFC11FFFF, 0xFFFFF238},
    {0xD9FFFFFF, 0x00010405}, {0xE3001A01, 0x00000020},
};
constexpr Command plain_state[] = {{0xE200001C, 0x00504240}, {0xFC11FE23, 0xFFFFF3F9}};

void write_floats(uint8_t* rdram) {
    for (uint32_t i = 0; i < 3; ++i) {
        write_float(rdram, shadow_camera + 4 * i, -read_float(rdram, camera_eye + 4 * i));
        word(rdram, light_direction + 4 * i) = light_bits[i];
    }
    write_float(rdram, shadow_zero_a, 0.0f);
    write_float(rdram, shadow_width_factor, 1.0f);
    write_float(rdram, shadow_zero_b, 0.0f);
}

// Texture k: 32x32 4-bit intensity at TMEM 0x80 x k, tile k, clamped.
void append_texture(uint8_t* rdram, uint32_t pointer, uint32_t k) {
    const uint32_t tmem = 0x80 * k;
    const Command commands[] = {
        {0xFD900000, shadow_textures + shadow_texture_size * k},
        {0xF5900000 | tmem, 0x07080200},
        load_sync,
        {0xF3000000, 0x070FF400},
        pipe_sync,
        {0xF5800400 | tmem, k << 24 | 0x00080200},
        {0xF2000000, k << 24 | 0x0007C07C},
    };
    append_commands(rdram, pointer, commands);
}

} // namespace

// The state callback; its argument is not read.
extern "C" void func_80255970(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t list_pointer = frame_list_pointer(rdram, ctx);
    open_frame(ctx, frame_size);
    const uint32_t pointer = low(ctx->r29) + frame_pointer;
    word(rdram, pointer) = word(rdram, list_pointer);

    write_floats(rdram);
    append_commands(rdram, pointer, opening);
    if (word(rdram, fog_option) != 0) {
        append_commands(rdram, pointer, fog_state);
        set_arguments(ctx, pointer);
        ovl_a_func_8032409C(rdram, ctx);
    } else {
        append_commands(rdram, pointer, plain_state);
    }
    for (uint32_t k = 0; k < shadow_texture_count; ++k)
        append_texture(rdram, pointer, k);

    word(rdram, list_pointer) = word(rdram, pointer);
    set_arguments(ctx, shadow_matrix);
    func_80010278(rdram, ctx);
    close_frame(ctx, frame_size);
}
