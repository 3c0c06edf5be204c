// The guided first start and its re-run as the builder: whether setup must
// run, its steps and screens, and the UI tick that reacts to answers,
// finished jobs and the Settings rows' requests.
#pragma once

#include <filesystem>
#include <string>

namespace quarn {

// At start, once the log is open.
void firstrun_app_up(const std::filesystem::path& app_folder, const std::string& build);
// Right after the settings are registered.
void firstrun_settings_loaded();
// The program was started with "--game": setup never starts by itself.
void builder_autostarted();
// The settings took the marker of a builder-made app.
void firstrun_builder_done_seen();
// Frame numbers 1 to 1000 of the launcher; setup starts on frame 30 when
// it must.
void firstrun_launcher_frame(int frame);
// Starts a run; a target of -1 keeps the current one.
void firstrun_start(const std::string& trigger, int target);
// Whether a question is still unanswered; the launcher offers Finish Setup.
bool firstrun_unfinished();
void firstrun_finish_setup_row();

// The UI tick's step, at most every 50 ms on the UI thread.
void builder_update();
// A Settings row's request for the next tick; the last one posted wins.
void firstrun_settings_row(int code);
// The Export ROM writer's end; true when the builder was waiting for it.
bool firstrun_export_finished(bool ok, const std::string& path, const std::string& detail);
// The launcher's line about the stored ROM.
std::string firstrun_rom_line();

} // namespace quarn
