// How often the game really shows a new picture, measured on every VI, and
// the UI tick's own counters for diagnostics.
#pragma once

#include <cstdint>
#include <string>

namespace quarn {

// VI thread.
void fps_vi_tick();
// The measurement itself, with the VI's origin and the time in nanoseconds.
void fps_vi_tick_at(uint32_t origin, uint64_t now_ns);
float fps_last_second();
uint64_t game_frames();
int shown_fps();
int shown_worst_tenths();

// UI thread, once per tick.
void fps_update();
// The badge's text for a published pair.
std::string fps_badge_text(int fps, int worst_ms);

void ui_tick();
uint64_t ui_ticks();
// Stores the pointer, not the text: pass names that live for the whole run.
const char* ui_step(const char* name);
const char* ui_step_name();

} // namespace quarn
