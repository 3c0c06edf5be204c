// What the shell uses of save states, controller paks, data resets and crash
// reports.
#pragma once

#include <saves/savestate.hpp>
#include <saves/services.hpp>
#include <saves/threads.hpp>

#include <filesystem>

namespace quarn {

// Hands the save states the shell's status line, frame rate, overlays and
// app folder, and the neighbours they ask about.
void install_savestate_services();

// "start" or "quit".
void reset_data_pending(const std::filesystem::path& app_folder, const char* moment);
void crash_report_at_start();
void savestate_startup_prompt();
bool savestate_quit_prompt();
void rescue_watch(double seconds_since_frame);

} // namespace quarn
