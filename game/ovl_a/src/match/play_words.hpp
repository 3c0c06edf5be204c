// The work of the play process that only reads and writes console RAM (and
// draws random numbers or asks routines that cannot wait): the match's
// set-up words, a play's set-up, its result's bookkeeping and the period's
// end. The process itself makes every call that can wait, in between.
#pragma once

#include "../ovl_a_code.hpp"

namespace ovl_a {

// Match set-up.
void set_up_match_words(uint8_t* rdram, dideve_context* ctx, uint32_t match_type);
void settle_option_codes(uint8_t* rdram, dideve_context* ctx);

// Whether a team has a human on one of its ports.
bool team_has_human(uint8_t* rdram, uint32_t team);

// The top of a play: its words and the possession count.
void begin_play_words(uint8_t* rdram, dideve_context* ctx, uint32_t match_type, bool first_kickoff);

// Kickoffs: the opening one, the kicking team's onside choice, and the two
// set-ups after it.
void set_up_opening_kickoff(uint8_t* rdram);
bool onside_kick_chosen(uint8_t* rdram, dideve_context* ctx);
void set_up_regular_kickoff(uint8_t* rdram);
void set_up_onside_kickoff(uint8_t* rdram);
void place_kickoff_ball(uint8_t* rdram, dideve_context* ctx);

// The try after a touchdown is skipped when time has run out late in the
// match and the scoring team leads.
bool try_skipped(uint8_t* rdram, dideve_context* ctx);
// The try's team chose the kick: no play is run.
bool try_kick_chosen(uint8_t* rdram);
void count_fourth_down_try(uint8_t* rdram);
// The first port whose player wants the play-call help, or -1.
int32_t play_call_help_port(uint8_t* rdram);

void set_up_snap_words(uint8_t* rdram, dideve_context* ctx);
void reset_ball_for_snap(uint8_t* rdram);

// Pre-snap rounds.
void begin_presnap_round(uint8_t* rdram, dideve_context* ctx, bool first_kickoff);
bool restart_requested(uint8_t* rdram);
void count_down_presnap(uint8_t* rdram);
bool play_set_flags_any(uint8_t* rdram, uint32_t flags);

// End of a play: the dead-ball spot in yards from the goal line of the team
// with the ball, and the handler of the play's result column, or 0.
void close_live_play(uint8_t* rdram);
uint32_t end_of_play_spot(uint8_t* rdram);
uint32_t result_handler(uint8_t* rdram);
void limit_ball_spot(uint8_t* rdram);

// Bookkeeping of the result. The streak check and the result switch tell
// which cues the process plays.
bool offense_lost_ground(uint8_t* rdram);
bool offense_streak_hot(uint8_t* rdram);
// Ends the offense's streak, counts the defense's loss; true when the
// defense's streak starts with it.
bool count_defense_stop(uint8_t* rdram, dideve_context* ctx);
// The record of the defense's streak player when he is engaged with
// someone, or 0.
uint32_t engaged_streak_player(uint8_t* rdram);
void credit_streak_player(uint8_t* rdram);
void reset_defense_loss_streak(uint8_t* rdram);
void record_play_statistics(uint8_t* rdram);
// The result switch: true when the streak-ended cue is to be played. The
// turnover-on-downs marker is written into `turnover_on_downs`.
bool apply_play_result(uint8_t* rdram, dideve_context* ctx, uint32_t& turnover_on_downs);
void close_play_words(uint8_t* rdram, bool turnover_on_downs);
void close_streak_and_spot(uint8_t* rdram);

// Period end: what the clock check does after a play.
enum class PeriodEnd { none, quarter_break, halftime, overtime, final_whistle };
PeriodEnd period_end(uint8_t* rdram, dideve_context* ctx);
void copy_match_results(uint8_t* rdram);
bool match_goes_on(uint8_t* rdram);

} // namespace ovl_a
