// The save states' calls for the game, the input and the app: requests,
// slots and marks, Redo Play and menu steps, the app's background and
// foreground, and the queries about the game's state.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

extern "C" {

// Requests, from any thread: kind 1 saves, 2 loads the current slot.
void quarn_savestate_request(int32_t kind);
bool quarn_savestate_busy();
// True during the warm-up after a load and for 10 s from it, while frame
// times mean little.
bool quarn_savestate_settling();
void quarn_savestate_quiet(bool quiet);

// The game-thread tick: the game's process dispatcher calls it at the top of
// every pass, with an empty call-site stack. It may rewrite console RAM and
// the register file.
void quarn_savestate_tick(uint8_t* rdram, dideve_context* ctx);
// After the tick, on the game thread: true while a load waits for the
// signal processor's tasks to end, and the game builds no frame meanwhile.
bool quarn_savestate_holds_frames();

// Slots and marks.
void quarn_savestate_slot_step(uint8_t step);
void quarn_savestate_mark(int32_t kind, const char* name);
int32_t quarn_savestate_mark_status(const char* name);
void quarn_savestate_mark_cancel(const char* name);

// The app leaving and returning to the foreground.
void quarn_app_background();
void quarn_app_foreground();
bool quarn_app_in_background();

// Redo Play and menu steps.
void quarn_redo_play_top(uint8_t* rdram);
void quarn_redo_play_ended(uint8_t* rdram);
void quarn_redo_clear();
bool quarn_redo_request();
void quarn_menu_step_input(int32_t port, uint16_t* buttons);

// The game's state as the last tick saw it.
int32_t quarn_play_mode();
int32_t quarn_offense_side();
int32_t quarn_port_side(int32_t port);
int32_t quarn_touch_port();
}
