// A sign-in panel's sprite takes one picture of a stage's list: the
// question's answer markers or a grid's cursor markers.
#include "sign_in_code.hpp"

using namespace ovl_b;

namespace {

constexpr uint32_t frame_size = 0x18;

} // namespace

// a0 = the sprite, a1 = the stage (0 question, 1 name, 2 PIN), a2 = the
// picture's index in the stage's list, a3 = the owner its picture is made
// for. Nothing without a sprite.
extern "C" void ovl_b_func_802F82B8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F82B8, 0x802F82B8) {
        {
            const uint32_t sprite = low(ctx->r4);
            const uint32_t list = word(rdram, stage_pictures + 4 * bounded(low(ctx->r5), sign_in_stage::count));
            const uint32_t picture = word(rdram, list + 4 * low(ctx->r6));
            const uint32_t owner = low(ctx->r7);
            // A sprite that could not be made has no picture to change.
            if (sprite == 0)
                return;
            open_frame(ctx, frame_size);
            set_arguments(ctx, sprite, picture, owner);
        }
        QUARN_CALL(picture, func_8024D6B0);
        close_frame(ctx, frame_size);
    }
}
