// What the processes of the joint effects share: a frame on their own stack
// that keeps the player and joint they were started for and the data block
// their draw callback reads, and the registration of that callback.
#pragma once

#include "../ovl_a_code.hpp"

#include <ovl_a/contact_names.hpp>
#include <ovl_a/effect_names.hpp>

namespace ovl_a::effect {

// Offsets in the process's frame.
struct Frame {
    uint32_t size;
    uint32_t player;
    uint32_t joint;
    uint32_t block;
};

// Opens the frame and keeps the player and the joint of the argument block
// in a0.
inline void open(uint8_t* rdram, dideve_context* ctx, const Frame& frame) {
    const uint32_t arguments = low(ctx->r4);
    open_frame(ctx, frame.size);
    frame_word(rdram, ctx, frame.player) = word(rdram, arguments);
    frame_word(rdram, ctx, frame.joint) = word(rdram, arguments + 4);
}

inline uint32_t block(dideve_context* ctx, const Frame& frame) { return low(ctx->r29) + frame.block; }
inline float& block_float(uint8_t* rdram, dideve_context* ctx, const Frame& frame, uint32_t field) {
    return single(rdram, block(ctx, frame) + field);
}
inline uint32_t player_index(uint8_t* rdram, dideve_context* ctx, const Frame& frame) {
    return frame_word(rdram, ctx, frame.player);
}
// Where the joint is: x, y and z.
inline uint32_t joint_point(uint8_t* rdram, dideve_context* ctx, const Frame& frame) {
    return player_at(player_index(rdram, ctx, frame)) + player::bone_pos +
           bone_size * frame_word(rdram, ctx, frame.joint);
}

// The arguments of func_8027ACF0 for the effect's draw node.
inline void set_node_arguments(uint8_t* rdram, dideve_context* ctx, const Frame& frame, uint32_t name,
                               uint32_t callback) {
    set_arguments(ctx, name, effect_node_class, 0, effect_node_flags);
    set_stack_arguments(rdram, ctx, {block(ctx, frame), callback});
}

} // namespace ovl_a::effect
