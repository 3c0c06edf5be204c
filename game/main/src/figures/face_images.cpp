// The face image loader: up to four face images into the face buffers that
// the special heads of the player passes draw from.
#include "../main_code.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

// Frame: s0 (the buffer number, kept across each load) and the four face
// indices.
constexpr uint32_t frame_size = 0x28;
constexpr uint32_t frame_saved_s0 = 0x10;
constexpr uint32_t frame_faces = 0x14;

constexpr uint32_t no_face = 0xFFFFFFFF;

} // namespace

// a0-a3 the face indices for buffers 0-3, -1 leaves a buffer alone. Each
// image is copied whole, as its file holds it.
extern "C" void func_802710F8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_802710F8, 0x802710F8) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_saved_s0) = low((ctx->r16));
        frame_word(rdram, ctx, frame_faces + 0x0) = low(ctx->r4);
        frame_word(rdram, ctx, frame_faces + 0x4) = low(ctx->r5);
        frame_word(rdram, ctx, frame_faces + 0x8) = low(ctx->r6);
        frame_word(rdram, ctx, frame_faces + 0xC) = low(ctx->r7);
        for (ctx->r16 = 0; s0(ctx) < face_buffer_count; ctx->r16 += 1) {
            {
                const uint32_t face = frame_word(rdram, ctx, frame_faces + 4 * s0(ctx));
                if (face == no_face)
                    continue;
                set_arguments(ctx, word(rdram, face_image_ids + 4 * face), face_buffers + face_buffer_size * s0(ctx));
            }
            QUARN_CALL(load, func_80014AB4);
        }
        ctx->r16 = sign_extend(frame_word(rdram, ctx, frame_saved_s0));
        close_frame(ctx, frame_size);
    }
}
