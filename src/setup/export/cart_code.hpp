// The console code an exported cartridge carries, assembled for the
// addresses it runs from: each piece's bytes in cartridge (big-endian)
// order, exactly as many as the cartridge gives it.
#pragma once

#include <cstdint>
#include <span>

namespace quarn::cart {

// The 32-team boot loader, 95 words for console 0x80024EC0; its two load
// blocks are zero.
std::span<const uint8_t> cart32_boot_code();
// The A-Z team select code: 108 words inside the 32-team table block (with
// the clash lookup), or 95 words in the boot segment for 31 teams; their
// order data are empty.
std::span<const uint8_t> cart32_team_code();
std::span<const uint8_t> order_orig_code();
// The house rules block, 0x3C0 bytes for console 0x8001D040: the rules and
// touchback routines with empty lists and venues and the game's touchback
// spot.
std::span<const uint8_t> rules_code();
// The file lookup that also finds appended entries, 35 words for console
// 0x8001C9B4: for tables of 40-byte entries ("fs") or of 32-byte ones.
std::span<const uint8_t> lookup40_code();
std::span<const uint8_t> lookup_code();
// The CPU opponent's choice at team select: 0x2A0 bytes for console
// 0x8001CBD0, 0x1A0 bytes for 0x8001D160 (inside the rules block, its state
// words first) and 0xC0 bytes for 0x800277F0.
std::span<const uint8_t> opp_code();
std::span<const uint8_t> opp_code2();
std::span<const uint8_t> opp_code3();
// The uniform picker: its step, 224 words for console 0x8001C0A0 with the
// set counts and the parameter block empty; putting a team's uniforms back,
// 57 words for 0x80019A58; its team select entry, 32 words for 0x8001F890.
std::span<const uint8_t> picker_code();
std::span<const uint8_t> picker_code2();
std::span<const uint8_t> picker_code3();

} // namespace quarn::cart
