// The attract sequence's gallery interlude: on every fifth call, or at once
// while a particular button is held, a gallery of seven captioned pictures,
// one of twelve, then the text table. While a gallery shows, a sparkle
// starts every 50 ticks at a corner of a picture drawn at random, never the
// same picture twice in a row.
#include "attract_code.hpp"

#include <ovl_b/attract_names.hpp>

using namespace ovl_b;

namespace {

// The interlude raises its count before comparing, so calls one to four return early and the fifth
// runs the pages and puts the count back to 0.
constexpr uint32_t runs_on_pass = 5;
constexpr uint32_t run_now_button = 0x20202020;
constexpr uint32_t gallery_seconds = 10;
constexpr uint32_t table_wait_seconds = 3;
constexpr uint32_t table_seconds = 18;

constexpr uint32_t a_count = 7;
constexpr uint32_t b_count = 12;
constexpr uint32_t caption_size = 8;
constexpr uint32_t caption_layout = 10;
constexpr uint32_t caption_colour = 0xFFFFFF00;
constexpr uint32_t caption_font = 4;
constexpr float picture_z = 10.0f;
constexpr float caption_z = 8.0f;
constexpr float a_caption_dx = 39.0f;
constexpr float a_first_caption_dy = -103.0f;
constexpr float a_second_caption_dy = -118.0f;
constexpr float b_caption_dx = -4.0f;
constexpr float b_caption_dy = -25.0f;
constexpr float wide_line_gap = 4.0f;
constexpr float line_gap = 2.0f;

constexpr uint32_t sparkle_id = 0x25A;
constexpr uint32_t sparkle_every = 50;
constexpr uint32_t corners = 4;
constexpr uint32_t first_buttons = 0xF0F0;
constexpr uint32_t gallery_fade_ticks = 20;
constexpr uint32_t b_black_ticks = 3;
// Outside the range of picture numbers, so gallery B's first draw can't match it and stands as
// drawn.
constexpr uint32_t no_picture = 0xFFFFFFFF;

enum Gallery : uint32_t { gallery_a, gallery_b };
uint32_t picture_count(uint32_t gallery) { return gallery == gallery_a ? a_count : b_count; }

// Frame: the calls' argument slots, the wait and the length, the gallery,
// the picture being made (then the tick), the last sparkled picture, the
// caption line step and a caption's place.
constexpr uint32_t frame_wait = outgoing_area;
// Whatever must outlast a QUARN_CALL is kept in these words; no C++ local in this file is carried
// across one.
constexpr uint32_t frame_length = frame_wait + 4;
constexpr uint32_t frame_gallery = frame_wait + 8;
constexpr uint32_t frame_count = frame_wait + 12;
constexpr uint32_t frame_last = frame_wait + 16;
constexpr uint32_t frame_line_step = frame_wait + 20;
constexpr uint32_t frame_size = frame_wait + 24;

// Reads a0 and a1 before opening the frame, since the frame words they go to belong to the new
// frame. The close_frame at the end of attract_gallery pairs with the open_frame here.
void keep_times(uint8_t* rdram, dideve_context* ctx, uint32_t gallery) {
    const uint32_t wait = low(ctx->r4);
    const uint32_t length = low(ctx->r5);
    open_frame(ctx, frame_size);
    frame_word(rdram, ctx, frame_wait) = wait;
    frame_word(rdram, ctx, frame_length) = length;
    frame_word(rdram, ctx, frame_gallery) = gallery;
}

// Only fills in the arguments; attract_gallery makes the call that creates the sprite. Pictures 0
// and 1 are made before the gallery's own pictures, picture 2 after the captions.
void set_decoration(uint8_t* rdram, dideve_context* ctx, uint32_t k) {
    const DecorationPicture& decoration = decoration_pictures[k];
    main_segment::set_sprite_arguments(rdram, ctx, decoration.image, decoration.x, decoration.y, decoration.z,
                                       gallery_owner);
}

// Where picture k of a gallery stands and its corners' offsets.
struct Place {
    float x, y;
};
// The tables hold signed words, so the cast through as_signed keeps a negative coordinate negative
// in the float.
Place a_place(uint8_t* rdram, uint32_t k) {
    return {static_cast<float>(as_signed(word(rdram, a_x + 4 * k))),
            static_cast<float>(as_signed(word(rdram, a_y + 4 * k)))};
}

void set_a_picture(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t k = frame_word(rdram, ctx, frame_count);
    const Place place = a_place(rdram, k);
    main_segment::set_sprite_arguments(rdram, ctx, word(rdram, a_pictures + 4 * k), place.x, place.y, picture_z,
                                       gallery_owner);
}

// All of B's pictures are given the same place; where each one appears differs by its image's
// anchor. That is why B's captions and sparkles are worked out from the sprite, where A's come
// from the place tables.
void set_b_picture(uint8_t* rdram, dideve_context* ctx) {
    main_segment::set_sprite_arguments(rdram, ctx, word(rdram, b_pictures + 4 * frame_word(rdram, ctx, frame_count)),
                                       full_screen_x, full_screen_y, picture_z, gallery_owner);
}

// A caption of picture k: its place and a0-a3.
void set_caption(uint8_t* rdram, dideve_context* ctx, uint32_t second) {
    // The argument second is 0 or 1 and does two jobs: it shifts the line's y and picks the word
    // in the caption table.
    const uint32_t k = frame_word(rdram, ctx, frame_count);
    float x = 0.0f;
    float y = 0.0f;
    uint32_t captions = a_captions;
    if (frame_word(rdram, ctx, frame_gallery) == gallery_a) {
        const Place place = a_place(rdram, k);
        x = place.x + a_caption_dx;
        y = place.y + (second != 0 ? a_second_caption_dy : a_first_caption_dy);
    } else {
        // The sprite made for picture k, which attract_gallery must have stored before asking for
        // a caption. A zero handle is not followed: all four measures become 0 and the caption
        // still gets a place.
        const uint32_t object = word(rdram, b_objects + 4 * k);
        const float w =
            object != 0 ? static_cast<float>(signed_half(rdram, object + main_segment::sprite::image_width)) : 0.0f;
        const float h =
            object != 0 ? static_cast<float>(signed_half(rdram, object + main_segment::sprite::image_height)) : 0.0f;
        const float ox =
            object != 0 ? static_cast<float>(signed_half(rdram, object + main_segment::sprite::anchor_x)) : 0.0f;
        const float oy =
            object != 0 ? static_cast<float>(signed_half(rdram, object + main_segment::sprite::anchor_y)) : 0.0f;
        // Centres on the image's width, less its anchor. With w 200, h 120, ox -40 and oy -30, x
        // is 100 + 40 - 4 = 136 and y is full_screen_y - 120 - 30 - 25, or full_screen_y - 175.
        x = w / 2.0f - ox + b_caption_dx;
        y = full_screen_y - h + oy + b_caption_dy;
        if (second != 0)
            y -= bits_float(frame_word(rdram, ctx, frame_line_step));
        captions = b_captions;
    }
    main_segment::set_text_place(rdram, ctx, truncate_to_word(x), truncate_to_word(y), caption_z);
    // Each picture has two text words side by side: the second caption of picture 3 is read at 8 *
    // 3 + 4 = 28 bytes into the table.
    set_arguments(ctx, page_text_format, caption_layout, caption_colour,
                  word(rdram, captions + caption_size * k + 4 * second));
}

// The sparkle process's arguments at corner c of picture r.
void set_sparkle(uint8_t* rdram, dideve_context* ctx, uint32_t r, uint32_t c) {
    float x = 0.0f;
    float y = 0.0f;
    if (frame_word(rdram, ctx, frame_gallery) == gallery_a) {
        const Place place = a_place(rdram, r);
        // The corners run round the picture: 0 is (6, -83), 1 is (6, 3), 2 is (68, 3) and 3 is
        // (68, -83), each added to the picture's place.
        x = place.x + (c < 2 ? 6.0f : 68.0f);
        y = place.y + (c == 0 || c == 3 ? -83.0f : 3.0f);
    } else {
        const uint32_t object = word(rdram, b_objects + 4 * r);
        const int32_t w = object != 0 ? signed_half(rdram, object + main_segment::sprite::image_width) : 0;
        const int32_t ox = object != 0 ? signed_half(rdram, object + main_segment::sprite::anchor_x) : 0;
        const int32_t oy = object != 0 ? signed_half(rdram, object + main_segment::sprite::anchor_y) : 0;
        // The same corner order as gallery A, measured from the sprite. With w 100, ox 10 and oy
        // 4, corner 2 is at x 100 - 10 - 16 = 74 and y 384 + 4 - 6 = 382.
        x = static_cast<float>(c < 2 ? 6 - ox : w - ox - 16);
        y = static_cast<float>(384 + oy + (c == 0 || c == 3 ? 15 : -6));
    }
    // The coordinates travel as signed words in unsigned slots; the sparkle process turns its
    // first two words back with as_signed, so negative places survive.
    main_segment::set_process_arguments(
        rdram, ctx, sparkle_name, sparkle_id, sparkle_entry,
        {static_cast<uint32_t>(truncate_to_word(x)), static_cast<uint32_t>(truncate_to_word(y)), 0, 0});
}

// After a tick's count: a picture and corner drawn at random, not the last
// picture again.
void draw_sparkle(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t count = picture_count(frame_word(rdram, ctx, frame_gallery));
    uint32_t r = call_with(rdram, ctx, rand_mod, count);
    const uint32_t c = call_with(rdram, ctx, rand_mod, corners);
    // A repeat is stepped on to the next picture, not drawn again: in gallery A, 6 after 6 becomes
    // 0. The picture after the last one is therefore reached by two of the possible draws.
    if (r == frame_word(rdram, ctx, frame_last))
        r = (r + 1) % count;
    // Keeps the picture after the step, since the next draw must be compared with the one really
    // shown.
    frame_word(rdram, ctx, frame_last) = r;
    set_sparkle(rdram, ctx, r % count, c % corners);
}

} // namespace

