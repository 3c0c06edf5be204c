// What the flow's screens share beyond the menus' helpers: the centre pan of
// their cues, the ticks of one second and the place of a button hint's
// picture.
#pragma once

#include "../menus/menu_code.hpp"

#include <main_segment/flow_screens.hpp>

namespace main_segment {

// The pan of a cue from the middle.
inline constexpr uint32_t centre_pan = 0x7F;

// The ticks of one second.
inline uint32_t one_second(uint8_t* rdram) { return word(rdram, boot::tick_rate); }

// A button hint's picture `gap` clear of its printed text, after it or
// before it, by the text's sprite (where its justification put it) and the
// picture's width. A text or picture that could not be made leaves the
// other where it was put.
inline void place_beside_text(uint8_t* rdram, dideve_context* ctx, uint32_t picture, uint32_t text_handle, bool after,
                              float gap) {
    const uint32_t text = text_handle == 0 ? 0 : call_with(rdram, ctx, func_8027A960, text_handle);
    if (picture == 0 || text == 0)
        return;
    const float text_x = read_float(rdram, text + sprite::x);
    write_float(rdram, picture + sprite::x,
                after ? text_x + static_cast<float>(signed_half(rdram, text + sprite::image_width)) + gap
                      : text_x - static_cast<float>(signed_half(rdram, picture + sprite::image_width)) - gap);
}

} // namespace main_segment
