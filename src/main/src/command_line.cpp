#include <quarn/command_line.hpp>
#include <quarn/product.hpp>

#include <cstring>

// Arguments are read in pairs, so a flag counts only with something after
// it: "--exit-after-import" alone is not seen, after "--import-rom P" it is.
quarn::StartupFlags quarn::scan_command_line(int argc, const char* const* argv) {
    StartupFlags flags;
    for (int i = 1; i < argc - 1; i++) {
        const char* argument = argv[i];
        const char* next = argv[i + 1];
        if (std::strcmp(argument, "--game") == 0 && std::strcmp(next, mod_game_id) == 0) {
            flags.autostart_game = true;
        }
        if (std::strcmp(argument, "--import-rom") == 0) {
            flags.import_rom_path = next;
        }
        if (std::strcmp(next, "--exit-after-import") == 0) {
            flags.exit_after_import = true;
        }
    }
    return flags;
}
