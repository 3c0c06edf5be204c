// The computer's players: one AI record beside each player record, the
// defence's plan for the play, and the overlay's per-skill tables that the
// play's rolls are made against.
#pragma once

#include <ovl_a/contact_names.hpp>

#include <cstdint>

namespace ovl_a {

inline constexpr uint32_t ai_records = 0x80368A40;
inline constexpr uint32_t ai_record_size = 0x94;
inline constexpr uint32_t ai_record_at(uint32_t index) { return ai_records + ai_record_size * index; }
inline constexpr uint32_t current_ai_record = 0x80368574;

namespace ai {
inline constexpr uint32_t script = 0x00;
inline constexpr uint32_t wanted_stick = 0x04;
inline constexpr uint32_t wanted_buttons = 0x08;
inline constexpr uint32_t stick = 0x0C;
inline constexpr uint32_t buttons = 0x10;
inline constexpr uint32_t stick_ticks = 0x14;
inline constexpr uint32_t button_ticks = 0x18;
inline constexpr uint32_t partner = 0x1C;
inline constexpr uint32_t timer = 0x20;
inline constexpr uint32_t hold_ticks = 0x24;
// Words every play starts with 0; the behaviours give them their meaning.
inline constexpr uint32_t cleared_words[] = {0x28, 0x2C, 0x34, 0x4C, 0x54, 0x64, 0x70};
inline constexpr uint32_t flags = 0x38;
inline constexpr uint32_t catch_lead = 0x50;
inline constexpr uint32_t reaction_delay = 0x5C;
inline constexpr uint32_t catch_action = 0x6C;

inline constexpr uint32_t flag_catch_ready = 0x20;
inline constexpr uint32_t flag_slot_marked = 0x100;
inline constexpr uint32_t flag_coin = 0x8000;
inline constexpr uint32_t flag_alert = 0x10000;
inline constexpr uint32_t flag_keen = 0x100000;
} // namespace ai

// The centred stick, and the hold count of an input not yet given.
inline constexpr uint32_t stick_centre = 24;
inline constexpr uint32_t long_held = 1000;

// The short route scripts of the main segment's data (a defender waits on
// main_segment::spy_assignment).
inline constexpr uint32_t pushed_back_script = 0x8028CE68;
inline constexpr uint32_t offence_wait_script = 0x8028CE6C;

// A play record: its slot entries, its kick flags (bit 0 a kick play) and
// from +0x08 the route script of each of its seven slots.
namespace play_record {
inline constexpr uint32_t entries = 0x00;
inline constexpr uint32_t kick_flags = 0x04;
inline constexpr uint32_t scripts = 0x08;
inline constexpr uint32_t entry_size = 20;
inline constexpr uint32_t entry_flags = 0x10;
inline constexpr uint32_t kick_play = 0x1;
} // namespace play_record

// The defence's plan for the play.
inline constexpr uint32_t defense_plan = 0x8033A5E4;
namespace plan {
inline constexpr uint32_t cover_depth = 0x00;
inline constexpr uint32_t pursuit_word = 0x04;
inline constexpr uint32_t active = 0x08;
inline constexpr uint32_t yards_per_down = 0x0C;
inline constexpr uint32_t flags = 0x10;
} // namespace plan

// Per-skill tables, a word a `team_skill` index: the base reaction delay
// and the chances in percent of the play's rolls.
inline constexpr uint32_t base_reaction_delays = 0x803358D0;
inline constexpr uint32_t human_side_alert_chances = 0x80335D50;
inline constexpr uint32_t defence_alert_chances = 0x80335D80;
inline constexpr uint32_t defence_keen_chances = 0x80335E10;
inline constexpr uint32_t kick_keen_chances = 0x80335E40;
inline constexpr uint32_t player_flag_chances = 0x80335E70;
// The role routines, a console address a player role.
inline constexpr uint32_t role_routines = 0x803348A0;
inline constexpr uint32_t player_flag_rolled = 0x20000;

// Per side, kept by the play code: how often one player has been picked in
// a row, and whom.
inline constexpr uint32_t side_repeat_count = 0x802CA844;
inline constexpr uint32_t side_repeat_player = 0x802CA848;
inline constexpr uint32_t side_repeat_stride = 0x90;

// Steering: the match camera's turn in radians, and the overlay's table of
// 33 {angle, stick code} entries that turns a camera-relative angle into a
// stick code. 1024 / 2pi turns the camera's radians into angle units.
inline constexpr uint32_t camera_yaw = 0x803668A4;
inline constexpr uint32_t direction_table = 0x803348CC;
inline constexpr uint32_t direction_entries = 33;
inline constexpr uint32_t direction_entry_size = 8;
inline constexpr uint32_t angle_units_per_radian_bits = 0x4322F983;

// The direction of each stick code relative to the camera (main-segment
// data), and the 24 stick codes the computer's direction choice samples
// with, at index 24, the one that keeps a player still.
inline constexpr uint32_t zone_direction = 0x80283C6C;
inline constexpr uint32_t dir_candidates = 0x803349D4;
inline constexpr uint32_t sampled_directions = 24;

// The players chasing the passer, as the blocking assignment lists them,
// with a flag word each, and the tick at which the play's player event
// started.
inline constexpr uint32_t chaser_list = 0x8033A520;
inline constexpr uint32_t chaser_count = 0x8033A55C;
inline constexpr uint32_t chaser_flags = 0x8033A350;
inline constexpr uint32_t player_event_frame = 0x802EA430;
// How near the side lines (f64) a step toward them starts to cost, for
// the pursuit, the passer and the ball carrier, and the passer's own
// limit of the room he keeps.
inline constexpr uint32_t pursuit_side_line = 0x803387D0;
inline constexpr uint32_t passer_side_line = 0x803387D8;
inline constexpr uint32_t passer_room = 0x803387E0;
inline constexpr uint32_t carrier_side_line = 0x803387E8;

// When a runner at a given speed meets a moving player.
inline constexpr uint32_t reach_epsilon = 0x803387A0; // f64
inline constexpr uint32_t tick_epsilon = 0x803387C8;  // f64
inline constexpr uint32_t negative_time_format = 0x8033877C;

} // namespace ovl_a
