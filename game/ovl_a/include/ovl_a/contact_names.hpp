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
inline constexpr uint32_t bone_at(uint32_t record, uint32_t bone) {
    return record + player::bone_pos + bone_size * bone;
}

// Rows of 14 words: [i][j] at row i, column j.
inline constexpr uint32_t player_distance = 0x80368240; // f32
inline constexpr uint32_t player_bearing = 0x80368720;  // s32, 10-bit units
inline constexpr uint32_t matrix_row = 0x38;
inline constexpr uint32_t matrix_cell(uint32_t matrix, uint32_t i, uint32_t j) {
    return matrix + matrix_row * i + 4 * j;
}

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
using main_segment::weather_kind;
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

// A blocker meeting a defender in live play.
// Grade weights, six a table.
inline constexpr uint32_t weights_both_front = 0x80335388;
inline constexpr uint32_t weights_defender_back = 0x803353A0;
inline constexpr uint32_t weights_blocker_back = 0x803353B8;
inline constexpr uint32_t weights_both_back = 0x803353D0;
inline constexpr uint32_t weights_human = 0x803353E8;
inline constexpr uint32_t block_bonus = 0x80335400;   // by min(block_count, 6)
inline constexpr uint32_t human_malus = 0x80335EA0;   // by team_skill
inline constexpr uint32_t outcome_lists = 0x80335370; // by grade
inline constexpr uint32_t blocker_helped = 0x80282F1C;
inline constexpr uint32_t defender_helped = 0x80282EE0;

// Two players closer than 10.
inline constexpr uint32_t body_contact_standing_speed = 0x80338980; // a double
inline constexpr uint32_t greeting_other = 0x80270EBE;
inline constexpr uint32_t greeting_ball_side = 0x80270F04;

// One contact handed to its handler.
inline constexpr uint32_t phase_names = 0x80335148; // a text address a play_phase
inline constexpr uint32_t phase_change_format = 0x80338908;
inline constexpr uint32_t handler_format = 0x80338948;

// Whether a tackle knocks the ball out of the holder's hands.
// Tables by a team's skill row.
inline constexpr uint32_t deflection_human_tackler = 0x80335A20;
inline constexpr uint32_t deflection_team_with_human = 0x80335A50;
inline constexpr uint32_t deflection_cpu_team = 0x80335A80;
inline constexpr uint32_t deflection_cap = 0x80335990;
inline constexpr uint32_t downward_hundredths = 0x80335960;
inline constexpr uint32_t notice_name = 0x803389D8;
inline constexpr uint32_t notice_entry = 0x8030BFE8;

// The hit handlers.
// Scripts of the overlay's data.
inline constexpr uint32_t knockdowns_by_quadrant = 0x80338988;
inline constexpr uint32_t rattles_by_quadrant = 0x803389C0;
inline constexpr uint32_t lifted_knockdowns = 0x80334D54; // five
inline constexpr uint32_t slowed_script = 0x8026C723;
inline constexpr uint32_t glancing_script = 0x8026C238;
inline constexpr uint32_t delayed_cue_name = 0x803389D0;
inline constexpr uint32_t delayed_cue_entry = 0x803234BC;

namespace contact {
inline constexpr uint32_t ignore_pct_far = 0x80335128;
inline constexpr uint32_t ignore_pct_near = 0x80335138;
} // namespace contact
inline constexpr uint32_t release_reactions = 0x80334E44;   // four scripts
inline constexpr uint32_t second_reaction_pct = 0x80335ED0; // by team_skill
inline constexpr uint32_t stumble_scripts = 0x80334D70;     // two
inline constexpr uint32_t ctrl_track_flags = 0x80368658;

// The steps the hit handlers and the holder contact share.
namespace contact {
inline constexpr uint32_t mode5_reaction_used = 0x80368584;
} // namespace contact
// The overlay's words the line-up clears before each play.
inline constexpr uint32_t lineup_cleared_words[] = {streak_blink_started, streak_burst_started, hot_bursts_started,
                                                    contact::mode5_reaction_used};
namespace contact {
// Script tables of the overlay's data that several handlers draw from.
inline constexpr uint32_t light_knockdowns = 0x80334D48; // three
inline constexpr uint32_t hard_hit_lists = 0x803350F4;   // a zero-ended list by quadrant
} // namespace contact

// A defender running into the ball holder (or.
inline constexpr uint32_t stumbles = 0x80334D68;            // two, for the holder
inline constexpr uint32_t human_reactions = 0x80335114;     // two
inline constexpr uint32_t alt_human_reactions = 0x8033511C; // three
inline constexpr uint32_t tackle_pairs = 0x80335104;        // a list of {defender, holder} by quadrant
inline constexpr uint32_t slow_knockdowns = 0x803350E4;     // a zero-ended list by quadrant
inline constexpr uint32_t slow_lunge = 0x8026B6AF;

} // namespace ovl_a
