// The words of player contact: the hit fields of a player record, the
// pairwise distance and bearing matrices every tick refreshes, and the
// words a contact leaves for the routines that handle it.
#pragma once

#include <ovl_a/names.hpp>

#include <cstdint>

namespace ovl_a {

namespace player {
inline constexpr uint32_t draw_lift = 0x28;
inline constexpr uint32_t anim_script = 0x54;
inline constexpr uint32_t pose_flags = 0xA0;
// The second facing, of the upper body, and the per-bone rotations of the
// whole body and of the upper body when it turns apart (bit 0x4 of
// pose_flags).
inline constexpr uint32_t facing_upper = 0x40;
inline constexpr uint32_t pose_data = 0x80;
inline constexpr uint32_t pose_data_upper = 0xD4;
inline constexpr uint32_t screen_depth = 0x758;
inline constexpr uint32_t bone_pos = 0x768; // 12 bytes a bone
inline constexpr uint32_t hit_bone_a = 0xAFC;
inline constexpr uint32_t hit_bone_b = 0xB00;
inline constexpr uint32_t hit_ext_a = 0xB04;
inline constexpr uint32_t hit_ext_b = 0xB08;
inline constexpr uint32_t hit_radius = 0xB0C;
inline constexpr uint32_t linked = 0xB5C;
inline constexpr uint32_t linked_tick = 0xB60;
inline constexpr uint32_t role = 0xB6C;
inline constexpr uint32_t block_count = 0xB84;
} // namespace player

// A skeleton's bones, whose positions the posing writes.
inline constexpr uint32_t bones = 15;
inline constexpr uint32_t bone_size = 12;
inline constexpr uint32_t bone_at(uint32_t record, uint32_t bone) { return record + player::bone_pos + bone_size * bone; }

// Rows of 14 words: [i][j] at row i, column j.
inline constexpr uint32_t player_distance = 0x80368240; // f32
inline constexpr uint32_t player_bearing = 0x80368720;  // s32, 10-bit units
inline constexpr uint32_t matrix_row = 0x38;
inline constexpr uint32_t matrix_cell(uint32_t matrix, uint32_t i, uint32_t j) { return matrix + matrix_row * i + 4 * j; }

// 0 while the hard hit's rattle cue may play; the holder's two-defender
// move clears it.
inline constexpr uint32_t rattle_cue_used = 0x80367D9C;
// Zeroed on a catch and at the snap; bounds the passing reactions.
inline constexpr uint32_t catch_reset_count = 0x802EA42C;

// What the dispatcher leaves for the handlers.
inline constexpr uint32_t contact_victim_move = 0x80367DC0;
inline constexpr uint32_t contact_victim_y = 0x80377B10;
inline constexpr uint32_t contact_vel_x = 0x8033B9AC;
inline constexpr uint32_t contact_vel_z = 0x8033B700;

// One handler address a hit kind; row 0 serves plain body contact.
inline constexpr uint32_t hit_handlers = 0x80334D24;

// The words the fumble decision reads beside the match's: the snap's tick,
// the weather, options, the hot-team flag of the hit handlers, the
// catch-up assist of the skill levels and two one-shot overrides.
inline constexpr uint32_t snap_tick = 0x80364D30;
inline constexpr uint32_t weather_kind = main_segment::weather_scene_word;
inline constexpr uint32_t no_fumbles_option = 0x80282EAC;
inline constexpr uint32_t strong_cpu_code = 0x80282EB0;
inline constexpr uint32_t hot_team_flag = 0x80334D20;
inline constexpr uint32_t force_fumble = 0x8033B994;
inline constexpr uint32_t force_deflection = 0x8033BA74;
inline constexpr uint32_t weak_assist = 0x80376A84;
inline constexpr uint32_t human_behind = 0x80367DDC;

namespace stats {
inline constexpr uint32_t team_stat_a = 0x3C;
inline constexpr uint32_t team_stat_b = 0x44;
} // namespace stats

// draw_flags bits of contact.
inline constexpr uint32_t draw_no_contact = 0x20;
inline constexpr uint32_t draw_engaged = 0x100000;
// anim_flags bits of contact.
inline constexpr uint32_t anim_special_move = 0x2;
inline constexpr uint32_t anim_no_body_contact = 0x200;
inline constexpr uint32_t anim_busy = 0xC00000;
inline constexpr uint32_t anim_busy_or_airborne = 0xC00080;

} // namespace ovl_a
