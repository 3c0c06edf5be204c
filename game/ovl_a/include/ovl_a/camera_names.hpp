// The match camera's record: its setting, its angles and distance, the eye
// and look-at points, the springs that move them and the view basis other
// routines read; the wish a camera mode makes, and the camera's words.
#pragma once

#include <main_segment/names.hpp>

#include <bit>
#include <cstdint>

namespace ovl_a {

using main_segment::camera;
using main_segment::camera_subject;
inline constexpr uint32_t camera_size = 0x114;
namespace camera_field {
// The setting: the mode and six words whose meaning the mode gives.
inline constexpr uint32_t mode = 0x0;
inline constexpr uint32_t shot_ticks = 0x4;
inline constexpr uint32_t glide_ticks = 0x8;
inline constexpr uint32_t shot_yaw = 0xC;
inline constexpr uint32_t shot_pitch = 0x10;
inline constexpr uint32_t shot_distance = 0x14;
inline constexpr uint32_t shot_path = 0x18;
inline constexpr uint32_t shot_work = 0x1C; // twelve floats of the running shot
inline constexpr uint32_t subject = 0x4C;
inline constexpr uint32_t shot_tick = 0x50;
inline constexpr uint32_t prev_mode = 0x54;
inline constexpr uint32_t base_mode = 0x58;
inline constexpr uint32_t after_play = 0x5C;
inline constexpr uint32_t opening_pending = 0x60;
inline constexpr uint32_t kickoff_view = 0x64;
inline constexpr uint32_t watched_team = 0x68;
inline constexpr uint32_t goal_yaw = 0x6C;
inline constexpr uint32_t goal_pitch = 0x70;
inline constexpr uint32_t yaw = 0x74;
inline constexpr uint32_t pitch = 0x78;
inline constexpr uint32_t distance = 0x7C;
inline constexpr uint32_t eye = 0x80;
inline constexpr uint32_t target = 0x8C;
inline constexpr uint32_t up_point = 0x98;
// Velocities, then accelerations, each of distance, look-at x, y, z, yaw
// and pitch.
inline constexpr uint32_t distance_vel = 0xA4;
inline constexpr uint32_t target_vel = 0xA8;
inline constexpr uint32_t yaw_vel = 0xB4;
inline constexpr uint32_t pitch_vel = 0xB8;
inline constexpr uint32_t distance_acc = 0xBC;
inline constexpr uint32_t target_acc = 0xC0;
inline constexpr uint32_t yaw_acc = 0xCC;
inline constexpr uint32_t pitch_acc = 0xD0;
inline constexpr uint32_t motion_size = 0x30;
inline constexpr uint32_t basis = 0xD4; // rows side, up, forward of four floats
inline constexpr uint32_t sin_yaw = 0x104;
inline constexpr uint32_t cos_yaw = 0x108;
inline constexpr uint32_t sin_pitch = 0x10C;
inline constexpr uint32_t cos_pitch = 0x110;
} // namespace camera_field

// What the camera's mode wishes this tick: the framed extents, who was
// framed, the look-at point and distance, and the springs to reach them.
inline constexpr uint32_t camera_aim = 0x8033A948;
inline constexpr uint32_t camera_aim_size = 0xAC;
inline constexpr uint32_t camera_aim_template = 0x80334C44;
namespace aim_field {
inline constexpr uint32_t across_min = 0x0;
inline constexpr uint32_t across_max = 0x4;
inline constexpr uint32_t depth_min = 0x8;
inline constexpr uint32_t depth_max = 0xC;
inline constexpr uint32_t subject_kind = 0x10; // the holder's mode, -2 a long pass, -1 none
inline constexpr uint32_t framed_mask = 0x14;
inline constexpr uint32_t framed_count = 0x18;
inline constexpr uint32_t x = 0x1C;
inline constexpr uint32_t y = 0x20;
inline constexpr uint32_t z = 0x24;
inline constexpr uint32_t distance = 0x28;
inline constexpr uint32_t width_distance = 0x2C;
inline constexpr uint32_t depth_distance = 0x30;
inline constexpr uint32_t dead_zones = 0x34; // the address of four floats: x, y, z, distance
inline constexpr uint32_t gains = 0x38;      // the same of the springs' gains
inline constexpr uint32_t player_across = 0x3C;
inline constexpr uint32_t player_depth = 0x74;
inline constexpr uint32_t team_across = 0x48; // in the template, 0x1C bytes a team
} // namespace aim_field

// Motion flags a camera mode returns: what the integrator does this tick.
namespace motion {
inline constexpr uint32_t aim_in_view_frame = 0x01;
inline constexpr uint32_t snap = 0x02;
inline constexpr uint32_t spring_position = 0x04;
inline constexpr uint32_t spring_angles = 0x08;
inline constexpr uint32_t move_position = 0x10;
inline constexpr uint32_t move_angles = 0x20;
inline constexpr uint32_t eye_from_angles = 0x40;
inline constexpr uint32_t yaw_from_eye = 0x80;
} // namespace motion

// Camera modes 0-2 are the base views; the scripted shots run above them.
inline constexpr uint32_t camera_modes = 22;
inline constexpr uint32_t base_views = 3;
inline constexpr uint32_t camera_mode_table = 0x80334AEC; // a function address a mode
inline constexpr uint32_t camera_shake_envelope = 0x80334B44;
inline constexpr uint32_t shake_steps = 64;
inline constexpr uint32_t camera_view_table = 0x80334AAC;
inline constexpr uint32_t camera_view_table_size = 0x40;
inline constexpr uint32_t camera_ready = 0x80334CF0;
inline constexpr uint32_t camera_view_sin_a = 0x8033A938;
inline constexpr uint32_t camera_view_sin_b = 0x8033A93C;
inline constexpr uint32_t camera_height_bias = 0x8033A940;
inline constexpr uint32_t camera_holder_depth = 0x8033A944;
// The director's orbit state and the two words after it, cleared when the
// camera starts.
inline constexpr uint32_t camera_orbit_state = 0x8033A928;
inline constexpr uint32_t camera_director_words_size = 12;
inline constexpr uint32_t camera_side_pick = 0x8033A934;
// The shake the players' scripts start: ticks run, ticks it lasts, its size.
using main_segment::camera_shake_duration;
using main_segment::camera_shake_elapsed;
using main_segment::camera_shake_scale;
// The director's words: the camera record saved when the orbit starts and
// the point it orbits; the kick shots' state, the kick spot (x, y, z and
// distance), the point that follows the kicked ball, the kick's range and
// its flight in frames; and the ticks the banner holds the match frozen.
inline constexpr uint32_t camera_saved = 0x8033A7E8;
inline constexpr uint32_t camera_proxy_point = 0x8033A638;
inline constexpr uint32_t camera_kick_state = 0x8033A924;
inline constexpr uint32_t camera_kick_spot = 0x8033A900;
inline constexpr uint32_t camera_kick_point = 0x8033A910;
inline constexpr uint32_t camera_kick_range = 0x8033A91C;
inline constexpr uint32_t camera_kick_ticks = 0x8033A920;
inline constexpr uint32_t camera_banner_ticks = 0x8033A8FC;

// A list of camera settings (game data) a tackle and the last kick shots
// draw from.
inline constexpr uint32_t tackle_camera_settings = 0x8028502C;

// The scripted shots' words: the swing's base height, the eye path's sine
// and cosine, the re-oriented path's six words and the offset path's five.
inline constexpr uint32_t shot_swing_height = 0x8033A600;
inline constexpr uint32_t shot_path_sin = 0x8033A604;
inline constexpr uint32_t shot_path_cos = 0x8033A608;
inline constexpr uint32_t shot_path_frame = 0x8033A60C;
inline constexpr uint32_t shot_offset_frame = 0x8033A624;
// Dead-zone and gain arrays the shots put into the aim (game data).
inline constexpr uint32_t shot_dead_zones = 0x80334A4C;
inline constexpr uint32_t shot_gains = 0x80334A8C;
inline constexpr uint32_t swing_gains = 0x80334A6C;
inline constexpr uint32_t path_dead_zones = 0x80334A5C;
inline constexpr uint32_t path_gains = 0x80334A9C;
// Doubles of the game's data the eye's yaw is worked out with.
inline constexpr uint32_t yaw_scale_double = 0x80338810;
inline constexpr uint32_t yaw_reflection_double = 0x80338818;

inline constexpr float full_turn_radians = std::bit_cast<float>(0x40C90FDBu);
// 89 degrees either way.
inline constexpr float pitch_limit = std::bit_cast<float>(0x3FC6D3F2u);

// The camera's base views.
inline constexpr uint32_t deepest_tilt = 0x80338820;     // f32, the lowest the tilt goes
inline constexpr uint32_t catch_side_scale = 0x80338828; // f64
inline constexpr uint32_t pass_side_scale = 0x80338830;  // f64
inline constexpr uint32_t long_pass_gains = 0x80334A7C;

// The camera director.
inline constexpr uint32_t orbit_step = 0x80338898; // f64, radians a tick
inline constexpr uint32_t orbit_setting = 0x80334CF8;
inline constexpr uint32_t opening_shots = 0x80284BAC;
inline constexpr uint32_t director_banner_name = 0x8033888C;

// The kick shots.
inline constexpr uint32_t flight_margin = 0x803388A0; // f64
inline constexpr uint32_t first_kick_shots = 0x80284F1C;
inline constexpr uint32_t second_kick_shots = 0x80284F70;

} // namespace ovl_a
