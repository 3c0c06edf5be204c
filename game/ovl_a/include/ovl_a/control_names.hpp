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
// A script queued for a computer's player: an address starts on the body's
// channel, a value with bit 31 clear on the second.
inline constexpr uint32_t pending_script = 0xB8C;
inline constexpr uint32_t restore_facing = 0xB90;
// The upper body's turn still to play out (the second channel's turn
// angle), and the blend the next script of each channel starts with (its
// default blend frame and steps).
inline constexpr uint32_t facing2_offset = channel_b + main_segment::motion_channel::turn_angle;
inline constexpr uint32_t blend_frame = anim_flags + main_segment::motion_channel::default_blend_frame;
inline constexpr uint32_t blend_steps = anim_flags + main_segment::motion_channel::default_blend_steps;
inline constexpr uint32_t blend2_frame = channel_b + main_segment::motion_channel::default_blend_frame;
inline constexpr uint32_t blend2_steps = channel_b + main_segment::motion_channel::default_blend_steps;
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
using main_segment::speed_boost;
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

// Action scripts the players' routines start: a reach for a ball in the
// air, the computer defender's turn to it, the turn to the stick, the
// scramble, the release of an engaged partner; and the tables of the
// reactions to a ball in the air and of standing still (a script address
// an entry).
inline constexpr uint32_t reach_script = 0x802707E3;
// The catch a receiver plays when the ball reaches him.
inline constexpr uint32_t catch_script = 0x80270858;
inline constexpr uint32_t cpu_defence_script = 0x80270917;
inline constexpr uint32_t turn_script = 0x8026B4AC;
inline constexpr uint32_t scramble_script = 0x8026D8EF;
inline constexpr uint32_t partner_released = 0x8026BEEE;
inline constexpr uint32_t air_reactions = 0x80333858;
inline constexpr uint32_t air_reactions_count = 2;
inline constexpr uint32_t stand_scripts = 0x8033384C;
inline constexpr uint32_t stand_scripts_count = 3;

// Forward passes of a side, in its statistics record.
namespace stats {
inline constexpr uint32_t forward_passes = 0x50;
} // namespace stats

// The ball's release: words its flights read (set to 60 by a pitch, a
// punt and a place kick; to 45 and 0 by a drop), the pass-button window's
// wish for a human receiver, the option word that tells which ports see a
// punt's air time, and how far along the field a dead ball may lie (f64).
inline constexpr uint32_t release_word_d14 = 0x80364D14;
inline constexpr uint32_t drop_word_d0c = 0x80364D0C;
inline constexpr uint32_t drop_word_b78 = 0x80364B78;
inline constexpr uint32_t pass_button_flag = 0x80369258;
inline constexpr uint32_t option_word_94 = 0x80282E94;
inline constexpr uint32_t dead_ball_x_limit = 0x80337568;

// The option that widens every player's catching reach.
inline constexpr uint32_t wide_catch = 0x80282E80;

// A player's blink when he catches or is thrown to: the process's name,
// id and entry, and its argument words after the index.
inline constexpr uint32_t blink_process = 0x803374D8;
inline constexpr uint32_t blink_id = 0x1300;
inline constexpr uint32_t blink_entry = 0x802FCF3C;
inline constexpr uint32_t blink_count = 4;
inline constexpr uint32_t blink_period = 3;

// A burst of rising effects at a hot or streaking player's joints: the
// process's name, id and entry (argument words: index, bursts, ticks
// between them).
inline constexpr uint32_t effect_burst_process = 0x803374E8;
inline constexpr uint32_t effect_burst_id = 0xF98;
inline constexpr uint32_t effect_burst_entry = 0x802F8460;

// Ticks the line of scrimmage's and the line to gain's marks have left to
// pulse.
inline constexpr uint32_t scrimmage_mark_pulse = 0x8036682C;
inline constexpr uint32_t first_down_mark_pulse = 0x80367D88;
// Which channel the last queued script started on (0x4 body, 0x8 second),
// with 0x2 for any.
inline constexpr uint32_t pending_script_flags = 0x80368578;
// Where the ball was caught or recovered along the field.
inline constexpr uint32_t spot_x = 0x802EA520;

// The per-team turbo meter of a team's first port.
inline constexpr uint32_t turbo_meter_at(uint32_t team) { return turbo_meters + turbo_meter_stride * team; }

// The ball leaves a player's hands.
// The punt's air-time text.
inline constexpr uint32_t air_time_process = 0x80337558;
inline constexpr uint32_t air_time_entry = 0x802FC680;

// The ball carrier goes down.
inline constexpr uint32_t crowd_process = 0x80337560;
inline constexpr uint32_t crowd_entry = 0x802FA828;

// A player's tick during a play, reached through the mode routines.
// The scorer's celebrations and the taunt of an opponent near him.
inline constexpr uint32_t celebrations = 0x803338E0;
inline constexpr uint32_t plain_celebrations = 0x803338A4;
inline constexpr uint32_t throw_celebration = 0x8026DE61;
inline constexpr uint32_t taunts = 0x80333900;
inline constexpr uint32_t holder_moves = 0x80333860;
inline constexpr uint32_t alternative_holder_moves = 0x80333870;

