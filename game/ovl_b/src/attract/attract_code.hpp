// What the front end's entry, its attract and start-up pages, the ending
// scroll and the player records screen share: the overlay's helpers and
// names, the product's hooks, and the fades and waits every page makes.
#pragma once

#include "../selection/selection_code.hpp"

#include <ovl_b/attract_hooks.hpp>
#include <ovl_b/attract_names.hpp>

namespace ovl_b {

// Screen-wide values of the attract pages: the place of a full-screen
// picture, the mask of a confirm button on any port, the fade length and the
// owners of their pictures and texts.
inline constexpr float full_screen_x = 0.0f;
inline constexpr float full_screen_y = 384.0f;
inline constexpr uint32_t any_confirm = 0xF0F0F0F0;
inline constexpr uint32_t fade_ticks = 30;
inline constexpr uint32_t attract_picture_owner = 0x4E3F;
inline constexpr uint32_t page_text_owner = 5;
// The format of the pages' titles and captions: layout code, colour, text.
inline constexpr uint32_t display_off = 0;
inline constexpr uint32_t display_on = 1;

// The decoration pictures of the gallery and text-table pages, with their
// owner.
inline constexpr uint32_t gallery_owner = 0x4E3B;
struct DecorationPicture {
    uint32_t image;
    float x, y, z;
};
inline constexpr DecorationPicture decoration_pictures[] = {
    {0x0A0003CA, 0.0f, 384.0f, 12.0f}, {0x0A0000A6, 0.0f, 384.0f, 11.0f}, {0x0A0003C7, 110.0f, 330.0f, 8.5f}};
inline constexpr uint32_t decoration_count = 3;

// The confirm cue of the front end's bank: cue 12, played as an effect.
inline constexpr uint32_t confirm_cue = 12;
inline constexpr uint32_t confirm_volume = 0x87;
inline constexpr uint32_t effect_priority = 1;
inline void set_confirm_cue(uint8_t* rdram, dideve_context* ctx) {
    main_segment::set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, confirm_cue, confirm_volume, centre_pan,
                                    effect_priority);
}

// The screen transition's kinds: none running, and closed.
inline constexpr uint32_t transition_none = 0;
inline constexpr uint32_t transition_closed = 2;

// The game's ticks a second, as the dispatcher counts them.
inline uint32_t ticks_per_second(uint8_t* rdram) { return word(rdram, boot::tick_rate); }

// The fade's target level over `ticks` (f12 the level, a1 the ticks, no
// routine when it completes).
inline void set_fade_arguments(dideve_context* ctx, float level, uint32_t ticks) {
    set_arguments(ctx, 0, ticks, 0);
    ctx->f12.fl = level;
}

inline bool confirm_held(uint8_t* rdram, dideve_context* ctx, uint32_t mask) {
    return (call_with(rdram, ctx, func_80276ED8) & mask) != 0;
}

// Pages of texts shown one at a time: the handles lie page after page from
// `handles`, `per_page` words a page (0 where a line has no text).
inline void show_only_page(uint8_t* rdram, dideve_context* ctx, uint32_t handles, uint32_t per_page, uint32_t pages,
                           uint32_t shown) {
    for (uint32_t page = 0; page < pages; ++page)
        for (uint32_t k = 0; k < per_page; ++k) {
            const uint32_t text = word(rdram, handles + 4 * (per_page * page + k));
            if (text != 0)
                call_with(rdram, ctx, page == shown ? func_8027A918 : func_8027A840, text);
        }
}

// A text page's tick: the counter goes on by one, or jumps to `skipped`
// when the product skips the intros; the page is over past `length`, or
// past `wait` with a button of `mask` held.
inline bool text_page_over(uint8_t* rdram, dideve_context* ctx, uint32_t& counter, uint32_t skipped, uint32_t wait,
                           uint32_t length, uint32_t mask) {
    counter = quarn_skip_intros() != 0 ? skipped : counter + 1;
    if (as_signed(counter) > as_signed(length))
        return true;
    return as_signed(counter) > as_signed(wait) && confirm_held(rdram, ctx, mask);
}

} // namespace ovl_b

extern "C" {
// The picture pages' fades: in, from black at once to the full level over
// a0 ticks after two ticks of black; out, to black over a0 ticks and a0
// ticks of waiting.
void attract_fade_in(uint8_t* rdram, dideve_context* ctx);
void attract_fade_out(uint8_t* rdram, dideve_context* ctx);
}
