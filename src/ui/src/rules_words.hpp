// The console words the house rules read and write, at the game's own
// addresses.
#pragma once

#include <cstdint>

namespace quarn::rules::words {

inline constexpr uint32_t game_mode = 0x8028B998;
inline constexpr uint32_t season_mode = 2;
inline constexpr uint32_t field_grass = 0x80282F60;
inline constexpr uint32_t field_turf = 0x80282F64;
inline constexpr uint32_t weather_clear = 0x80282F30;
inline constexpr uint32_t home_team_index = 0x802EA438;
// The home team's abbreviation as shown, for a team outside the table.
inline constexpr uint32_t home_team_text = 0x802E94BC;
inline constexpr uint32_t team_count = 60;
inline constexpr uint32_t game_phase = 0x802EA420;
inline constexpr uint32_t phase_match = 2;
inline constexpr uint32_t no_first_downs_code = 0x80282EF0;
inline constexpr uint32_t next_snap = 0x802EA508;
inline constexpr uint32_t snap_scrimmage = 0;
inline constexpr uint32_t snap_try = 4;
// 1 and 15 after a kickoff that ended in a touchback.
inline constexpr uint32_t kickoff_end = 0x802EA50C;
inline constexpr uint32_t kickoff_touchback = 0x802EA514;
inline constexpr uint32_t down = 0x802EA498;
inline constexpr uint32_t ball_spot = 0x802EA48C;
inline constexpr uint32_t first_down_line = 0x802EA49C;
inline constexpr uint32_t rules_text_tens = 0x8033809C;
inline constexpr uint32_t extra_point_text = 0x80337E04;

// A code or look is switched on by this value and never written to switch
// it off.
inline constexpr uint32_t code_on = 15;

} // namespace quarn::rules::words
