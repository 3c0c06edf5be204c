// What the switches of a human's player share: which team-mates may take
// the control, the point a search aims at, and the hand-over itself.
#pragma once

#include "../control/control_rules.hpp"

#include <ovl_a/contact_names.hpp>
#include <ovl_a/control_names.hpp>
#include <ovl_a/switch_functions.hpp>

#include <cmath>

namespace ovl_a::switching {

inline constexpr uint32_t busy = 0x2;
inline constexpr uint32_t newly_controlled = 0x20;
// Engagement moves run from 0x5A up to a bound each search gives.
inline constexpr uint32_t first_engaged_move = 0x5A;
inline constexpr uint32_t engaged_bound = 0x64;
inline constexpr uint32_t receiver_engaged_bound = 0x65;
inline constexpr float far_away = 100000.0f;

inline bool engaged(uint8_t* rdram, uint32_t record, uint32_t bound) {
    const uint32_t move = field(rdram, record, player::anim_move);
    return move >= first_engaged_move && move <= bound;
}

// A team-mate may take the control when it is engaged or not busy, and
// the computer drives it (or it is the player himself).
inline bool free_for(uint8_t* rdram, uint32_t self, uint32_t candidate, uint32_t bound) {
    const bool ready = engaged(rdram, candidate, bound) || !has(rdram, candidate, player::anim_flags, busy);
    return ready && (field(rdram, candidate, player::controller) == cpu_controller || candidate == self);
}

inline float planar_distance(uint8_t* rdram, uint32_t record, float x, float z) {
    const float dx = real(rdram, record, player::pos_x) - x;
    const float dz = real(rdram, record, player::pos_z) - z;
    return std::sqrt(dx * dx + dz * dz);
}

// The port's pad drives `to` from now on.
inline void hand_control(uint8_t* rdram, dideve_context* ctx, uint32_t port, uint32_t to) {
    word(rdram, controlled_player + 4 * port) = to;
    call_with(rdram, ctx, ovl_a_func_803266E4);
    field(rdram, player_at(to), player::ctl_flags) |= newly_controlled;
}

} // namespace ovl_a::switching
