// The ball: its rotation from three angles, scaled like the players, into
// the frame's model-view matrix, and its display lists with or without fog.
#include "display_list.hpp"

using namespace main_segment;

namespace {

// Frame: the callees' argument area, the three axis rotations, their
// products and the scaled matrix (3x4 floats each).
constexpr uint32_t frame_size = 0x138;
// Each matrix takes 0x30 bytes and the six lie end to end, the last closing the frame at 0x108 +
// 0x30 = 0x138; a change to one offset moves all that follow.
constexpr uint32_t frame_about_y = 0x18;
constexpr uint32_t frame_about_x = 0x48;
constexpr uint32_t frame_about_z = 0x78;
constexpr uint32_t frame_turned = 0xA8;
constexpr uint32_t frame_rotation = 0xD8;
constexpr uint32_t frame_scaled = 0x108;

constexpr float model_scale = 0.012f;

void call(uint8_t* rdram, dideve_context* ctx, dideve_func_t* function, uint32_t a0, uint32_t a1 = 0, uint32_t a2 = 0) {
    set_arguments(ctx, a0, a1, a2);
    function(rdram, ctx);
}

} // namespace

// a0 the ball object: its draw callback.
extern "C" void func_80256360(uint8_t* rdram, dideve_context* ctx) {
    // Read before the first call, because every call below puts its own arguments into r4 to r6.
    const uint32_t object = low(ctx->r4);
    open_frame(ctx, frame_size);
    const uint32_t about_y = (low(ctx->r29) + frame_about_y);
    const uint32_t about_x = (low(ctx->r29) + frame_about_x);
    const uint32_t about_z = (low(ctx->r29) + frame_about_z);
    const uint32_t turned = (low(ctx->r29) + frame_turned);
    const uint32_t rotation = (low(ctx->r29) + frame_rotation);
    const uint32_t scaled = (low(ctx->r29) + frame_scaled);
    call(rdram, ctx, func_80281BC0, word(rdram, object + ball_object::y_angle), about_y);
    // The x angle goes in negated, by unsigned subtraction that wraps, so 0 stays 0.
    call(rdram, ctx, func_80281B4C, 0 - word(rdram, object + ball_object::x_angle), about_x);
    call(rdram, ctx, func_80281C30, word(rdram, object + ball_object::z_angle), about_z);
    // Rotations do not commute: y is combined with x first, and that product with z, so these two
    // calls must keep their order and operands.
    call(rdram, ctx, func_80281D84, about_y, about_x, turned);
    call(rdram, ctx, func_80281D84, turned, about_z, rotation);

    const uint32_t area = word(rdram, offense_team) != 0 ? team_areas + team_area_size : team_areas;
    call(rdram, ctx, func_8000F79C, segment_team_area, area);

    // The player draw code writes bare_head_scale as head scale times body scale, so the ball
    // grows with it: 2.0 * 1.0 gives 0.024 here.
    const float scale = read_float(rdram, bare_head_scale) * model_scale;
    const uint32_t position[3] = {ball_object::x, ball_object::y, ball_object::z};
    for (uint32_t row = 0; row < 3; ++row) {
        for (uint32_t column = 0; column < 3; ++column) {
            const uint32_t offset = 16 * row + 4 * column;
            write_float(rdram, scaled + offset, read_float(rdram, rotation + offset) * scale);
        }
        // The fourth float of each row, at byte 12, 28 or 44, takes the position as raw bits,
        // untouched by the scale.
        word(rdram, scaled + 16 * row + 12) = word(rdram, object + position[row]);
    }
    // Its result in r2 picks the matrix slot, and must be read before the next call.
    func_80273CC0(rdram, ctx);
    const uint32_t matrix = ball_matrices + fixed_matrix_size * low(ctx->r2);
    call(rdram, ctx, func_800100C0, matrix, scaled);

    append_command(rdram, frame_list_pointer(rdram, ctx), pipe_sync);
    call(rdram, ctx, func_80010278, matrix);
    const bool fog = word(rdram, fog_option) != 0;
    call(rdram, ctx, func_8000F760, fog ? ball_fog_list : ball_list);
    call(rdram, ctx, func_8000F760, fog ? ball_second_fog_list : ball_second_list);
    close_frame(ctx, frame_size);
}
