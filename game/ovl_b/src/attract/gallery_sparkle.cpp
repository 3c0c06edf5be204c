// A gallery's sparkle: a process that plays the nine frames of the flash at
// a corner of a picture, three ticks a frame, and ends.
#include "attract_code.hpp"

using namespace ovl_b;

namespace {

constexpr uint32_t frame_count = 9;
constexpr uint32_t ticks_a_frame = 3;
constexpr float sparkle_z = 9.0f;
constexpr float sparkle_scale = 2.0f;

// Frame: the calls' argument slots, the object and the frame shown.
constexpr uint32_t frame_object = outgoing_area;
constexpr uint32_t frame_shown = frame_object + 4;
constexpr uint32_t frame_size = frame_object + 8;

} // namespace

// a0 the address of its argument words: x and y (signed).
extern "C" void ovl_b_func_802F06F0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F06F0, 0x802F06F0) {
        {
            const uint32_t arguments = low(ctx->r4);
            const auto x = static_cast<float>(as_signed(word(rdram, arguments)));
            const auto y = static_cast<float>(as_signed(word(rdram, arguments + 4)));
            open_frame(ctx, frame_size);
            main_segment::set_sprite_arguments(rdram, ctx, word(rdram, main_segment::flash_frames), x, y, sparkle_z,
                                               gallery_owner);
        }
        QUARN_CALL(sparkle, func_8027785C);
        frame_word(rdram, ctx, frame_object) = low(ctx->r2);
        if (low(ctx->r2) != 0) {
            write_float(rdram, low(ctx->r2) + main_segment::sprite::scale_x, sparkle_scale);
            write_float(rdram, low(ctx->r2) + main_segment::sprite::scale_y, sparkle_scale);
        }
        set_arguments(ctx, ticks_a_frame);
        QUARN_CALL(first_ticks, process_sleep);
        for (frame_word(rdram, ctx, frame_shown) = 0; frame_word(rdram, ctx, frame_shown) < frame_count;
             ++frame_word(rdram, ctx, frame_shown)) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_object),
                          word(rdram, main_segment::flash_frames + 4 * frame_word(rdram, ctx, frame_shown)),
                          gallery_owner);
            QUARN_CALL(frame, func_8024D6B0);
            set_arguments(ctx, ticks_a_frame);
            QUARN_CALL(frame_ticks, process_sleep);
        }
        set_arguments(ctx, frame_word(rdram, ctx, frame_object));
        QUARN_CALL(gone, func_80277DE0);
        set_arguments(ctx, 0);
        QUARN_CALL(end, func_80273D04);
        close_frame(ctx, frame_size);
    }
}
