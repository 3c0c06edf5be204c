// Words of the game's RAM that the crew hooks read, named by the game's
// names headers.
#pragma once

#include <main_segment/names.hpp>

#include <cstdint>

namespace quarn::crew::ram {

// Bits 0-1 are set when the left side has a human player, bits 2-3 for the
// right side.
using main_segment::human_slots;
// The game's phase; 7 wants no crew handling at all.
using main_segment::game_phase;
// The team-select slot each side chose, negative when none.
inline constexpr uint32_t chosen_slot[2] = {main_segment::team_id, main_segment::team_b};

inline bool side_is_human(uint32_t humans_word, int side) { return ((humans_word >> (2 * side)) & 3u) != 0; }

} // namespace quarn::crew::ram
