// The ball's draw callback: the football (or a ghost copy of it) turned by
// its yaw, pitch and spin, moved to where it is and sized, with the render
// state that gives it its colour and transparency, fogged or not.
#include "../display_list.hpp"

#include <ovl_a/ball_draw_names.hpp>
#include <ovl_a/ball_flight_names.hpp>

#include <array>

namespace ovl_a {

namespace {

// The frame: the callees' stack arguments, then four 4x4 float matrices.
constexpr uint32_t frame_size = 0x120;
constexpr uint32_t frame_pitch = 0x20;
constexpr uint32_t frame_yaw = 0x60;
constexpr uint32_t frame_turn = 0xA0;
constexpr uint32_t frame_spin = 0xE0;
static_assert(frame_pitch >= outgoing_area);
constexpr std::array<uint32_t, 3> translation = {0x0C, 0x1C, 0x2C};

constexpr float big_ball = 1.5f;
constexpr float model_scale = 0.008f;

constexpr Command pipe_sync{0xE7000000, 0x00000000};
constexpr Command fog_commands[] = {{0xE3000A01, 0x00100000}, {0xE200001C, 0xC8104A50}, {0xD9FFFFFF, 0x00210405}};
constexpr Command plain_blend{0xE200001C, 0x00504A50};
// The colour (its low byte the alpha) and the combine modes with fog and
// without.
struct Look {
    uint32_t colour_w0;
    uint32_t colour;
    Command fogged;
    Command plain;
};
constexpr Look pulse_look{0xFA000000, 0xFFFFFF00, {0xFCFFFFFF, 0xFFFDF638}, {0xFCFFFFFF, 0xFFFDF6FB}};
constexpr Look ghost_look{0xFA000040, 0xC0A00000, {0xFC177FFF, 0xFFFDF638}, {0xFC177E2E, 0xFFFDF6FB}};
constexpr Look plain_look{0xFA000000, 0xFFFFFF00, {0xFCFFFFFF, 0xFFFCF638}, {0xFCFFFFFF, 0xFFFCF67B}};

const Look& look_of(uint32_t flags) {
    if ((flags & ball_flag_pulse) != 0)
        return pulse_look;
    if ((flags & ball_flag_ghost) != 0)
        return ghost_look;
    return plain_look;
}

// The next slot of the ring in this frame half.
uint32_t next_matrix(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t half_index = call_with(rdram, ctx, func_80273CC0);
    const uint32_t n = word(rdram, ball_matrix_index);
    word(rdram, ball_matrix_index) = n + 1 == ball_matrix_ring ? 0 : n + 1;
    return ball_matrices + ball_matrix_ring * fixed_matrix_size * half_index + fixed_matrix_size * n;
}

} // namespace

} // namespace ovl_a

using namespace ovl_a;

// a0 the record to draw: the ball or a ghost of it.
extern "C" void ovl_a_func_80327B50(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    if (signed_word(rdram, ball_carrier) != -1 && (word(rdram, ball_flags) & ball_flag_released) == 0)
        return;
    open_frame(ctx, frame_size);
    const uint32_t sp = low(ctx->r29);
    const uint32_t pitch = sp + frame_pitch;
    const uint32_t yaw = sp + frame_yaw;
    const uint32_t turn = sp + frame_turn;
    const uint32_t spin = sp + frame_spin;
    for (uint32_t offset : translation) {
        word(rdram, pitch + offset) = 0;
        word(rdram, yaw + offset) = 0;
    }
    call_with(rdram, ctx, func_80281B4C, 0 - word(rdram, record + ball_field::pitch), pitch);
    call_with(rdram, ctx, func_80281BC0, word(rdram, record + ball_field::spin), yaw);
    call_with(rdram, ctx, func_80281D84, yaw, pitch, turn);
    call_with(rdram, ctx, func_80281C30, word(rdram, record + ball_field::spin_angle), spin);
    call_with(rdram, ctx, func_80281D84, turn, spin, turn);
    word(rdram, turn + translation[0]) = word(rdram, record + ball_field::pos_x);
    word(rdram, turn + translation[1]) = word(rdram, record + ball_field::pos_y);
    word(rdram, turn + translation[2]) = word(rdram, record + ball_field::pos_z);

    const uint32_t pointer_word = call_with(rdram, ctx, func_8000F120);
    const uint32_t slot = next_matrix(rdram, ctx);
    float size = read_float(rdram, record + ball_field::radius);
    if (word(rdram, big_ball_option) != 0)
        size *= big_ball;
    // The scaled matrix takes the place of the spin's, which is done with.
    call_with(rdram, ctx, func_802547BC, turn, float_bits(size * model_scale), spin);
    call_with(rdram, ctx, func_800100C0, slot, spin);
    call_with(rdram, ctx, func_80010278, slot);

    append_command(rdram, pointer_word, pipe_sync);
    const bool fog = word(rdram, main_segment::fog_option) != 0;
    if (fog) {
        call_with(rdram, ctx, ovl_a_func_8032409C, pointer_word);
        for (const Command& command : fog_commands)
            append_command(rdram, pointer_word, command);
    } else {
        append_command(rdram, pointer_word, plain_blend);
    }
    const Look& look = look_of(word(rdram, record + ball_field::flags));
    append_command(rdram, pointer_word,
                   {look.colour_w0, look.colour | (word(rdram, record + ball_field::alpha) & 0xFF)});
    append_command(rdram, pointer_word, fog ? look.fogged : look.plain);
    call_with(rdram, ctx, func_8000F760, ball_drawing_ball_list);
    close_frame(ctx, frame_size);
}
