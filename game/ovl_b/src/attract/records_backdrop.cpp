// The records backdrop picture, made in the current process's draw list and
// then owned by 1, the owner of the screens' backdrops.
#include "attract_code.hpp"

using namespace ovl_b;

namespace {

constexpr uint32_t backdrop = 0x0A0002CE;
constexpr uint32_t backdrop_owner = 1;

} // namespace

// a1 the owner it is made with, f12 its depth.
extern "C" void ovl_b_func_802F00A8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F00A8, 0x802F00A8) {
        {
            const uint32_t owner = low(ctx->r5);
            const float z = ctx->f12.fl;
            open_frame(ctx, outgoing_area);
            main_segment::set_sprite_arguments(rdram, ctx, backdrop, full_screen_x, full_screen_y, z, owner);
        }
        QUARN_CALL(backdrop, func_8027B528);
        if (low(ctx->r2) != 0) {
            word(rdram, low(ctx->r2) + main_segment::sprite::tag) = backdrop_owner;
            byte(rdram, low(ctx->r2) + main_segment::sprite::transparency_byte) = 0;
        }
        close_frame(ctx, outgoing_area);
    }
}
