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
inline constexpr uint32_t display_off = 0;
inline constexpr uint32_t display_on = 1;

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
inline uint32_t ticks_per_second(uint8_t* rdram) { return word(rdram, boot::retrace_rate); }

// The fade's target level over `ticks` (f12 the level, a1 the ticks, no
// routine when it completes).
inline void set_fade_arguments(dideve_context* ctx, float level, uint32_t ticks) {
    set_arguments(ctx, 0, ticks, 0);
    ctx->f12.fl = level;
}

inline bool confirm_held(uint8_t* rdram, dideve_context* ctx, uint32_t mask) {
    return (call_with(rdram, ctx, func_80276ED8) & mask) != 0;
}

} // namespace ovl_b
