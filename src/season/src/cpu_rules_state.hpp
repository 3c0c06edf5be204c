// The match state the CPU rules read in console memory, and their option
// reader.
#pragma once

#include <cstdint>

namespace quarn::cpu_rules {

inline constexpr uint32_t human_bits = 0x802EA418;
inline constexpr uint32_t quarter = 0x802EA424;
// Minutes in bits 16-23, seconds in bits 8-15.
inline constexpr uint32_t clock = 0x802EA428;
// Seven words per team: four quarters and three overtimes.
inline constexpr uint32_t points[2] = {0x802EA43C, 0x802EA458};
inline constexpr uint32_t possession = 0x802EA47C;
// 0-100 from the offence's own goal line.
inline constexpr uint32_t scrimmage = 0x802EA48C;
inline constexpr uint32_t down = 0x802EA498;
inline constexpr uint32_t first_down_line = 0x802EA49C;
inline constexpr uint32_t play_kind = 0x802EA508;
inline constexpr uint32_t extra_point_try = 4;
// Zero with one controller bit per team, otherwise two.
inline constexpr uint32_t player_layout = 0x80283BE8;
inline constexpr uint32_t random_state = 0x8005BAF0;
inline constexpr uint32_t skill_level = 0x80282EB0;
inline constexpr uint32_t top_skill = 15;

bool option_on(const char* key);

} // namespace quarn::cpu_rules
