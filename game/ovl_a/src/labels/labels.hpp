// The players' number-and-name labels: a text of the text printer over a
// player, its draw record and glyph box, and where on the screen it goes.
#pragma once

#include "../control/control_rules.hpp"

#include <ovl_a/label_names.hpp>

namespace ovl_a {

namespace label {
// The draw record of a text (func_8027A960).
inline constexpr uint32_t node = 0x10;
inline constexpr uint32_t drawn_x = 0x24;
inline constexpr uint32_t drawn_y = 0x28;
inline constexpr uint32_t wanted_x = 0x30;
inline constexpr uint32_t wanted_y = 0x34;
inline constexpr uint32_t glyph_box = 0x90;
inline constexpr uint32_t node_flags = 0xC;
inline constexpr uint32_t hidden = 0x2;
// The glyph box.
inline constexpr uint32_t width = 0x10;
inline constexpr uint32_t height = 0x12;
} // namespace label

// The roster entry's shirt number (binary-coded decimal) and name.
inline constexpr uint32_t roster_number = 0x0C;
inline constexpr uint32_t roster_name = 0x1C;

inline constexpr uint32_t label_owner = 0x708;

// The label's draw record.
inline uint32_t label_record(uint8_t* rdram, dideve_context* ctx, uint32_t text) {
    return call_with(rdram, ctx, func_8027A960, text);
}

inline uint32_t roster_of(uint8_t* rdram, uint32_t record) { return word(rdram, record + player::body_entry); }
inline uint32_t shirt_number(uint8_t* rdram, uint32_t record) {
    return word(rdram, roster_of(rdram, record) + roster_number);
}
// A player bound to no roster entry yet has no name to show.
inline bool has_name(uint8_t* rdram, uint32_t record) {
    const uint32_t roster = roster_of(rdram, record);
    return roster != 0 && byte(rdram, roster + roster_name) != 0;
}
inline bool two_digits(uint32_t number) { return number >= 0x10; }

// Sets up and prints a player's label in the label font; v0 its text.
void set_label_print(uint8_t* rdram, dideve_context* ctx, uint32_t record);

// Whether the player or the camera moves fast enough for the label to
// follow: any velocity component or the camera's distance speed beyond
// the thresholds (doubles of the overlay's data).
bool label_moves(uint8_t* rdram, uint32_t record, uint32_t speed_threshold, uint32_t camera_threshold);

// The label's wanted place from the player's ground point on the screen,
// `offset` above it, and the drawn place brought to it.
void place_label(uint8_t* rdram, uint32_t draw, uint32_t record, float offset, bool reposition);

} // namespace ovl_a
