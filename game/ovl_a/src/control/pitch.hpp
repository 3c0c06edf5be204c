// A pitch of the ball to a team-mate, by the holder's lateral or the
// passer's short throw back: it goes to the side where the team-mate will
// be, seventy ticks on.
#pragma once

#include "control_rules.hpp"

#include <ovl_a/control_names.hpp>

namespace ovl_a {

inline constexpr float lead_ticks = 70.0f;

// Where the team-mate will be along `axis` (pos_x or pos_z).
inline float lead_point(uint8_t* rdram, uint32_t mate, uint32_t axis) {
    return real(rdram, mate, axis) + lead_ticks * real(rdram, mate, axis + player::vel_x);
}

inline uint32_t pitch_script(uint8_t* rdram, uint32_t holder, uint32_t target) {
    const bool below = lead_point(rdram, player_at(target), player::pos_z) < real(rdram, holder, player::pos_z);
    return (word(rdram, offense_team) == 0) == below ? pitch_left_script : pitch_right_script;
}

} // namespace ovl_a