extern "C" {

// The pictures, captions and sparkles of a gallery and its tick loop; a0,
// a1 the wait and the length, a2 the gallery.
void attract_gallery(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(attract_gallery, 0xC10B6020) {
        // Any a2 other than gallery_a counts as gallery_b, so the tests below have just two cases.
        keep_times(rdram, ctx, low(ctx->r6) == gallery_a ? gallery_a : gallery_b);
        // Gallery A is built with the display off. Gallery B leaves that switch alone, so in the
        // interlude it runs with the display as A left it, and covers its start with a fade
        // instead.
        if (frame_word(rdram, ctx, frame_gallery) == gallery_a) {
            call_with(rdram, ctx, func_802741B0, display_off);
            QUARN_CALL(reset_a, func_80248F58);
        } else {
            QUARN_CALL(reset_b, func_80248F58);
            set_arguments(ctx, gallery_owner, every_bit);
            QUARN_CALL(hold_pictures, func_802763AC);
        }
        QUARN_CALL(backdrop, func_80248FC0);
        for (frame_word(rdram, ctx, frame_count) = 0; frame_word(rdram, ctx, frame_count) < 2;
             ++frame_word(rdram, ctx, frame_count)) {
            set_decoration(rdram, ctx, frame_word(rdram, ctx, frame_count));
            QUARN_CALL(decoration, func_8027785C);
        }
        call_with(rdram, ctx, func_80279748, page_text_owner);
        call_with(rdram, ctx, func_802796A4, caption_font);
        // The line step is func_8027951C's result for the font plus the gap: 14 gives 16, or 18
        // with the alternative layout. It is stored as float bits in a frame word, and only
        // gallery B's second caption reads it.
        frame_word(rdram, ctx, frame_line_step) =
            float_bits(static_cast<float>(as_signed(call_with(rdram, ctx, func_8027951C, caption_font))) +
                       (word(rdram, main_segment::alt_layout_flag) != 0 ? wide_line_gap : line_gap));
        for (frame_word(rdram, ctx, frame_count) = 0;
             frame_word(rdram, ctx, frame_count) < picture_count(frame_word(rdram, ctx, frame_gallery));
             ++frame_word(rdram, ctx, frame_count)) {
            if (frame_word(rdram, ctx, frame_gallery) == gallery_a)
                set_a_picture(rdram, ctx);
            else
                set_b_picture(rdram, ctx);
            QUARN_CALL(picture, func_8027785C);
            // Must come straight after the picture's call, while r2 still holds its result, and
            // before the captions, which measure this sprite.
            if (frame_word(rdram, ctx, frame_gallery) == gallery_b)
                word(rdram, b_objects + 4 * frame_word(rdram, ctx, frame_count)) = low(ctx->r2);
            set_caption(rdram, ctx, 0);
            QUARN_CALL(first_caption, func_8027A374);
            set_caption(rdram, ctx, 1);
            QUARN_CALL(second_caption, func_8027A374);
        }
        set_decoration(rdram, ctx, 2);
        QUARN_CALL(last_decoration, func_8027785C);
        if (frame_word(rdram, ctx, frame_gallery) == gallery_a) {
            call_with(rdram, ctx, func_802741B0, display_on);
            // Picture 0 counts as already used, so gallery A's first sparkle is never on it: a
            // draw of 0 moves to 1.
            frame_word(rdram, ctx, frame_last) = 0;
        } else {
            call_with(rdram, ctx, fade_set_a8000228);
            set_arguments(ctx, b_black_ticks);
            QUARN_CALL(black, process_sleep);
            set_fade_arguments(ctx, 1.0f, gallery_fade_ticks);
            func_8027BAB8(rdram, ctx);
            frame_word(rdram, ctx, frame_last) = no_picture;
        }
        // The comparison is signed, so a length of 0 or less shows no tick and goes straight to
        // the clearing up.
        for (frame_word(rdram, ctx, frame_count) = 0;
             as_signed(frame_word(rdram, ctx, frame_count)) < as_signed(frame_word(rdram, ctx, frame_length));) {
            // Strictly greater: with a wait of 60 the buttons are first looked at when the count
            // is 61. Leaving this way still runs all of the clearing up below.
            if (as_signed(frame_word(rdram, ctx, frame_count)) > as_signed(frame_word(rdram, ctx, frame_wait)) &&
                confirm_held(rdram, ctx, first_buttons)) {
                set_confirm_cue(rdram, ctx);
                QUARN_CALL(cue, func_8027BF6C);
                break;
            }
            // Counted before the sparkle test, so the first sparkle comes at 50 and not at 0. A
            // length of 600 gives twelve, the last at 600.
            frame_word(rdram, ctx, frame_count) += 1;
            if (frame_word(rdram, ctx, frame_count) % sparkle_every == 0) {
                draw_sparkle(rdram, ctx);
                QUARN_CALL(sparkle, func_802740D4);
            }
            set_arguments(ctx, one_tick);
            QUARN_CALL(tick, process_sleep);
        }
        // A sparkle lasts 3 + 9 * 3 = 30 ticks, so one started shortly before the end may still be
        // playing. They all carry sparkle_id, so one call by that id covers them.
        set_arguments(ctx, sparkle_id, every_bit);
        QUARN_CALL(sparkles_gone, func_80275058);
        set_fade_arguments(ctx, 0.0f, gallery_fade_ticks);
        func_8027BAB8(rdram, ctx);
        // Lets the fade run before the pictures are released. At 60 ticks a second gallery A's
        // third of a second is also 20 ticks.
        set_arguments(ctx, frame_word(rdram, ctx, frame_gallery) == gallery_a ? ticks_per_second(rdram) / 3
                                                                              : gallery_fade_ticks);
        QUARN_CALL(fade_out, process_sleep);
        set_arguments(ctx, gallery_owner, every_bit);
        QUARN_CALL(release_pictures, func_80276478);
        set_arguments(ctx, page_text_owner, every_bit);
        QUARN_CALL(captions_gone, func_8027A010);
        set_arguments(ctx, 0, every_bit);
        QUARN_CALL(pictures_gone, func_80278088);
        QUARN_CALL(backgrounds_gone, func_8027B84C);
        close_frame(ctx, frame_size);
    }
}

// Gallery A: a0 the ticks before a button counts, a1 its length.
void ovl_b_func_802F07BC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F07BC, 0x802F07BC) {
        // Only a2 is set; a0 and a1 pass through to attract_gallery as the caller left them.
        ctx->r6 = gallery_a;
        QUARN_CALL(gallery, attract_gallery);
    }
}

