// A change of possession booked for the team that took the ball: an
// interception or a recovered loose ball counts as its turnover taken, a
// muffed kick or pitch counts for the side that lost it.
#pragma once

#include "control_rules.hpp"

namespace ovl_a {

enum class Turnover { none, taken, muffed };

inline Turnover turnover_kind(uint8_t* rdram) {
    constexpr uint32_t ball_flag_recovered = 0x20;
    const uint32_t mode = word(rdram, ball_mode);
    const bool recovered = (word(rdram, ball_flags) & ball_flag_recovered) != 0;
    if (mode == ball_pass || mode == ball_deflected || (mode == ball_snap_or_pitch && !recovered))
        return Turnover::taken;
    if (mode == ball_pop_up || mode == ball_snap_or_pitch)
        return Turnover::muffed;
    return Turnover::none;
}

// The muffed count of the side that lost the ball to `taker`.
inline void count_muffed(uint8_t* rdram, uint32_t taker) {
    if (turnover_kind(rdram) == Turnover::muffed)
        team_stat(rdram, other_team(taker), stats::team_stat_b) += 1;
}

// Every controller slot's turbo refilled, and the change booked.
inline void book_possession(uint8_t* rdram) {
    constexpr uint32_t turbo_slots = 4;
    constexpr float full_turbo = 100.0f;
    for (uint32_t slot = 0; slot < turbo_slots; ++slot)
        write_float(rdram, turbo_meters + turbo_meter_stride * slot, full_turbo);
    word(rdram, possession_next) = word(rdram, offense_team);
}

} // namespace ovl_a
