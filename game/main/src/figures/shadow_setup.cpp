// A match's shadow textures and the shadow model-view matrix, prepared once.
#include "../main_code.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

constexpr uint32_t frame_size = 0x18;
constexpr uint32_t frame_saved_s0 = 0x10;

} // namespace

extern "C" void func_802558F8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_802558F8, 0x802558F8) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_saved_s0) = low((ctx->r16));
        // The index lives in s0, a callee-saved register, so it outlasts the call in the body; s0
        // = 2 takes the words 8 bytes into both tables.
        for (ctx->r16 = 0; s0(ctx) < shadow_texture_count; ctx->r16 += 1) {
            set_arguments(ctx, word(rdram, shadow_file_numbers + 4 * s0(ctx)),
                          word(rdram, shadow_file_destinations + 4 * s0(ctx)));
            QUARN_CALL(texture, func_80014898);
        }
        // func_80255970 later hands this same shadow_matrix to func_80010278, so this setup has to
        // come first.
        set_arguments(ctx, shadow_matrix, shadow_float_matrix);
        func_800100C0(rdram, ctx);
        // Read back while the frame is still open, since the slot is addressed through it.
        ctx->r16 = sign_extend(frame_word(rdram, ctx, frame_saved_s0));
        close_frame(ctx, frame_size);
    }
}
