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
