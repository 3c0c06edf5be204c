// The words of the players' records and processes: a player's body and
// size, the field's leaf tests, the per-tick update and the short process
// before each scrimmage play.
#pragma once

#include <cstdint>

namespace ovl_a {

// A player's body and size.
inline constexpr uint32_t team_looks = 0x80368588;
inline constexpr uint32_t small_scale_option = 0x80282E84;

// The field's leaf tests on a record that starts with a position (a player or the ball).
inline constexpr uint32_t in_bounds_z = 0x80337570;
inline constexpr uint32_t in_bounds_x = 0x80337578;
inline constexpr uint32_t end_zone_z = 0x80337580;
inline constexpr uint32_t end_zone_x = 0x80337588;
inline constexpr uint32_t end_zone_goal = 0x80337590;
inline constexpr uint32_t scoring_z = 0x80337598;
inline constexpr uint32_t to_gain_z = 0x803375A0;
inline constexpr uint32_t to_gain_x = 0x803375A8;
inline constexpr uint32_t side_z = 0x803375B0;
inline constexpr uint32_t side_x = 0x803375B8;
inline constexpr uint32_t side_end_x = 0x803375C0;

// The per-tick update of every player.
inline constexpr uint32_t mode_routines = 0x80333970;

inline constexpr uint32_t friction_factors = 0x803374B0;

// The players' process.
inline constexpr uint32_t formation_slot_init = 0x803376F8;
inline constexpr uint32_t first_animation = 0x8026CF72;

// The short process the play loop starts before each scrimmage play.
inline constexpr uint32_t presnap_cues = 0x803339AC;
inline constexpr uint32_t defence_snap_script = 0x8026E107;
inline constexpr uint32_t offence_snap_script = 0x8026DFB6;

} // namespace ovl_a
