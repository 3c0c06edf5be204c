// The billboard effects at the players' joints and the ball's sparks: their
// counters in the overlay's data, the class of their draw nodes, and the
// data block each keeps on its own process stack for its draw callback.
#pragma once

#include <cstdint>

namespace ovl_a {

inline constexpr uint32_t dust_effect_count = 0x80337490;
inline constexpr uint32_t rise_effect_count = 0x80337494;
// The draw nodes of the effects, and the process id they share.
inline constexpr uint32_t effect_node_class = 0x510;
inline constexpr uint32_t joint_effect_id = 0xF98;
inline constexpr uint32_t effect_node_flags = 0x70001;
// The process of one rising effect: its name and entry (argument words:
// player index, joint).
inline constexpr uint32_t rise_effect_process = 0x80337544;
inline constexpr uint32_t rise_effect_entry = 0x8033296C;

// The effect's data block: where it is, how it moves and the frame of its
// picture it shows.
namespace effect_block {
inline constexpr uint32_t x = 0x00;
inline constexpr uint32_t y = 0x04;
inline constexpr uint32_t z = 0x08;
inline constexpr uint32_t speed_x = 0x0C;
inline constexpr uint32_t speed_y = 0x10;
inline constexpr uint32_t speed_z = 0x14;
inline constexpr uint32_t word_1b0 = 0x1B0;
inline constexpr uint32_t word_1b4 = 0x1B4;
inline constexpr uint32_t frame = 0x1B8;
inline constexpr uint32_t size = 0x1BC;
} // namespace effect_block

// The draw callbacks of the dust and of the rising effect (the ball's
// sparks draw with the second).
inline constexpr uint32_t dust_draw = 0x80332230;
inline constexpr uint32_t rise_draw = 0x803327B4;

// The dust kicked up at a player's joints.
inline constexpr uint32_t process_name = 0x8033A248;
inline constexpr uint32_t dust_effect_node_name = 0x8033A240;
inline constexpr uint32_t process_entry = 0x80332480;

// The effect that rises from a player's joint at a random speed.
inline constexpr uint32_t rising_effect_node_name = 0x8033A260;

// A process that makes the side without the ball swell and shrink.
inline constexpr uint32_t scale_wave = 0x80333BE0;

} // namespace ovl_a
