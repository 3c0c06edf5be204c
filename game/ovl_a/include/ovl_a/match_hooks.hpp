// The product's hooks that the match calls on the game thread with console
// RAM: the match checkpoint, the house rules, the play log, the uniform
// sets, the receiver of a human's pass, the computer's conversion choice
// and the party tournament.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

extern "C" {
// Once at the match's set-up: a stored checkpoint of this match is written
// back into console RAM.
void quarn_checkpoint_restore(uint8_t* rdram);
// At the top of every play.
void quarn_checkpoint_save(uint8_t* rdram);
// At the final whistle.
void quarn_checkpoint_clear();
// After each play's result switch, in this order.
void quarn_rules_play_ended(uint8_t* rdram);
void quarn_play_ended(uint8_t* rdram);
// Scores level at the end of a period: nonzero ends the match as a tie.
int32_t quarn_rules_end_tied_game(uint8_t* rdram, int32_t period_index);
// At a kickoff, before the game sets the uniforms up: a0 side 0's team, a1
// its alternate-uniform flag, a2 side 1's team, a3 its flag. The product
// decides the two flags, which the uniforms' set-up then reads.
void quarn_uniform_kickoff(dideve_context* ctx);
// A human's pass: the receiver to throw to (-1 none), given the passer's
// record and the game's own pick.
int32_t quarn_pass_target(uint8_t* rdram, uint32_t passer, int32_t picked);
// The computer's choice on a conversion try for side a0: nonzero when the
// smarter play calling decided, with v0 1 to go for two and 0 to kick.
int32_t quarn_cpu_go_for_two(uint8_t* rdram, dideve_context* ctx);
// Each tick of the game clock: a clock restored from a checkpoint and not
// yet applied replaces the running count in s0 and the clock word, once.
void quarn_checkpoint_clock(uint8_t* rdram, dideve_context* ctx);
// The house rules' play clock: its seconds, given the game's own.
int quarn_play_clock_seconds(uint8_t* rdram, int seconds);
// The house rules' extra point: nonzero when a kick the game let stand
// misses.
int quarn_pat_missed();
// A tournament match recorded at the match's end.
void quarn_tournament_recorded(uint8_t* rdram);
}
