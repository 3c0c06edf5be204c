// The attract sequence's credits: after the product's own page (once a
// run, through its hook), pairs of pictures over a backdrop, each pair
// fading in, flashing, fading out and leaving the screen empty a moment
// before the next; the last pair stays until its countdown ends. A confirm
// button ends the credits once the given ticks have passed.
#include "attract_code.hpp"

#include <ovl_b/attract_names.hpp>

using namespace ovl_b;

namespace {

constexpr uint32_t backdrop = 0x0A000457;
constexpr float backdrop_z = 5.0f;
// The pictures, two a page, ended by a 0 word; the table of the two credits_pages_places
// (x, y) follows the list, which cannot reach past it.
constexpr uint32_t place_size = 8;
constexpr float first_z = 4.0f;
constexpr float second_z = 3.0f;
constexpr uint32_t faded_flags = 0x200;
constexpr uint32_t faded_draw_flags = 4;
constexpr uint32_t fade_in_ticks = 24;
constexpr uint32_t flash_ticks = 6;
constexpr uint32_t countdown_ticks = 34;
constexpr uint32_t empty_ticks = 11;
constexpr uint32_t white_bits = 0x00FFFFFF;
constexpr uint32_t opaque_white = 0xFFFFFFFF;
constexpr uint8_t flash_alpha = 16;

// Frame: the calls' argument slots, the ticks before a button counts, the
// ticks run, the list position, the three counters, the page's two
// pictures and their alpha bytes.
constexpr uint32_t frame_button_ticks = outgoing_area;
constexpr uint32_t frame_ticks = frame_button_ticks + 4;
constexpr uint32_t frame_position = frame_button_ticks + 8;
constexpr uint32_t frame_fade_in = frame_button_ticks + 12;
constexpr uint32_t frame_flash = frame_button_ticks + 16;
constexpr uint32_t frame_countdown = frame_button_ticks + 20;
constexpr uint32_t frame_pictures = frame_button_ticks + 24;
constexpr uint32_t frame_alphas = frame_pictures + 8;
constexpr uint32_t frame_next_step = frame_alphas + 8;
constexpr uint32_t frame_size = frame_next_step + 8;
constexpr uint32_t page_pictures = 2;

// The word at the list position, 0 past the list's room.
uint32_t list_word(uint8_t* rdram, uint32_t position) {
    return position < credits_pages_places ? word(rdram, position) : 0;
}

bool page_alive(uint8_t* rdram, dideve_context* ctx) {
    return frame_word(rdram, ctx, frame_fade_in) != 0 || frame_word(rdram, ctx, frame_countdown) != 0;
}

// The k-th picture of the page: the first at the second place, the second
// at the first.
void set_picture_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t k) {
    const uint32_t place = credits_pages_places + place_size * (k == 0 ? 1 : 0);
    main_segment::set_sprite_arguments(rdram, ctx, list_word(rdram, frame_word(rdram, ctx, frame_position) + 4 * k),
                                       read_float(rdram, place), read_float(rdram, place + 4),
                                       k == 0 ? first_z : second_z, attract_picture_owner);
}

// A made picture starts fully transparent, its alpha byte kept.
void keep_picture(uint8_t* rdram, dideve_context* ctx, uint32_t k) {
    const uint32_t object = low(ctx->r2);
    frame_word(rdram, ctx, frame_pictures + 4 * k) = object;
    if (object == 0)
        return;
    word(rdram, object + main_segment::sprite::flags) |= faded_flags;
    half(rdram, object + sprite_draw_flags) |= faded_draw_flags;
    frame_word(rdram, ctx, frame_alphas + 4 * k) = byte(rdram, object + main_segment::sprite::blend_byte);
    word(rdram, object + main_segment::sprite::colour) = 0;
}

void start_counters(uint8_t* rdram, dideve_context* ctx) {
    frame_word(rdram, ctx, frame_position) += 4 * page_pictures;
    frame_word(rdram, ctx, frame_fade_in) = fade_in_ticks;
    frame_word(rdram, ctx, frame_flash) = flash_ticks;
    frame_word(rdram, ctx, frame_countdown) = countdown_ticks;
}

void colour_pictures(uint8_t* rdram, dideve_context* ctx, uint32_t colour) {
    for (uint32_t k = 0; k < page_pictures; ++k)
        if (frame_word(rdram, ctx, frame_pictures + 4 * k) != 0)
            word(rdram, frame_word(rdram, ctx, frame_pictures + 4 * k) + main_segment::sprite::colour) = colour;
}

void set_pictures_alpha(uint8_t* rdram, dideve_context* ctx, uint32_t level) {
    for (uint32_t k = 0; k < page_pictures; ++k)
        if (frame_word(rdram, ctx, frame_pictures + 4 * k) != 0) {
            uint32_t& colour =
                word(rdram, frame_word(rdram, ctx, frame_pictures + 4 * k) + main_segment::sprite::colour);
            colour = (colour & white_bits) | level << 24;
        }
}

