// The current font and the font list that text printing reads.
#pragma once

#include "main_code.hpp"

#include <boot/console_library_names.hpp>

namespace main_segment {

inline constexpr uint8_t escape_character = 0x1B;
inline constexpr uint8_t class_space = 0x01;

inline uint32_t find_font(uint8_t* rdram, uint32_t id) {
    uint32_t at = word(rdram, font_list);
    while (at != 0 && word(rdram, at + font::id) != id)
        at = word(rdram, at + font::next);
    return at;
}

// Makes a font current. An unregistered font leaves none current, and text
// printed then has no glyphs and no height.
inline void select_font(uint8_t* rdram, uint32_t record) {
    word(rdram, text_font) = record;
    if (record != 0)
        word(rdram, font_value) = word(rdram, word(rdram, record + font::descriptor) + font_descriptor::value);
}

// The current font's descriptor, 0 when no font is current.
inline uint32_t current_descriptor(uint8_t* rdram) {
    const uint32_t record = word(rdram, text_font);
    return record != 0 ? word(rdram, record + font::descriptor) : 0;
}

inline bool is_space(uint8_t* rdram, uint8_t character) {
    return (byte(rdram, boot::character_classes + character) & class_space) != 0;
}

inline bool printable(uint8_t character) { return character >= 32 && character <= 126; }

// The glyph index of a glyph code, or -1 when the font has no such glyph.
inline int32_t glyph_index(uint8_t* rdram, uint32_t descriptor, uint32_t code) {
    const int32_t index = as_signed(code - word(rdram, descriptor + font_descriptor::first_code));
    if (index < 0 || index > as_signed(word(rdram, descriptor + font_descriptor::highest_glyph)))
        return -1;
    return index;
}

} // namespace main_segment
