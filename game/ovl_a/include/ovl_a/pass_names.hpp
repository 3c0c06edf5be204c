// What a forward pass reads and leaves: the slots that throw fast, the
// receiver's planned catch move, and the catch-move tables it picks from.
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

} // namespace ovl_a
