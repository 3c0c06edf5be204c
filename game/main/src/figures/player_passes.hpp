// What the player passes share: their frame, the draw record and matrix
// block of player k, and the commands that open a player's part of a pass.
// In the passes s0 holds the draw record (the product's register hooks read
// it there), s1 the player index and, in the team passes, s2 and s3 the end
// of the team and the team: callee-saved registers that keep their values
// across the render-state callbacks, while the caller's wait in the frame.
#pragma once

#include "display_list.hpp"

#include <cstdint>

namespace main_segment {

namespace passes {

inline constexpr uint32_t frame_size = 0x30;
inline constexpr uint32_t frame_saved_s0 = 0x10;
inline constexpr uint32_t frame_saved_s1 = 0x14;
inline constexpr uint32_t frame_saved_s2 = 0x18;
inline constexpr uint32_t frame_saved_s3 = 0x1C;
inline constexpr uint32_t frame_special = 0x20;
inline constexpr uint32_t frame_buffer = 0x24;
inline constexpr uint32_t frame_pointer_word = 0x28;

inline constexpr uint32_t players_per_team = 7;
inline constexpr uint32_t team_count = 2;
inline constexpr uint32_t no_special = 0xFFFFFFFF;

// Saves s0-s3, then notes the display list's pointer word and the frame's
// half of the matrix pool.
inline void open_pass_frame(uint8_t* rdram, dideve_context* ctx) {
    open_frame(ctx, frame_size);
    frame_word(rdram, ctx, frame_saved_s0) = low((ctx->r16));
    frame_word(rdram, ctx, frame_saved_s1) = low((ctx->r17));
    frame_word(rdram, ctx, frame_saved_s2) = low((ctx->r18));
    frame_word(rdram, ctx, frame_saved_s3) = low((ctx->r19));
    frame_word(rdram, ctx, frame_pointer_word) = frame_list_pointer(rdram, ctx);
    func_80273CC0(rdram, ctx);
    frame_word(rdram, ctx, frame_buffer) = low(ctx->r2);
}

inline void close_pass_frame(uint8_t* rdram, dideve_context* ctx) {
    ctx->r16 = sign_extend(frame_word(rdram, ctx, frame_saved_s0));
    ctx->r17 = sign_extend(frame_word(rdram, ctx, frame_saved_s1));
    ctx->r18 = sign_extend(frame_word(rdram, ctx, frame_saved_s2));
    ctx->r19 = sign_extend(frame_word(rdram, ctx, frame_saved_s3));
    close_frame(ctx, frame_size);
}

inline uint32_t pointer_word(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_pointer_word); }

inline void append(uint8_t* rdram, dideve_context* ctx, uint32_t w0, uint32_t w1) {
    append_command(rdram, pointer_word(rdram, ctx), w0, w1);
}

// s0 = the draw record of player s1; false when he is not drawn this frame.
inline bool take_player(uint8_t* rdram, dideve_context* ctx) {
    ctx->r16 = sign_extend(draw_records + draw_record::size * s1(ctx));
    return word(rdram, s0(ctx) + draw_record::drawn) != 0;
}

inline uint32_t record_field(uint8_t* rdram, dideve_context* ctx, uint32_t offset) {
    return word(rdram, s0(ctx) + offset);
}

inline uint32_t model_field(uint8_t* rdram, dideve_context* ctx, uint32_t offset) {
    return word(rdram, record_field(rdram, ctx, draw_record::model) + offset);
}

inline bool wears_helmet(uint8_t* rdram, dideve_context* ctx) {
    return record_field(rdram, ctx, draw_record::special_head) == no_special &&
           record_field(rdram, ctx, draw_record::bare_head) == 0;
}

inline uint32_t player_block(uint8_t* rdram, dideve_context* ctx) {
    return player_matrices + player_matrix_block * s1(ctx) +
           player_matrix_buffer * frame_word(rdram, ctx, frame_buffer);
}

// The renderer's tag, then segment 0x0B at the player's matrices.
inline void open_player(uint8_t* rdram, dideve_context* ctx) {
    quarn_player_tag(rdram, s0(ctx));
    append(rdram, ctx, segment_command(segment_matrices), player_block(rdram, ctx));
}

inline uint32_t begin_callback(uint8_t* rdram, dideve_context* ctx) {
    return record_field(rdram, ctx, draw_record::begin);
}
inline uint32_t end_callback(uint8_t* rdram, dideve_context* ctx) { return record_field(rdram, ctx, draw_record::end); }

inline void call_model_list(uint8_t* rdram, dideve_context* ctx, uint32_t part) {
    append(rdram, ctx, call_list, model_field(rdram, ctx, part));
}

} // namespace passes

} // namespace main_segment
