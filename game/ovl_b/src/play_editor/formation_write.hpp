// A formation written into the edited play: each figure's start, role,
// flags and code, the lead figure and the count of leads, for the side's
// table of formations.
#pragma once

#include <cstdint>

#include <ovl_b/play_editor_names.hpp>

namespace ovl_b {

inline constexpr uint32_t offense_formation_count = 7;
inline constexpr uint32_t defense_formation_count = 6;
inline constexpr uint32_t goal_line_formation = 7;
inline constexpr uint32_t short_yardage_formation = 8;

// Every figure without a role, flags or path, and no lead figure.
void clear_formation(uint8_t* rdram);
// Formation `formation` of `side` (1 defense, else offense) written over
// the figures' starts; the play is marked changed.
void write_formation(uint8_t* rdram, uint32_t side, uint32_t formation);
// Whether a figure of the edited play has a path drawn.
bool any_path_drawn(uint8_t* rdram);

} // namespace ovl_b
