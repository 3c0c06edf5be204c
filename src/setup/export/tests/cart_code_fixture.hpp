// MIPS instruction words and placing them in a synthetic cartridge at the
// console address of a code segment, for the export's code tests.
#pragma once

#include "cart_image.hpp"

#include <velmor_test/game_data_rom.hpp>

#include <cstdint>
#include <vector>

namespace export_test {

enum Register : uint32_t { zero = 0, at = 1, v0 = 2, v1 = 3, s0 = 16, ra = 31 };

inline uint32_t i_type(uint32_t op, uint32_t rs, uint32_t rt, uint32_t imm) {
    return op << 26 | rs << 21 | rt << 16 | (imm & 0xFFFFu);
}
inline uint32_t lui(uint32_t rt, uint32_t imm) { return i_type(0x0F, 0, rt, imm); }
inline uint32_t lw(uint32_t rt, uint32_t offset, uint32_t base) { return i_type(0x23, base, rt, offset); }
inline uint32_t lh(uint32_t rt, uint32_t offset, uint32_t base) { return i_type(0x21, base, rt, offset); }
inline uint32_t lwc1(uint32_t ft, uint32_t offset, uint32_t base) { return i_type(0x31, base, ft, offset); }
inline uint32_t addiu(uint32_t rt, uint32_t rs, uint32_t imm) { return i_type(0x09, rs, rt, imm); }
inline uint32_t ori(uint32_t rt, uint32_t rs, uint32_t imm) { return i_type(0x0D, rs, rt, imm); }
inline constexpr uint32_t jr_ra = 0x03E00008;
inline constexpr uint32_t nop = 0;

// Segment 0 main, 1 the match overlay, 2 the front end.
inline void put_code(std::vector<uint8_t>& rom, std::size_t segment, uint32_t console, std::vector<uint32_t> words) {
    const quarn::cart::CodeSegment& code = quarn::cart::code_segments[segment];
    for (std::size_t i = 0; i < words.size(); ++i)
        velmor_test::game_data::put32(rom, code.rom + (console - code.console) + 4 * i, words[i]);
}

} // namespace export_test
