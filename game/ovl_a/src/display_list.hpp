// Appending a command to a display list under construction: its two words
// are written where the pointer word points, which then advances by 8.
#pragma once

#include "ovl_a_code.hpp"

namespace ovl_a {

struct Command {
    uint32_t w0;
    uint32_t w1;
};

inline void append_command(uint8_t* rdram, uint32_t pointer_word, Command command) {
    const uint32_t at = word(rdram, pointer_word);
    word(rdram, at) = command.w0;
    word(rdram, at + 4) = command.w1;
    word(rdram, pointer_word) = at + 8;
}

} // namespace ovl_a
