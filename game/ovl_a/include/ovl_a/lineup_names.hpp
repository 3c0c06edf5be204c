// The words of the line-up: the formations' slot tables that bind each
// player record to a roster entry, and the return team's tables.
#pragma once

#include <cstdint>

namespace ovl_a {

// Every player record bound to a roster entry of its team through the formation's slot tables.
inline constexpr uint32_t default_offence_slots = 0x80333C94;
inline constexpr uint32_t default_defence_slots = 0x80333CB0;
inline constexpr uint32_t punt_offence_slots = 0x80721CF8;
inline constexpr uint32_t place_kick_offence_slots = 0x80333DDC;
inline constexpr uint32_t kickoff_slots = 0x80333CCC;
// The return team's table: one of the tables listed at team_return_tables,
// chosen per team number by the word at team_return_choice.
inline constexpr uint32_t team_return_tables = 0x80333D3C;
inline constexpr uint32_t team_return_choice = 0x80721C80;
// The choice words of the ROM's 31 teams, in the overlay's data, which the
// 32-team game keeps at team_return_choice.
inline constexpr uint32_t rom_team_return_choice = 0x80333D48;

} // namespace ovl_a
