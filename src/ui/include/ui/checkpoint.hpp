// Game checkpoints ("Resume Interrupted Games"): the state of a match in
// progress is kept at every play, and the same match picks up from it after
// a crash or a quit.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

namespace quarn {

// UI tick step: once a run, offers to recover a match the app closed in.
void checkpoint_startup_prompt();
// Part of the quit request: true when a match in progress asked the user.
bool checkpoint_quit_prompt();
// Another way of resuming took over: this run's checkpoint goes.
void checkpoint_discard_on_quit();
// The other team of a kept checkpoint in this game mode when `team` plays
// on `side` in it, else -1.
int checkpoint_opponent(uint8_t* rdram, int side, uint32_t team);

} // namespace quarn

extern "C" {
// The match's play process: at every play's top, before the first play, at
// the final whistle.
void quarn_checkpoint_save(uint8_t* rdram);
void quarn_checkpoint_restore(uint8_t* rdram);
void quarn_checkpoint_clear();
// The game-clock process, each pass after it put its clock in s0.
void quarn_checkpoint_clock(uint8_t* rdram, dideve_context* ctx);
// The pause menu's quit, after the game's own question; asks whether to
// keep the checkpoint.
void quarn_checkpoint_pause_quit(uint8_t* rdram, dideve_context* ctx);
// The versus screen before a match: the line saying a checkpoint resumes.
void quarn_checkpoint_vs(uint8_t* rdram, dideve_context* ctx);
}
