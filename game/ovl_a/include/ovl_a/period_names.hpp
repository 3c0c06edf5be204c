// The words the periods, the game clock and the match's end keep and read:
// the names of the sound banks each period plays from, the clock's early
// second, the processes a period starts and what the match's end keeps.
#pragma once

#include <ovl_a/names.hpp>

#include <main_segment/names.hpp>

#include <cstdint>

namespace ovl_a {

// The buffer that holds the name of the closing period's sound bank.
inline constexpr uint32_t period_sound_bank = 0x802EF6AC;

// Tables of bank names in the main segment's data, a name address a
// period: the one a period's close loads, and the music of each period
// (periods 5 and 6 play the fifth).
inline constexpr uint32_t closing_bank_names = 0x80283C34;
using main_segment::period_music_names;
inline constexpr uint32_t period_music_count = 5;

// Overlay data: the ticks of a clock second early in a play, the name of
// the match's front-end bank, and the names of the processes a period
// starts.
inline constexpr uint32_t early_second_ticks = 0x80333E08;
inline constexpr uint32_t front_end_bank_name = 0x803378CC;
inline constexpr uint32_t period_end_display_name = 0x803378C4;
inline constexpr uint32_t scoreboard_process_name = 0x803377F0;
inline constexpr uint32_t game_clock_process_name = 0x803377E8;

// Where the match's end keeps the main segment's start entry word.
inline constexpr uint32_t kept_start_entry = 0x80333C90;

// Process ids and entries.
inline constexpr uint32_t period_end_display_id = 0xF9C;
inline constexpr uint32_t period_end_display_entry = 0x8030C91C;
inline constexpr uint32_t scoreboard_process_id = 0x700;
inline constexpr uint32_t scoreboard_entry = 0x8030AE40;
inline constexpr uint32_t game_clock_process_id = 0xF00;
inline constexpr uint32_t game_clock_entry = 0x80303644;

} // namespace ovl_a
