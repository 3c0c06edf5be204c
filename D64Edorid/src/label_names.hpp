// The names of the labels and functions the translation walk makes up:
// "L_" and the eight upper-case hex digits of an instruction's address,
// "skip_N" after a likely branch's delay slot, "after_N" after a call's, and
// "static_S_XXXXXXXX" for code of section S that becomes a function of its
// own. Formatted by hand: the walk names several labels per instruction.
#pragma once

#include <cstdint>
#include <string>

namespace D64Edorid {

// `prefix` followed by the eight upper-case hex digits of `value`, made in
// place (short enough to need no allocation).
inline std::string hex8_after(const char (&prefix)[3], uint32_t value) {
    constexpr char digits[] = "0123456789ABCDEF";
    char text[10] = {prefix[0], prefix[1]};
    for (int i = 0; i < 8; i++) {
        text[2 + i] = digits[(value >> (28 - 4 * i)) & 0xF];
    }
    return std::string(text, sizeof(text));
}

inline std::string label_name(uint32_t vram) { return hex8_after("L_", vram); }
inline std::string hex_address(uint32_t value) { return hex8_after("0x", value); }

inline std::string skip_label_name(int index) { return "skip_" + std::to_string(index); }
inline std::string after_label_name(int index) { return "after_" + std::to_string(index); }

inline std::string static_function_name(uint16_t section_index, uint32_t vram) {
    return "static_" + std::to_string(section_index) + "_" + hex8_after("0x", vram).substr(2);
}

} // namespace D64Edorid
