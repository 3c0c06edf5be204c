// The app's stays in the background: mid-game the game is paused and saved
// to the Auto slot, then held until the app returns.
#pragma once

#include <atomic>
#include <cstdint>

union SDL_Event;

namespace quarn::savestate {

extern std::atomic<bool> in_background;
// 0 idle; from 1 on, the passes since the app left in the middle of a game.
extern std::atomic<int32_t> pause_then_save;
// Hold the game once the pending request is done.
extern std::atomic<bool> hold_after_save;

// The SDL event watch the tick installs.
int auto_save_watch(void* userdata, SDL_Event* event);
// Tick step: counts the passes after the pause and then asks for the Auto
// slot's save.
void auto_slot_countdown();

} // namespace quarn::savestate
