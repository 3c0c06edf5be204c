// The program's log: everything written to standard output and standard
// error reaches both the terminal and "quarn.log" in the app folder.
#pragma once

#include <filesystem>
#include <string>

namespace quarn {

void log_init(const std::filesystem::path& app_folder, const std::string& version);
void log_shutdown();
bool log_is_up();
// Hands the standard streams back to the terminal and waits (briefly) until
// everything written so far has reached the log file: fatal paths call it
// right before the process ends so that their last line is not lost.
void log_drain();

std::filesystem::path downloads_folder();
std::filesystem::path documents_folder();
void open_in_file_browser(const std::filesystem::path& folder);
void reveal_in_file_browser(const std::filesystem::path& file);

} // namespace quarn

// Writes the game-state lines of a crash report with plain descriptor
// writes (it runs inside the crash handler).
extern "C" void quarn_crash_details(int fd);
