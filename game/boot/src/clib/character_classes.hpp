// Character classes from the game's table, and the case conversions built on
// them.
#pragma once

#include "../library_code.hpp"

#include <boot/console_library_names.hpp>

namespace boot::clib {

inline bool has_class(uint8_t* rdram, uint32_t character, uint8_t character_class) {
    return (byte(rdram, character_classes + (character & 0xFF)) & character_class) != 0;
}

// The whole argument minus 32 when its low byte is a lower-case letter.
inline uint32_t to_upper(uint8_t* rdram, uint32_t character) {
    return has_class(rdram, character, class_lower) ? character - 32 : character;
}

// The whole argument plus 32 when its low byte is an upper-case letter.
inline uint32_t to_lower(uint8_t* rdram, uint32_t character) {
    return has_class(rdram, character, class_upper) ? character + 32 : character;
}

} // namespace boot::clib
