// What the command line asks of the start-up.
#pragma once

#include <string>

namespace quarn {

struct StartupFlags {
    // "--game quarn2026": the launcher stays hidden and the game starts.
    bool autostart_game = false;
    const char* import_rom_path = nullptr;
    bool exit_after_import = false;
};

StartupFlags scan_command_line(int argc, const char* const* argv);

// A question the program answers on its standard output and then ends,
// before it starts anything or writes a file.
enum class CommandLineQuestion { None, Usage, Version };

// The first "--help" (or "-h") or "--version" anywhere on the line.
CommandLineQuestion command_line_question(int argc, const char* const* argv);
// One line for each option the program reads.
std::string usage_text();
std::string version_text();

} // namespace quarn
