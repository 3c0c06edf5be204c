// The words of the match's screens: the instructions, the odds of a place
// kick, the break between two periods and the messages.
#pragma once

#include <cstdint>

namespace ovl_a {

// The instructions screen.
inline constexpr uint32_t instructions_box = 0x8033A310;
inline constexpr uint32_t page_blinker_process = 0x8033482C;
inline constexpr uint32_t closing_delay = 0x80338430; // f64, in units of the tick rate
// The tens digit of the first page's distance to a first down.
inline constexpr uint32_t first_down_distance_tens = 0x8033809C;

// The odds of a place kick.
inline constexpr uint32_t odds_format = 0x80338CA0;

// Between two periods.
// The pictures and the y of each one's first line.
inline constexpr uint32_t picture_ids = 0x803369DC;
// The messages: each a list of pairs (a text's address, the f32 advance to
// the next line) that ends with the first pair whose advance is 0.
inline constexpr uint32_t message_table = 0x80336968;
inline constexpr uint32_t first_format = 0x80339C54;
inline constexpr uint32_t line_format = 0x80339C64;
inline constexpr uint32_t period_break_blinker_name = 0x80339C5C;
inline constexpr uint32_t blinker_entry = 0x803078B4;

} // namespace ovl_a
