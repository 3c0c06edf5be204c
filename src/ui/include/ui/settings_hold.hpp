// The settings hold: while Settings is open over a running game the game
// thread parks at the top of every dispatcher frame, and a change that shows
// in the picture is redrawn on a kept moment of the game.
#pragma once

#include <cstdint>

namespace quarn {

// UI tick step: decides whether the game holds and drives the kept moment.
void settings_hold_update();
// The same step once Settings' visibility and whether the game may be held
// are known, at a steady-clock millisecond of settings_hold_now_ms.
void settings_hold_tick(int64_t now_ms, bool settings_shown, bool game_holdable);
int64_t settings_hold_now_ms();
// A change that shows in the picture: a held game redraws once.
void settings_hold_redraw();
// Whether a moment may be kept for redraws on this device.
bool settings_redraw_possible();

// The dispatcher's frame-top gate, on the game thread: whether to park,
// whether to stay parked after each retrace, and parked or running again.
bool settings_hold_pass();
bool settings_hold_keep();
void settings_hold_held(bool parked);

} // namespace quarn

// Whether the game is held or about to be; the freeze rescue does not count
// it as stuck.
extern "C" bool quarn_settings_holding();
// True while held and for a few seconds after it ran again, which the save
// states treat like the warm-up after a load.
extern "C" bool quarn_settings_hold_settling();
