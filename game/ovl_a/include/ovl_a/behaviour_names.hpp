// The computer players' behaviours: the per-tick lists of who chases the
// ball player, who blocks whom and how open each receiver is, the AI step's
// mode word, and the overlay's per-skill tables and limits the behaviours
// roll and steer against.
#pragma once

#include <ovl_a/ai_names.hpp>
#include <ovl_a/control_names.hpp>

#include <bit>
#include <cstdint>

namespace ovl_a {

// Lists of up to seven player indices (or list positions), ending with -1
// when shorter. The chasers' list, count and flags are in ai_names.hpp.
inline constexpr uint32_t list_length = 7;
inline constexpr uint32_t chaser_order = 0x8033A500; // chaser positions by chase time
inline constexpr uint32_t chase_time = 0x8033A330;   // ticks a chaser needs to the ball player
inline constexpr uint32_t blocker_list = 0x8033A540;
// [chaser position][blocker position], rows of seven words.
inline constexpr uint32_t block_time = 0x8033A370;
inline constexpr uint32_t block_cost = 0x8033A438;
inline constexpr uint32_t block_row = 4 * list_length;
inline constexpr uint32_t receiver_list = 0x8033A560;
inline constexpr uint32_t receiver_count = 0x8033A5DC;
inline constexpr uint32_t cover_list = 0x8033A580;
inline constexpr uint32_t cover_count = 0x8033A5E0;
inline constexpr uint32_t receiver_cover = 0x8033A5A0;  // defenders in time, a receiver position
inline constexpr uint32_t receiver_rating = 0x8033A5C0; // openness in yards, a receiver position

// AI record words of the behaviours: a remembered point (the wander or
// catch point), a moving point with its step per frame, the ticks a
// defender follows it, a partner's order, a wait, a countdown and the
// script priority; and the flags they keep.
namespace ai {
inline constexpr uint32_t point_x = 0x2C;
inline constexpr uint32_t point_z = 0x34;
inline constexpr uint32_t moving_x = 0x3C;
inline constexpr uint32_t moving_z = 0x40;
inline constexpr uint32_t moving_step_x = 0x44;
inline constexpr uint32_t moving_step_z = 0x48;
inline constexpr uint32_t follow_ticks = 0x4C;
inline constexpr uint32_t order_ticks = 0x54;
inline constexpr uint32_t order_stick = 0x58;
inline constexpr uint32_t wait_ticks = 0x60;
inline constexpr uint32_t countdown = 0x64;
inline constexpr uint32_t priority_count = 0x68;

inline constexpr uint32_t flag_moving_point = 0x4;
inline constexpr uint32_t flag_reaction_over = 0x8;
inline constexpr uint32_t flag_order = 0x40;
inline constexpr uint32_t flag_catch_point = 0x200;
inline constexpr uint32_t flag_receiver = 0x400;
inline constexpr uint32_t flag_landing = 0x800;
inline constexpr uint32_t flag_follow_ball = 0x1000;
} // namespace ai

// The pursuit speed most behaviours run at.
inline constexpr float normal_speed = std::bit_cast<float>(0x3F933333u); // 1.15

// The steering search's scoring routines the behaviours hand it: the
// pursuit of the ball, the passer in the pocket, level with a marked
// partner, and running with the ball.
inline constexpr uint32_t chase_scorer = 0x803172F8;
inline constexpr uint32_t pocket_scorer = 0x803174FC;
inline constexpr uint32_t mark_scorer = 0x80317860;
inline constexpr uint32_t run_scorer = 0x80317994;

// The AI step's second argument, kept for the behaviours: non-zero leaves
// the buttons alone.
inline constexpr uint32_t ai_step_mode = 0x80368570;

// Player roles the behaviours test.
inline constexpr uint32_t role_fast = 3;
inline constexpr uint32_t role_passer = 5;
inline constexpr uint32_t role_receiver = 7;
inline constexpr uint32_t role_rusher = 8;

// Behaviour states (player::role, +0xB6C).
inline constexpr uint32_t behaviour_idle = 0;
inline constexpr uint32_t behaviour_rush = 1;
inline constexpr uint32_t behaviour_man = 2;
inline constexpr uint32_t behaviour_block = 3;
inline constexpr uint32_t behaviour_ball = 4;
inline constexpr uint32_t behaviour_zone = 6;

// anim_flags: an action is playing.
inline constexpr uint32_t anim_action = 0x2;
// Motion states of a dive at another player.
inline constexpr uint32_t dive_move_a = 72;
inline constexpr uint32_t dive_move_b = 76;

// Per-skill tables (a word or f32 a `team_skill` index): the cut's chance
// factor and the ticks a fooled defender follows the moving point.
inline constexpr uint32_t cut_chance_factors = 0x80335C00;
inline constexpr uint32_t cut_follow_base = 0x80335C30;
inline constexpr uint32_t cut_follow_span = 0x80335C60;
// How far out (f64, |x| then |z|) the two escape points may lie.
inline constexpr uint32_t escape_limits_a = 0x803387F0;
inline constexpr uint32_t escape_limits_b = 0x80338800;

// The defence's fixed scripts for a flood to one side (main-segment data),
// and per skill the least and most ticks before a zone target is chosen
// again.
inline constexpr uint32_t flood_script_left = 0x8028CDAC;
inline constexpr uint32_t flood_script_right = 0x8028CDCC;
inline constexpr uint32_t zone_refresh_least = 0x80335C90;
inline constexpr uint32_t zone_refresh_most = 0x80335CC0;

// Per skill of the defender's side: the spread of the pass reaction's
// countdown in ticks, and the chances in percent that he plays the
// receiver rather than the catch point and that he reacts at all.
inline constexpr uint32_t pass_reaction_spread = 0x803358A0;
inline constexpr uint32_t receiver_play_chances = 0x80335B40;
inline constexpr uint32_t pass_reaction_chances = 0x80335B70;

// Per skill of the ball holder's side: the chance in percent that he tries
// an evasive move, and the most moves with buttons 64 and 80 a side asks
// for in a game.
inline constexpr uint32_t holder_move_chances = 0x80335900;
inline constexpr uint32_t holder_spin_limits = 0x803359C0;
inline constexpr uint32_t holder_hurdle_limits = 0x803359F0;

// The blocking assignment the live play rebuilds every tick.
inline constexpr uint32_t chase_comparator = 0x8031603C;

// The computer player without the ball.
inline constexpr uint32_t dive_script = 0x8026D443;
inline constexpr uint32_t late_catch_script = 0x80270977;
// The debug texts of the trace and of an unknown command.
inline constexpr uint32_t trace_turn = 0x803385C4;
inline constexpr uint32_t trace_yard = 0x803385DC;
inline constexpr uint32_t trace_run_start = 0x80338618;
inline constexpr uint32_t trace_run_end = 0x803385F8;
inline constexpr uint32_t trace_wander = 0x80338638;
inline constexpr uint32_t trace_block = 0x803385A4;
inline constexpr uint32_t unknown_command = 0x80338658;

} // namespace ovl_a
