// Words of the game's RAM that the crew hooks read, by console address.
#pragma once

#include <cstdint>

namespace quarn::crew::ram {

// Bits 0-1 are set when the left side has a human player, bits 2-3 for the
// right side.
inline constexpr uint32_t humans = 0x802EA418;
// The game's phase; 7 wants no crew handling at all.
inline constexpr uint32_t phase = 0x802EA420;
// The team-select slot each side chose, negative when none.
inline constexpr uint32_t chosen_slot[2] = {0x802EA434, 0x802EA438};

inline bool side_is_human(uint32_t humans_word, int side) { return ((humans_word >> (2 * side)) & 3u) != 0; }

} // namespace quarn::crew::ram
