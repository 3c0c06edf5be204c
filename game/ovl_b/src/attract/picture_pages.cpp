// The attract sequence's picture pages: the title picture, the screen
// image (which the product may turn into its credits page) and the main
// segment's screen framed by fades. Each fades in, waits for its time or a
// confirm button and fades out; the title and the framed screen leave their
// picture up when the demonstration match comes next.
#include "attract_code.hpp"

#include <main_segment/match_end_screens.hpp>

using namespace ovl_b;

namespace {

constexpr uint32_t title_picture = 0x0A0000A5;
constexpr float title_z = 5.0f;
constexpr uint32_t screen_picture = 0x0A000474;
constexpr float screen_z = 500.0f;
constexpr uint32_t no_wait = 0;
// The framed screen is shown only from this value of the match record
// copy's second word on.
constexpr uint32_t framed_screen_word = main_segment::match_record_copy + 4;
constexpr int32_t framed_screen_from = 3;

// Frame: the calls' argument slots, the wait and the window.
constexpr uint32_t frame_wait = outgoing_area;
constexpr uint32_t frame_window = frame_wait + 4;
constexpr uint32_t frame_size = frame_wait + 8;

void keep_times(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t wait = low(ctx->r4);
    const uint32_t window = low(ctx->r5);
    open_frame(ctx, frame_size);
    frame_word(rdram, ctx, frame_wait) = wait;
    frame_word(rdram, ctx, frame_window) = window;
}

void set_times(uint8_t* rdram, dideve_context* ctx) {
    set_arguments(ctx, frame_word(rdram, ctx, frame_wait), frame_word(rdram, ctx, frame_window));
}

bool demonstration_next(uint8_t* rdram) { return word(rdram, attract_next_is_demo) != 0; }

} // namespace

extern "C" {

// a0 the ticks before a button counts, a1 the ticks a button may end it in.
void ovl_b_func_802F01A8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F01A8, 0x802F01A8) {
        keep_times(rdram, ctx);
        call_with(rdram, ctx, func_802741B0, display_off);
        QUARN_CALL(reset, func_80248F58);
        main_segment::set_sprite_arguments(rdram, ctx, title_picture, full_screen_x, full_screen_y, title_z,
                                           attract_picture_owner);
        QUARN_CALL(picture, func_8027785C);
        if (call_with(rdram, ctx, func_80261CA0, transition_none) != 0) {
            call_with(rdram, ctx, func_802741B0, display_on);
            set_arguments(ctx, fade_ticks);
            QUARN_CALL(fade_in, attract_fade_in);
        } else {
            QUARN_CALL(transition_panels, func_80261EBC);
            call_with(rdram, ctx, func_802741B0, display_on);
            if (call_with(rdram, ctx, func_80261CA0, transition_closed) != 0) {
                set_arguments(ctx, no_wait);
                QUARN_CALL(transition_open, func_80261DD4);
            } else {
                QUARN_CALL(transition_close, func_80261CB4);
            }
        }
        set_times(rdram, ctx);
        QUARN_CALL(wait, func_8024CE30);
        if (!demonstration_next(rdram)) {
            set_arguments(ctx, fade_ticks);
            QUARN_CALL(fade_out, attract_fade_out);
            QUARN_CALL(pictures_gone, func_80278504);
        }
        close_frame(ctx, frame_size);
    }
}

// a0 and a1 as the title's; the picture is the one the product's hook
// names in place of the game's.
void ovl_b_func_802F0614(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F0614, 0x802F0614) {
        keep_times(rdram, ctx);
        QUARN_CALL(reset, func_80248F58);
        main_segment::set_sprite_arguments(rdram, ctx, quarn_e32_screen_image(screen_picture), full_screen_x,
                                           full_screen_y, screen_z, attract_picture_owner);
        QUARN_CALL(picture, func_8027785C);
        call_with(rdram, ctx, func_802741B0, display_on);
        set_arguments(ctx, fade_ticks);
        QUARN_CALL(fade_in, attract_fade_in);
        set_times(rdram, ctx);
        QUARN_CALL(wait, func_8024CE30);
        set_arguments(ctx, fade_ticks);
        QUARN_CALL(fade_out, attract_fade_out);
        QUARN_CALL(pictures_gone, func_80278504);
        close_frame(ctx, frame_size);
    }
}

// a0 and a1 as the title's; nothing at all below the word's value 3.
void ovl_b_func_802F00E4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F00E4, 0x802F00E4) {
        if (as_signed(word(rdram, framed_screen_word)) < framed_screen_from)
            return;
        keep_times(rdram, ctx);
        call_with(rdram, ctx, func_802741B0, display_off);
        QUARN_CALL(reset, func_80248F58);
        QUARN_CALL(screen, func_8024DB64);
        call_with(rdram, ctx, func_802741B0, display_on);
        set_arguments(ctx, fade_ticks);
        QUARN_CALL(fade_in, attract_fade_in);
        set_times(rdram, ctx);
        QUARN_CALL(wait, func_8024CE30);
        if (!demonstration_next(rdram)) {
            set_arguments(ctx, fade_ticks);
            QUARN_CALL(fade_out, attract_fade_out);
            QUARN_CALL(reset_after, func_80248F58);
            set_arguments(ctx, one_tick);
            QUARN_CALL(last_tick, process_sleep);
        }
        close_frame(ctx, frame_size);
    }
}

// The pages' texts and every picture go.
void ovl_b_func_802F06C8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F06C8, 0x802F06C8) {
        open_frame(ctx, outgoing_area);
        set_arguments(ctx, page_text_owner, every_bit);
        QUARN_CALL(texts_gone, func_8027A010);
        QUARN_CALL(pictures_gone, func_80278504);
        close_frame(ctx, outgoing_area);
    }
}
}
