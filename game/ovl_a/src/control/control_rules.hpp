// What the players' control routines ask of a player record and of the
// match's words: who holds the ball, which side a player is on, headings
// from the stick and the camera, and the distances and bearings between
// players.
#pragma once

#include "../ovl_a_code.hpp"

#include <ovl_a/ai_names.hpp>
#include <ovl_a/control_names.hpp>

#include <cmath>

namespace ovl_a {

inline constexpr uint32_t no_player = 0xFFFFFFFF;
inline constexpr uint32_t cpu_controller = 0xFFFFFFFF;

inline uint32_t& field(uint8_t* rdram, uint32_t record, uint32_t offset) { return word(rdram, record + offset); }
inline bool has(uint8_t* rdram, uint32_t record, uint32_t offset, uint32_t bits) {
    return (word(rdram, record + offset) & bits) != 0;
}
inline float& real(uint8_t* rdram, uint32_t record, uint32_t offset) { return single(rdram, record + offset); }

// A word of a routine's frame.

inline uint32_t index_of(uint8_t* rdram, uint32_t record) { return word(rdram, record + player::index); }
inline uint32_t team_of(uint8_t* rdram, uint32_t record) { return word(rdram, record + player::team); }
inline bool on_offence(uint8_t* rdram, uint32_t record) { return team_of(rdram, record) == word(rdram, offense_team); }
inline bool human_controlled(uint8_t* rdram, uint32_t record) {
    return word(rdram, record + player::controller) != cpu_controller;
}

inline bool ball_held(uint8_t* rdram) { return word(rdram, ball_carrier) != no_player; }
inline bool is_holder(uint8_t* rdram, uint32_t record) { return word(rdram, ball_carrier) == index_of(rdram, record); }
inline uint32_t holder_record(uint8_t* rdram) { return player_at(word(rdram, ball_carrier)); }

// The play record a team runs this play; its flags word.
inline uint32_t play_record_of(uint8_t* rdram, uint32_t team) { return team_word(rdram, side_play, team); }
inline uint32_t play_record_flags(uint8_t* rdram, uint32_t team) {
    return word(rdram, play_record_of(rdram, team) + play_record::kick_flags);
}

// The heading a stick zone asks for, turned by the camera's yaw (1024 / 2
// pi units a radian). `clamped`: a negative direction of the table counts
// as 0.
inline constexpr float radians_to_angle = std::bit_cast<float>(0x4322F983u);
inline uint32_t camera_turn(uint8_t* rdram) {
    return static_cast<uint32_t>(truncate_to_word(read_float(rdram, camera_yaw) * radians_to_angle));
}
inline uint32_t camera_heading(uint8_t* rdram, uint32_t zone, bool clamped) {
    int32_t direction = signed_word(rdram, zone_direction + 4 * zone);
    if (clamped && direction < 0)
        direction = 0;
    return (static_cast<uint32_t>(direction) + camera_turn(rdram)) & angle_mask;
}

// Two 10-bit angles apart, the shorter way round: 0 to 0x200.
inline uint32_t folded_difference(uint32_t a, uint32_t b) {
    const uint32_t difference = (a - b + full_turn) % full_turn;
    return difference > half_turn ? full_turn - difference : difference;
}

inline float yards_between(uint8_t* rdram, uint32_t i, uint32_t j) {
    return read_float(rdram, matrix_cell(player_distance, i, j)) * distance_yards;
}
inline uint32_t bearing(uint8_t* rdram, uint32_t i, uint32_t j) {
    return word(rdram, matrix_cell(player_bearing, i, j));
}

inline float planar_speed(uint8_t* rdram, uint32_t record) {
    const float vx = read_float(rdram, record + player::vel_x);
    const float vz = read_float(rdram, record + player::vel_z);
    return std::sqrt(vx * vx + vz * vz);
}

// A velocity component toward the offence's goal ahead: negated for team 1's
// possession.
inline float forward(uint8_t* rdram, float value) { return word(rdram, offense_team) == 0 ? value : -value; }

// The ports of a team that humans play, by a mask of ports.
inline uint32_t own_humans(uint8_t* rdram, uint32_t mask, uint32_t team) {
    const bool four_ports = word(rdram, four_player_mode) != 0;
    const uint32_t ports = team == 0 ? (four_ports ? 0x3u : 0x1u) : (four_ports ? 0xCu : 0x2u);
    return word(rdram, mask) & ports;
}

// A timer word counted down by the game frame's ticks, stopping at 0.
inline void count_down(uint8_t* rdram, uint32_t timer) {
    const int32_t left = signed_word(rdram, timer) - signed_word(rdram, frame_step);
    word(rdram, timer) = static_cast<uint32_t>(left < 0 ? 0 : left);
}

// The first and last player index of a team.
inline uint32_t first_of_team(uint32_t team) { return players_per_team * team; }

} // namespace ovl_a
