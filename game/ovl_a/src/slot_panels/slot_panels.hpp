// What the slot panels and their pause share: the panel processes' name,
// id and entry, the slots' colours and their heading.
#pragma once

#include "../ovl_a_code.hpp"

namespace ovl_a {

inline constexpr uint32_t slot_panel_name = 0x80337E5C;
inline constexpr uint32_t slot_panel_id = 0xF9A;
inline constexpr uint32_t slot_panel_entry = 0x8030D184;
inline constexpr uint32_t every_id = 0xFFFFFFFF;

// Each slot's text colour, and the heading that numbers a slot (with the
// format size and the slot's number).
inline constexpr uint32_t slot_colours = 0x8033481C;
inline constexpr uint32_t slot_heading = 0x80337E64;

} // namespace ovl_a
