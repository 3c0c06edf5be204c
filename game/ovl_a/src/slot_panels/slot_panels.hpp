// What the slot panels and their pause share: the panel processes' name,
// id and entry, the slots' colours and their heading.
#pragma once

#include "../ovl_a_code.hpp"

#include <ovl_a/slot_panel_names.hpp>

namespace ovl_a {

inline constexpr uint32_t slot_panel_id = 0xF9A;
inline constexpr uint32_t every_id = 0xFFFFFFFF;

} // namespace ovl_a
