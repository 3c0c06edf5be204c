// The words of the teams' skill levels for the coming play.
#pragma once

#include <cstdint>

namespace ovl_a {

// The teams' skill levels for the coming play, 0 to 11.
inline constexpr uint32_t human_play_history = 0x80364D48; // five words, newest first
inline constexpr uint32_t offense_boost_code = 0x80282ED4;
inline constexpr uint32_t defense_boost_code = 0x80282ED8;
inline constexpr uint32_t boost_code = 0x80282EDC;
inline constexpr uint32_t assist_counter = 0x80367D84;
inline constexpr uint32_t level_limits = 0x80283E48; // [margin, computer floor, human cap] by level 3-11

} // namespace ovl_a
