// The words the announcer's commentary during a play reads and keeps: the
// players' name calls, each side's speech bank, and what the commentary
// has said since the overlay was loaded.
#pragma once

#include <cstdint>

namespace ovl_a {

// Per side 960 bytes of 60-byte player entries; a player's entry holds his
// name call (a cue of his side's speech bank, 0 for none) at +0x18.
inline constexpr uint32_t player_call_table = 0x802E2190;
inline constexpr uint32_t player_call_side_size = 960;
inline constexpr uint32_t player_call_entry_size = 60;
inline constexpr uint32_t player_call_cue = 0x18;

// Per side the address of its team speech bank's name.
inline constexpr uint32_t team_speech_bank = 0x80333E34;

// The opponent 30, 20, 10 and 5 yard lines called (1), the delayed hit
// call started, and the hit call to make next; overlay data, so a load
// starts them afresh, and the end of each play clears the first two.
inline constexpr uint32_t field_zone_called = 0x80333E20;
inline constexpr uint32_t hit_call_done = 0x80333E14;
inline constexpr uint32_t hit_call_index = 0x80333E18;

} // namespace ovl_a
