// The player record's fields and the match's words that the players'
// control routines read beside those of names.hpp and contact_names.hpp
// (the distance and bearing tables of every pair of players): the second
// script channel, the run and reaction tables and the camera's yaw.
#pragma once

#include <ovl_a/ai_names.hpp>
#include <ovl_a/contact_names.hpp>
#include <ovl_a/names.hpp>

#include <main_segment/names.hpp>

#include <cstdint>

namespace ovl_a {

namespace player {
inline constexpr uint32_t facing2_target = 0x44;
inline constexpr uint32_t turn_rate2 = 0x48;
inline constexpr uint32_t anim2_move = 0xB0;
inline constexpr uint32_t min_run_speed = 0xB10;
inline constexpr uint32_t target_index = 0xB64;
inline constexpr uint32_t cpu_pass_target = 0xB68;
inline constexpr uint32_t face_target = 0xB70;
inline constexpr uint32_t restore_facing = 0xB90;
} // namespace player

// The stick: a 7x7 grid of zones, 24 the centre; each zone's direction in
// 10-bit angles (1024 a turn, 0 along +z, 0x100 along +x).
inline constexpr uint32_t zone_centred = 24;
inline constexpr uint32_t angle_mask = 0x3FF;
inline constexpr uint32_t full_turn = 0x400;
inline constexpr uint32_t half_turn = 0x200;

// The camera's yaw in radians.

// The game's factor from distance units to yards, a hair above that of the
// yard lines.
inline constexpr float distance_yards = std::bit_cast<float>(0x3E034835u);

// Ports played by humans, as the players' routines read them, and the
// option that makes every player faster.
inline constexpr uint32_t human_mask_c = 0x80282F14;
inline constexpr uint32_t speed_boost = main_segment::field2_suppressed;
// Which set of close reactions the ball holder's neighbours play.
inline constexpr uint32_t alt_reaction_set = 0x80282E60;

// The ball's flight: ticks since it left and ticks it flies.
inline constexpr uint32_t ball_ticks = 0x80364D24;
inline constexpr uint32_t ball_flight_ticks = 0x80364D28;

// Passing: the ticks before the passer may throw; while a pass button of the passer is held
// (`forced_pass_on`), the receiver that button forces (`forced_pass`, -1
// none); the direction the lateral sort key reads; per controller the masks
// and shift that pick its pass buttons from the pad words; the three
// receivers the buttons stand for; the ports whose switch buttons are held.
inline constexpr uint32_t pass_cooldown = 0x802EA52C;
inline constexpr uint32_t forced_pass = 0x80333824;
inline constexpr uint32_t switch_button_mask = 0x80333828;
inline constexpr uint32_t forced_pass_on = 0x8033382C;
inline constexpr uint32_t sort_dir = 0x8033BA68;
inline constexpr uint32_t pass_button_map = 0x80333C60;
inline constexpr uint32_t pass_button_map_size = 12;
inline constexpr uint32_t receiver_slots = 0x8036855C;
inline constexpr uint32_t receiver_slot_count = 3;

// Ticks the line of scrimmage's mark has left to pulse.
inline constexpr uint32_t scrimmage_mark_pulse = 0x8036682C;

// The per-team turbo meter of a team's first port.
inline constexpr uint32_t turbo_meter_at(uint32_t team) { return turbo_meters + turbo_meter_stride * team; }

} // namespace ovl_a
