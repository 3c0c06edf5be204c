// The names of the labels and functions the translation walk makes up:
// "L_" and the eight upper-case hex digits of an instruction's address,
// "skip_N" after a likely branch's delay slot, "after_N" after a call's, and
// "static_S_XXXXXXXX" for code of section S that becomes a function of its
// own. Formatted by hand: the walk names several labels per instruction.
#pragma once

#include <cstdint>
#include <string>

namespace D64Edorid {

inline void append_hex8(std::string& text, uint32_t value) {
    constexpr char digits[] = "0123456789ABCDEF";
    for (int shift = 28; shift >= 0; shift -= 4) {
        text.push_back(digits[(value >> shift) & 0xF]);
    }
}

inline std::string label_name(uint32_t vram) {
    std::string name = "L_";
    append_hex8(name, vram);
    return name;
}

inline std::string hex_address(uint32_t value) {
    std::string text = "0x";
    append_hex8(text, value);
    return text;
}

inline std::string skip_label_name(int index) { return "skip_" + std::to_string(index); }
inline std::string after_label_name(int index) { return "after_" + std::to_string(index); }

inline std::string static_function_name(uint16_t section_index, uint32_t vram) {
    std::string name = "static_" + std::to_string(section_index) + "_";
    append_hex8(name, vram);
    return name;
}

} // namespace D64Edorid
