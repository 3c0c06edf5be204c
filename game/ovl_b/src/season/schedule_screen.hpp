// What the schedule screen and its two tabs share: the overlay's name
// format, the tabs' text owner and the season's last week.
#pragma once

#include "season_menu.hpp"

#include <ovl_b/season_names.hpp>

namespace ovl_b::season_schedule {

inline constexpr uint32_t tab_owner = 0x692;
inline constexpr uint32_t advanced_last_week = 21;

inline bool advanced() { return quarn_adv != 0; }
inline bool wide_league() { return quarn_adv != 0 || quarn_s32 != 0; }
inline uint32_t last_week() { return advanced() ? advanced_last_week : final_week; }

} // namespace ovl_b::season_schedule
