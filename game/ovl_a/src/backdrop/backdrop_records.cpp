// The backdrop's two draw records, made once at match set-up: the sky and
// stadium's, keyed to be drawn before everything else, and the field's.
#include "../ovl_a_code.hpp"

#include <ovl_a/backdrop_names.hpp>

#include <resumable/resumable.hpp>

namespace ovl_a {

namespace {

// The frame: the draw records' stack arguments.
constexpr uint32_t frame_size = outgoing_area;

constexpr uint32_t backdrop_group = 0x100;
constexpr uint32_t sky_key = 0x10000;
constexpr uint32_t field_key = 0x60000;
// The records' callbacks.

} // namespace

} // namespace ovl_a

using namespace ovl_a;

// The backdrop's two draw records; the frame buffer is cleared first only
// where no stadium hides the background.
extern "C" void ovl_a_func_80323A44(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80323A44, 0x80323A44) {
        open_frame(ctx, frame_size);
        call_with(rdram, ctx, gfx_set_color_clear, signed_word(rdram, stadium_id) == bare_stadium ? 1 : 0);
        set_arguments(ctx, sky_record_label, backdrop_group, 0, sky_key);
        set_stack_arguments(rdram, ctx, {0, sky_and_stadium_draw});
        QUARN_CALL(sky_record, func_8027ACF0);
        set_arguments(ctx, field_record_label, backdrop_group, 0, field_key);
        set_stack_arguments(rdram, ctx, {0, field_draw});
        QUARN_CALL(field_record, func_8027ACF0);
        close_frame(ctx, frame_size);
    }
}
