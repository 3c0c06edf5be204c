// Skeleton evaluation: a player's pose (one quaternion per joint) through
// the joint order list into joint positions and joint matrices. Each joint
// turns about its own pivot and carries its children with it.
#include "pose_math.hpp"

using namespace main_segment;
using namespace main_segment::pose;

namespace {

// Frame: the callees' argument area (the debug print writes its home
// slots), then the joint's local matrix.
constexpr uint32_t frame_size = 0x48;
constexpr uint32_t frame_local = 0x18;
// The caller's stack argument: the pose.
constexpr StackArgument argument_pose = fifth_argument;

// Joint order list bytes: a joint number below 0x80, a return to an earlier
// joint as 0x80 + its number, the end as 0x7F.
constexpr uint8_t list_end = 0x7F;
constexpr uint8_t back_to_joint = 0x80;

constexpr uint32_t joint_record_size = 28; // the pivot's x, y, z first
constexpr uint32_t quaternion_size = 16;

// M p for the point p = (x, y, z).
float transformed(uint8_t* rdram, uint32_t m, uint32_t row, const float (&p)[3]) {
    return ((matrix_at(rdram, m, row, 0) * p[0] + matrix_at(rdram, m, row, 1) * p[1]) +
            matrix_at(rdram, m, row, 2) * p[2]) +
           matrix_at(rdram, m, row, 3);
}

} // namespace

// a0 joint order list, a1 player record, a2 joint table, a3 root matrix,
// sp+0x10 pose; v0 = 0.
extern "C" void func_80280A10(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t list = low(ctx->r4);
    const uint32_t player_record = low(ctx->r5);
    const uint32_t joints = low(ctx->r6);
    const uint32_t root = low(ctx->r7);
    const uint32_t pose_quaternions = incoming_argument(rdram, ctx, argument_pose);
    open_frame(ctx, frame_size);
    const uint32_t local = low(ctx->r29) + frame_local;
    if (root == missing_root) {
        set_arguments(ctx, 0, missing_root_message);
        func_800011F8(rdram, ctx);
        close_frame(ctx, frame_size);
        set_result(ctx, 0);
        return;
    }

    uint32_t current = root;
    for (uint32_t at = list;; ++at) {
        const uint8_t entry = byte(rdram, at);
        if (entry == list_end)
            break;
        if (entry >= back_to_joint) {
            current = player_record + player::joint_matrices + player::matrix_size * (entry - back_to_joint);
            continue;
        }
        const uint32_t pivot = joints + joint_record_size * entry;
        const float o[3] = {read_float(rdram, pivot), read_float(rdram, pivot + 4), read_float(rdram, pivot + 8)};
        const uint32_t position = player_record + player::joint_positions + player::position_size * entry;
        for (uint32_t row = 0; row < 3; ++row)
            write_float(rdram, position + 4 * row, transformed(rdram, current, row, o));

        set_arguments(ctx, pose_quaternions + quaternion_size * entry, local);
        func_80281CB4(rdram, ctx);
        for (uint32_t row = 0; row < 3; ++row)
            set_matrix(rdram, local, row, 3, o[row]);
        const uint32_t joint_matrix = player_record + player::joint_matrices + player::matrix_size * entry;
        set_arguments(ctx, current, local, joint_matrix);
        func_80281D84(rdram, ctx);
        // The joint turns about its pivot: C p = M o + R (p - o).
        for (uint32_t row = 0; row < 3; ++row) {
            const float turned_pivot =
                (matrix_at(rdram, joint_matrix, row, 0) * o[0] + matrix_at(rdram, joint_matrix, row, 1) * o[1]) +
                matrix_at(rdram, joint_matrix, row, 2) * o[2];
            set_matrix(rdram, joint_matrix, row, 3, matrix_at(rdram, joint_matrix, row, 3) - turned_pivot);
        }
        current = joint_matrix;
    }
    close_frame(ctx, frame_size);
    set_result(ctx, 0);
}