// A ball that nobody holds.
inline constexpr uint32_t tip_script = 0x8026B243;
inline constexpr uint32_t catch_process_off = 0x80282E8C;
inline constexpr uint32_t label_process = 0x803374F0;
inline constexpr uint32_t label_entry = 0x803256B4;
inline constexpr uint32_t tip_process = 0x80337504;
inline constexpr uint32_t tip_entry = 0x802FD148;
inline constexpr uint32_t return_process = 0x803374FC;
inline constexpr uint32_t return_entry = 0x8030CFC0;

// The pass buttons.
inline constexpr uint32_t receiver_compare = 0x802FEDD0;

// A pitch of the ball to a team-mate.
inline constexpr uint32_t pitch_left_script = 0x8026ABDB;
inline constexpr uint32_t pitch_right_script = 0x8026AC11;

// The tick of a player of the side without the ball before the snap.
inline constexpr uint32_t switch_script = 0x8026BB0B;

// The quarterback after the snap, reached through the mode routines.
inline constexpr uint32_t kneel_script = 0x8026AE72;
inline constexpr uint32_t hand_off_script = 0x8026A5F7;
inline constexpr uint32_t held_end_script = 0x8026D0FB;
inline constexpr uint32_t end_script = 0x8026D085;
inline constexpr uint32_t turbo_burst_script = 0x8026D478;
inline constexpr uint32_t burst_script = 0x8026D514;
// The receiver's blink, the pass window and the play's sounds.
inline constexpr uint32_t pass_window_process = 0x803374E0;
inline constexpr uint32_t pass_window_entry = 0x802FDA50;

inline constexpr uint32_t close_reactions = 0x80333958;
inline constexpr uint32_t alternative_close_reactions = 0x80333964;

// A human passer's receiver.
inline constexpr uint32_t lateral_key = 0x802FC5E4;

inline constexpr uint32_t run_speed_table = 0x80333A18;

// A steered player's heading from the stick and his run.
inline constexpr uint32_t run_move_table = 0x803339B8;

// The snap, run for the quarterback before the ball is snapped.
inline constexpr uint32_t snap_stamp_a = 0x802EA4B8;
inline constexpr uint32_t snap_stamp_b = 0x802EA4BC;
inline constexpr uint32_t snap_flight_word = 0x80364D3C;
inline constexpr uint32_t snap_button_process = 0x803374C8;
inline constexpr uint32_t play_sounds_process = 0x803374D0;
inline constexpr uint32_t centre_snap_script = 0x8026E322;
inline constexpr uint32_t snap_button_entry = 0x802FD8FC;
inline constexpr uint32_t play_sounds_entry = 0x8030552C;

// The steered movement of a pad-driven player (a0 his record).
// Six sectors of four words: the second channel's run, normal and fast,
// then the body's, normal and fast; the scripts and the moves they set.
inline constexpr uint32_t run_scripts = 0x80333B20;
inline constexpr uint32_t run_moves = 0x80333B80;
inline constexpr uint32_t stand_left_script = 0x8026AC9F;
inline constexpr uint32_t stand_right_script = 0x8026ACE6;

// A player's steering, once a tick.
inline constexpr uint32_t run_script_table = 0x803339D8;
inline constexpr uint32_t run_script_table_b = 0x803339F8;
inline constexpr uint32_t end_zone_scripts = 0x8033383C;
inline constexpr uint32_t dead_ball_stands = 0x803338B8;
inline constexpr uint32_t juke_chance = 0x80335B10;
inline constexpr uint32_t spin_script = 0x8026B070;
inline constexpr uint32_t stiff_arm_script = 0x8026AFFF;
inline constexpr uint32_t tired_spin_script = 0x8026B0E1;
inline constexpr uint32_t juke_script = 0x8026AF24;
inline constexpr uint32_t crowded_end_zone_script = 0x8026D2A7;
inline constexpr uint32_t burst_request_script = 0x8026AD8C;
inline constexpr uint32_t rush_script = 0x8026D03F;
inline constexpr uint32_t burst_back_script = 0x8026AFC9;
inline constexpr uint32_t burst_ahead_script = 0x8026AF82;
inline constexpr uint32_t holder_stand_script = 0x8026D41B;
inline constexpr uint32_t presnap_stand_script = 0x8026E2D6;
inline constexpr uint32_t cpu_stand_script = 0x8026CFCA;

// The chance tables, percent a team_skill row.
inline constexpr uint32_t stumble_catch_chances = 0x80335AB0;
inline constexpr uint32_t bat_chances = 0x80335870;
inline constexpr uint32_t tip_chances = 0x80335BD0;
inline constexpr uint32_t ground_bat_chances = 0x80335BA0;
inline constexpr uint32_t human_mask_b = 0x80282EEC;

} // namespace ovl_a
