// The product's settings: every option of the General tab, the other tabs in
// their order, the start-up fixes, and the typed reads that the rest of the
// program uses. The reads may come from any thread (the game's hooks, the
// controllers, the crash-report sender): they answer from values that the
// options' change handlers keep, never from the configuration itself, which
// has no lock, and they answer the default before the settings exist.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace quarn {

// Once, on the main thread, before the UI and the runtime start.
void init_config();

// A bool or choice option of the General tab by key, as 0 or 1 or the
// choice's value; 0 for a key that is neither.
uint32_t general_setting(const std::string& key);
bool general_setting_on(const std::string& key);

bool player1_rumble();
// The Rumble Strength in percent, 0 to 100.
double rumble_strength();
unsigned button_icons();
bool redo_play_enabled();
bool savestate_buttons();
unsigned fullscreen_button();
bool two_screens_setting();
// Asks for the next two-screen layout (any thread); the UI tick applies it,
// saves it and shows its name.
void ds_screens_next();
void ds_screens_update();
bool potato_frame_copy();
// Asked once by the launcher's set-up: true starts the game at once.
bool skip_launcher();

// Whether opening Settings during a game holds it.
extern std::atomic<bool> settings_freeze_on;

// The development view: options and tabs only Debug Mode shows.
void show_development(bool on);
void toggle_development();

// Runs one slow job on a thread of its own; a job asked for while another
// runs is dropped. After stop_off_ui_jobs no job starts any more.
void off_ui_thread(std::function<void()> job);
// Waits up to the given time for the running job; true when none runs.
bool stop_off_ui_jobs(int milliseconds);

} // namespace quarn

// The game's intro screens and its Rumble Pak notice ask whether to skip.
extern "C" int quarn_skip_intros();
extern "C" int quarn_skip_rumble_screen();
// The two-screen layout: 0 Both, 1 Companion, 2 Stylus, 3 Controller.
extern "C" int quarn_ds_screen_mode;
