// A play's name line as the screens print it: a line that lost its end
// byte (a damaged play) is cut at its eighth character instead of running
// on into the next field.
#pragma once

#include <ovl_b/play_editor_names.hpp>

#include "../ovl_b_code.hpp"

#include <cstdint>

namespace ovl_b {

inline constexpr uint32_t name_characters = play_record::name_line_size - 1;

// Copies the line at `from` into `to`, ended, padded with zeros to `size`
// bytes (more than eight).
inline void copy_name_line(uint8_t* rdram, uint32_t from, uint32_t to, uint32_t size) {
    uint32_t length = 0;
    while (length < name_characters && game_code::byte(rdram, from + length) != 0)
        ++length;
    game_code::copy_bytes(rdram, to, from, length);
    game_code::clear_bytes(rdram, to + length, size - length);
}

} // namespace ovl_b
