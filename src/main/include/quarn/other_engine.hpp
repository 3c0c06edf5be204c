// The hand-over to a second, classic engine installed beside the program,
// and the stored choice between the two.
#pragma once

#include <filesystem>
#include <string>

namespace quarn {

bool other_engine_available();
std::string other_engine_title();
bool engines_share_rom();
bool other_engine_has_rom();
// Called by the program's start.
void experience_started();
void experience_switch();
// Called by the program's end with its argument vector.
void experience_exec(char** argv);
// True when the other engine took the file.
bool experience_hand_over(const std::filesystem::path& path);
// Starts the program again with the same arguments.
void relaunch_self(char** argv);

// The file that holds the stored engine choice.
std::filesystem::path experience_file();
// Removes the stored engine choice (Reset Data).
void experience_reset();

} // namespace quarn