// Gallery B: a0 and a1 as A's.
void ovl_b_func_802F0D9C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F0D9C, 0x802F0D9C) {
        ctx->r6 = gallery_b;
        QUARN_CALL(gallery, attract_gallery);
    }
}

// The interlude row; its arguments are not read.
void ovl_b_func_802F0CEC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F0CEC, 0x802F0CEC) {
        // Done on every call, including those that return early below.
        call_with(rdram, ctx, func_802741B0, display_off);
        word(rdram, pass_count) += 1;
        // The button is only looked at while the count is below five. This return must stay ahead
        // of open_frame, as it closes no frame.
        if (as_signed(word(rdram, pass_count)) < static_cast<int32_t>(runs_on_pass) &&
            !confirm_held(rdram, ctx, run_now_button))
            return;
        open_frame(ctx, outgoing_area);
        // The arguments are set afresh before each page, as each call may change the registers. At
        // 60 ticks a second a gallery gets a wait of 60 and a length of 600, the text table 180
        // and 1080.
        set_arguments(ctx, ticks_per_second(rdram), gallery_seconds * ticks_per_second(rdram));
        QUARN_CALL(gallery_a, ovl_b_func_802F07BC);
        set_arguments(ctx, ticks_per_second(rdram), gallery_seconds * ticks_per_second(rdram));
        QUARN_CALL(gallery_b, ovl_b_func_802F0D9C);
        set_arguments(ctx, table_wait_seconds * ticks_per_second(rdram), table_seconds * ticks_per_second(rdram));
        QUARN_CALL(text_table, ovl_b_func_802F4AB0);
        // A run started by the button also clears the count, so the next run without it is again
        // five calls away.
        word(rdram, pass_count) = 0;
        close_frame(ctx, outgoing_area);
    }
}
}
