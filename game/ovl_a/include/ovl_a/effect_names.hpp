// The billboard effects at the players' joints and the ball's sparks: their
// counters in the overlay's data and the class of their draw nodes.
#pragma once

#include <cstdint>

namespace ovl_a {

inline constexpr uint32_t dust_effect_count = 0x80337490;
inline constexpr uint32_t rise_effect_count = 0x80337494;
// The draw nodes of the effects, and the process id they share.
inline constexpr uint32_t effect_node_class = 0x510;
inline constexpr uint32_t joint_effect_id = 0xF98;

} // namespace ovl_a