void flash_pictures(uint8_t* rdram, dideve_context* ctx, bool lit) {
    colour_pictures(rdram, ctx, opaque_white);
    for (uint32_t k = 0; k < page_pictures; ++k)
        if (frame_word(rdram, ctx, frame_pictures + 4 * k) != 0) {
            byte(rdram, frame_word(rdram, ctx, frame_pictures + 4 * k) + main_segment::sprite::blend_byte) =
                lit ? static_cast<uint8_t>(frame_word(rdram, ctx, frame_alphas + 4 * k)) : flash_alpha;
            byte(rdram, frame_word(rdram, ctx, frame_pictures + 4 * k) + main_segment::sprite::transparency_byte) =
                lit ? 0 : 1;
        }
}

// What a tick of the page asks for next.
constexpr uint32_t next_tick = 0;
constexpr uint32_t delete_page = 1;
constexpr uint32_t credits_end = 2;

// One tick of the page after the sleep: fading in, flashing, then counting
// down (fading out while a next page waits).
uint32_t step_page(uint8_t* rdram, dideve_context* ctx) {
    if (frame_word(rdram, ctx, frame_fade_in) != 0) {
        const uint32_t n = fade_in_ticks + 1 - frame_word(rdram, ctx, frame_fade_in);
        colour_pictures(rdram, ctx, white_bits | (n * 255 / fade_in_ticks) << 24);
        frame_word(rdram, ctx, frame_fade_in) -= 1;
        return next_tick;
    }
    if (frame_word(rdram, ctx, frame_flash) != 0) {
        flash_pictures(rdram, ctx, (frame_word(rdram, ctx, frame_flash) & 1) != 0);
        frame_word(rdram, ctx, frame_flash) -= 1;
        return next_tick;
    }
    uint32_t& countdown = frame_word(rdram, ctx, frame_countdown);
    if (list_word(rdram, frame_word(rdram, ctx, frame_position)) == 0) {
        if (countdown <= 1)
            return credits_end;
        countdown -= 1;
        return next_tick;
    }
    if (countdown >= empty_ticks)
        set_pictures_alpha(rdram, ctx, 255 * (countdown - empty_ticks) / fade_in_ticks);
    countdown -= 1;
    return countdown == 0 ? delete_page : next_tick;
}

bool ended_by_button(uint8_t* rdram, dideve_context* ctx) {
    frame_word(rdram, ctx, frame_ticks) += 1;
    return as_signed(frame_word(rdram, ctx, frame_ticks)) > as_signed(frame_word(rdram, ctx, frame_button_ticks)) &&
           confirm_held(rdram, ctx, any_confirm);
}

} // namespace

// a0 the ticks before a button may end the credits.
extern "C" void ovl_b_func_802F02C4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F02C4, 0x802F02C4) {
        QUARN_CALL(product_page, quarn_e32_credits);
        {
            const uint32_t button_ticks = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_button_ticks) = button_ticks;
        }
        main_segment::set_sprite_arguments(rdram, ctx, backdrop, full_screen_x, full_screen_y, backdrop_z,
                                           attract_picture_owner);
        QUARN_CALL(backdrop, func_8027785C);
        set_fade_arguments(ctx, 1.0f, fade_ticks);
        func_8027BAB8(rdram, ctx);
        call_with(rdram, ctx, func_8027BB48);
        set_arguments(ctx, fade_ticks);
        QUARN_CALL(fade_in, process_sleep);
        frame_word(rdram, ctx, frame_ticks) = 0;
        frame_word(rdram, ctx, frame_position) = picture_list;
        frame_word(rdram, ctx, frame_fade_in) = 0;
        frame_word(rdram, ctx, frame_countdown) = 0;
        for (;;) {
            if (!page_alive(rdram, ctx)) {
                set_picture_arguments(rdram, ctx, 0);
                QUARN_CALL(first_picture, func_8027785C);
                keep_picture(rdram, ctx, 0);
                set_picture_arguments(rdram, ctx, 1);
                QUARN_CALL(second_picture, func_8027785C);
                keep_picture(rdram, ctx, 1);
                start_counters(rdram, ctx);
            }
            set_arguments(ctx, one_tick);
            QUARN_CALL(tick, process_sleep);
            if (ended_by_button(rdram, ctx))
                break;
            frame_word(rdram, ctx, frame_next_step) = step_page(rdram, ctx);
            if (frame_word(rdram, ctx, frame_next_step) == credits_end)
                break;
            if (frame_word(rdram, ctx, frame_next_step) == delete_page) {
                set_arguments(ctx, frame_word(rdram, ctx, frame_pictures + 4 * 0));
                QUARN_CALL(first_gone, func_80277DE0);
                set_arguments(ctx, frame_word(rdram, ctx, frame_pictures + 4 * 1));
                QUARN_CALL(second_gone, func_80277DE0);
            }
        }
        set_arguments(ctx, fade_ticks);
        QUARN_CALL(fade_out, attract_fade_out);
        QUARN_CALL(pictures_gone, func_80278504);
        close_frame(ctx, frame_size);
    }
}
