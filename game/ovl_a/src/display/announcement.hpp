// What the big announcements share: their pictures of class 0x800, the
// flash of a picture, the zoom by which a picture grows past its size and
// settles, and the puff burst over it. Steps are scaled by the ticks of the
// frame, so that the zoom takes as long at any frame rate.
#pragma once

#include "../ovl_a_code.hpp"

#include <ovl_a/result_names.hpp>

namespace ovl_a::announcement {

inline constexpr uint32_t made_class = 0x520B;
inline constexpr float centre_x = 256.0f;
inline constexpr float zoom_y = 262.0f;
inline constexpr float front = 91.0f;
inline constexpr float small_scale = 0.2f;
inline constexpr float grown_scale = 1.8f;
inline constexpr float settled_scale = 1.2f;
inline constexpr float zoom_step = 0.06f;
inline constexpr uint32_t flashes = 4;
inline constexpr uint32_t flash_ticks = 4;

// The announcement's picture, or 0 when the heap had no room for it.
inline void classify(uint8_t* rdram, uint32_t sprite) {
    if (sprite != 0)
        word(rdram, sprite + main_segment::sprite::tag) = result_box_class;
}

inline float scale_x(uint8_t* rdram, uint32_t sprite) {
    return read_float(rdram, sprite + main_segment::sprite::scale_x);
}

inline void set_scale(uint8_t* rdram, uint32_t sprite, float value) {
    if (sprite == 0)
        return;
    write_float(rdram, sprite + main_segment::sprite::scale_x, value);
    write_float(rdram, sprite + main_segment::sprite::scale_y, value);
}

// Both scales changed by `step` times the frame's ticks.
inline void scale_by(uint8_t* rdram, uint32_t sprite, float step) {
    if (sprite == 0)
        return;
    const float change = step * static_cast<float>(as_signed(word(rdram, frame_step)));
    write_float(rdram, sprite + main_segment::sprite::scale_x, scale_x(rdram, sprite) + change);
    write_float(rdram, sprite + main_segment::sprite::scale_y,
                read_float(rdram, sprite + main_segment::sprite::scale_y) + change);
}

// The zoom's two phases test the first picture; a picture that was never
// made stands for one that has finished.
inline bool growing(uint8_t* rdram, uint32_t sprite) { return sprite != 0 && scale_x(rdram, sprite) < grown_scale; }
inline bool settling(uint8_t* rdram, uint32_t sprite) { return sprite != 0 && scale_x(rdram, sprite) > settled_scale; }

inline void set_picture(uint8_t* rdram, dideve_context* ctx, uint32_t image, float x, float y, float depth) {
    main_segment::set_sprite_arguments(rdram, ctx, image, x, y, depth, made_class);
}

// The flash process of a picture: four flashes of four ticks.
inline void set_flash(uint8_t* rdram, dideve_context* ctx, uint32_t sprite) {
    set_process_arguments(rdram, ctx, result_name::box_flash, big_message_id, box_flash_entry,
                          {sprite, flashes, flash_ticks, 0});
}

// The puff burst over the pictures, side by side: their widths at their
// scales, from the first one's left edge and top, as tall as it is.
inline void set_burst(uint8_t* rdram, dideve_context* ctx, uint32_t first, uint32_t second, int32_t raise = 0) {
    namespace sprite = main_segment::sprite;
    const auto scaled = [&](uint32_t picture, uint32_t size, uint32_t scale) {
        return static_cast<float>(signed_half(rdram, picture + size)) * read_float(rdram, picture + scale);
    };
    float width = scaled(first, sprite::image_width, sprite::scale_x);
    if (second != 0)
        width += scaled(second, sprite::image_width, sprite::scale_x);
    const float left =
        read_float(rdram, first + sprite::x) - static_cast<float>(signed_half(rdram, first + sprite::anchor_x));
    const float top =
        read_float(rdram, first + sprite::y) + static_cast<float>(signed_half(rdram, first + sprite::anchor_y));
    set_arguments(ctx, static_cast<uint32_t>(truncate_to_word(width)), static_cast<uint32_t>(truncate_to_word(left)),
                  static_cast<uint32_t>(truncate_to_word(top) + raise),
                  static_cast<uint32_t>(truncate_to_word(scaled(first, sprite::image_height, sprite::scale_y))));
}

} // namespace ovl_a::announcement
