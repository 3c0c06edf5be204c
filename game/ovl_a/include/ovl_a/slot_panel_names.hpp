// The words of the controller slots' panels: while the match holds still,
// for a side with two humans, and their pause.
#pragma once

#include <cstdint>

namespace ovl_a {

// When the side with the ball has two humans.
inline constexpr uint32_t panel_xs = 0x80334518; // f32 a slot
inline constexpr uint32_t second_panel_box = 0x8033A30C;
inline constexpr uint32_t words_format = 0x80338070;
inline constexpr uint32_t blinker_a_name = 0x8033807C;
inline constexpr uint32_t blinker_b_name = 0x80338084;

// One controller slot's panel while the match holds still.
inline constexpr uint32_t panel_places = 0x803347FC; // f32 x, y a slot
inline constexpr uint32_t slot_panel_box = 0x8033A308;
inline constexpr uint32_t slot_panel_blink_entry = 0x8030E01C;

// What the slot panels and their pause share.
inline constexpr uint32_t slot_panel_name = 0x80337E5C;
inline constexpr uint32_t slot_panel_entry = 0x8030D184;
// Each slot's text colour, and the heading that numbers a slot (with the
// format size and the slot's number).
inline constexpr uint32_t slot_colours = 0x8033481C;
inline constexpr uint32_t slot_heading = 0x80337E64;

} // namespace ovl_a
