// A player's fifteen skeleton matrices for drawing: each joint's 3x4 float
// transform, its axes scaled, converted into its slot of the player's block
// of fixed-point matrices, the head with its own scale and pre-transform.
#include "display_list.hpp"

using namespace main_segment;

namespace {

// Frame: the callees' argument area, then the scaled float matrix.
constexpr uint32_t frame_size = 0x48;
constexpr uint32_t frame_scaled = 0x18;
// The caller's stack argument: the head scale.
constexpr StackArgument argument_head_scale = fifth_argument;

// The model's display lists find joint j's matrix in this slot of segment
// 0x0B.
constexpr uint32_t joint_slots[player::joint_count] = {11, 10, 12, 9, 8, 13, 7, 6, 14, 5, 4, 3, 2, 1, 0};
constexpr uint32_t head_joint = 8;

// Scales the three axis values of each row; the translation stays.
void scale_axes(uint8_t* rdram, uint32_t source, uint32_t destination, float scale) {
    for (uint32_t row = 0; row < 3; ++row) {
        for (uint32_t column = 0; column < 3; ++column) {
            const uint32_t offset = 16 * row + 4 * column;
            write_float(rdram, destination + offset, read_float(rdram, source + offset) * scale);
        }
        word(rdram, destination + 16 * row + 12) = word(rdram, source + 16 * row + 12);
    }
}

} // namespace

// a0 player record, a1 the player's block of 15 matrices, a2 model scale
// (float bits), a3 the head pre-transform (fixed point), sp+0x10 head scale
// (float bits).
extern "C" void func_8025484C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t player_record = low(ctx->r4);
    const uint32_t block = low(ctx->r5);
    const float model_scale = bits_float(low(ctx->r6));
    const uint32_t head_transform = low(ctx->r7);
    const float head_scale = bits_float(incoming_argument(rdram, ctx, argument_head_scale));
    open_frame(ctx, frame_size);
    const uint32_t scaled = low(ctx->r29) + frame_scaled;

    set_arguments(ctx, segment_matrices, block);
    func_8000F79C(rdram, ctx);
    for (uint32_t joint = 0; joint < player::joint_count; ++joint) {
        const float scale = joint == head_joint ? model_scale * head_scale : model_scale;
        scale_axes(rdram, player_record + player::joint_matrices + player::matrix_size * joint, scaled, scale);
        const uint32_t slot = block + fixed_matrix_size * joint_slots[joint];
        set_arguments(ctx, slot, scaled);
        func_800100C0(rdram, ctx);
        if (joint != head_joint)
            continue;
        // The pre-transform comes first: the head is moved and then turned
        // with the head joint.
        set_arguments(ctx, head_transform, slot, slot);
        guMtxCatL(rdram, ctx);
    }
    close_frame(ctx, frame_size);
}
