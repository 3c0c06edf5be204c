// What a forward pass and the tosses read and leave: the slots that throw
// fast, the receiver's planned catch move, the catch-move tables it picks
// from, and the limits in the overlay's data (doubles) they hold their
// flights to.
#pragma once

#include <cstdint>

namespace ovl_a {

inline constexpr uint32_t fast_pass_slots = 0x80282F10; // a bit a controller slot
inline constexpr uint32_t catch_move = 0x8036857C;

// A catch-move table entry, 32 bytes; an entry whose move is 0 ends it.
namespace catch_entry {
inline constexpr uint32_t weight = 0x00;
inline constexpr uint32_t kind = 0x04;
inline constexpr uint32_t move = 0x08;
inline constexpr uint32_t lead_ticks = 0x0C;
inline constexpr uint32_t height = 0x10;
inline constexpr uint32_t reach = 0x14;
inline constexpr uint32_t time_needed = 0x18;
inline constexpr uint32_t flags = 0x1C;
inline constexpr uint32_t size = 32;
inline constexpr uint32_t not_when_covered = 0x1;
} // namespace catch_entry

// By the receiver's run against the ball's flight: towards it, away from
// it, and across it either way.
inline constexpr uint32_t catch_moves_with = 0x803361A0;
inline constexpr uint32_t catch_moves_against = 0x80336000;
inline constexpr uint32_t catch_moves_left = 0x803362C0;
inline constexpr uint32_t catch_moves_right = 0x80336040;

// The debug message of a pass between players of different teams.
inline constexpr uint32_t pass_mismatch_message = 0x80338C10;
// The forward pass: the landing limits |x| and |z|, and the receiver's
// speed along x and z below which he counts as standing.
inline constexpr uint32_t pass_landing_limit_x = 0x80338C48;
inline constexpr uint32_t pass_landing_limit_z = 0x80338C50;
inline constexpr uint32_t receiver_still_x = 0x80338C58;
inline constexpr uint32_t receiver_still_z = 0x80338C60;
// The tosses: the velocity limits along z and x, and the landing limits
// |x| and |z| of the lead and of the hard toss.
inline constexpr uint32_t toss_velocity_limit_z = 0x80338C68;
inline constexpr uint32_t toss_velocity_limit_x = 0x80338C70;
inline constexpr uint32_t lead_toss_limit_x = 0x80338C78;
inline constexpr uint32_t lead_toss_limit_z = 0x80338C80;
inline constexpr uint32_t hard_toss_limit_x = 0x80338C88;
inline constexpr uint32_t hard_toss_limit_z = 0x80338C90;

} // namespace ovl_a
