#include <quarn/command_line.hpp>
#include <quarn/product.hpp>
#include <velmor/build_info.hpp>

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

// Unlike the options above these stand alone, so every argument is looked
// at, the last one too; a value after "--import-rom" is a path, never a
// question.
quarn::CommandLineQuestion quarn::command_line_question(int argc, const char* const* argv) {
    for (int i = 1; i < argc; i++) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--import-rom") == 0 || std::strcmp(argument, "--game") == 0) {
            i++;
            continue;
        }
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            return CommandLineQuestion::Usage;
        }
        if (std::strcmp(argument, "--version") == 0) {
            return CommandLineQuestion::Version;
        }
    }
    return CommandLineQuestion::None;
}

std::string quarn::usage_text() {
    return std::string("Usage: velmor [OPTION]...\n") + "Plays " + display_name +
           " from the ROM you give it.\n\n"
           "  --game " +
           mod_game_id +
           "      start the game at once, without the launcher\n"
           "  --import-rom FILE     store FILE (.z64, .n64, .v64, or a .zip holding one) as the game's ROM\n"
           "  --exit-after-import   after --import-rom FILE: end at once, with status 0 when the ROM was stored\n"
           "  --help                print this and end\n"
           "  --version             print the version and end\n";
}

// As GNU programs print it: the name and version first, then what else
// tells this build from another of the same version.
std::string quarn::version_text() {
    return std::string(program_name) + " " + version_string + " (build " + velmor::build::number_text + ", revision " +
           velmor::build::revision + ")\n";
}
