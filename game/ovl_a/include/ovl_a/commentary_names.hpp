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

// The announcer at the end of a period.
inline constexpr uint32_t call_name = 0x803379E0;
inline constexpr uint32_t call_entry = 0x80304448;

// The announcer before a snap.
// The line of scrimmage when the yard-line calls were last reached; overlay
// data, so each load starts it from the image.
inline constexpr uint32_t last_called_scrimmage = 0x80333E30;
inline constexpr uint32_t goal_to_go_calls = 0x803379CC;
inline constexpr uint32_t down_calls = 0x80333E94;
inline constexpr uint32_t leading_calls = 0x80334090;
inline constexpr uint32_t trailing_calls = 0x80334104;

// Calls that depend on the game's state.
inline constexpr uint32_t pre_play_calls = 0x803342E0;

// How long the announcer waits after he has said a team's name.
// The two tables of call lengths (f32 a team number).
inline constexpr uint32_t name_call_lengths = 0x803343CC;
inline constexpr uint32_t short_name_call_lengths = 0x80334350;

// Calls a moment after a contact.
inline constexpr uint32_t hit_call_name = 0x80337A10;
inline constexpr uint32_t hit_calls = 0x803341A4;
inline constexpr uint32_t missed_catch_name = 0x80337A04;
inline constexpr uint32_t holder_tackle_name = 0x80337A44;
inline constexpr uint32_t tackle_name = 0x80337A4C;

// A player securing the ball and his run.
inline constexpr uint32_t runner_name = 0x80337A18;

} // namespace ovl_a
