// What the shell uses of save states, controller paks, data resets and crash
// reports.
#pragma once

#include <divederirid/context.hpp>

#include <atomic>
#include <filesystem>

extern "C" {
void quarn_ss_note_start(int32_t thread);
void quarn_ss_note_stop(uint8_t* rdram, int32_t thread);
void quarn_ss_note_destroy(int32_t thread);
void quarn_thread_created(uint8_t* rdram, dideve_context* ctx);

// Requests to the save-state tick. Kinds: 1 save, 2 load.
bool quarn_savestate_busy();
void quarn_savestate_request(int kind);
void quarn_savestate_mark(int kind, const char* name);
void quarn_savestate_quiet(bool quiet);
// The selected slot (1-4) moves by `step`, 255 being one back.
void quarn_savestate_slot_step(uint8_t step);
bool quarn_redo_request();
// The offer cards' reading of a port's buttons.
void quarn_menu_step_input(int port, uint16_t* buttons);
}

namespace quarn {

// "start" or "quit".
void reset_data_pending(const std::filesystem::path& app_folder, const char* moment);
void crash_report_at_start();
void savestate_startup_prompt();
bool savestate_quit_prompt();
void rescue_watch(double seconds_since_frame);
extern std::atomic<bool> background_hold;

} // namespace quarn
