// What the command line asks of the start-up.
#pragma once

namespace quarn {

struct StartupFlags {
    // "--game quarn2026": the launcher stays hidden and the game starts.
    bool autostart_game = false;
    const char* import_rom_path = nullptr;
    bool exit_after_import = false;
};

StartupFlags scan_command_line(int argc, const char* const* argv);

} // namespace quarn
