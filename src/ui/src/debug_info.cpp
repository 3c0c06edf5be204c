/*
 * Builds the plain text for a problem report: version, system, ROM, rosters, controllers and
 * folders. debug_info joins the lines made by the helpers with answers from the product services.
 * A system value that cannot be read becomes a placeholder instead of stopping the report.
 */
#include <ui/services.hpp>
#include <ui/support_files.hpp>

#include <dideve/file_read.hpp>
#include <dideve/version.hpp>
#include "app_folder.hpp"

#include <SDL.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <sstream>
#include <string_view>

namespace quarn {
namespace {

// The Apple path reads each value into 256 bytes; the same bound here.
std::string system_value(std::string value) {
    if (value.empty())
        return "?";
    // 255 characters and a closing zero would fill those 256 bytes.
    value.resize(std::min<size_t>(value.size(), 255));
    return value;
}

// A "KEY=value" line of a small system file such as os-release, quotes
// taken off.
std::string file_value(const char* path, std::string_view key, char separator) {
    std::vector<uint8_t> bytes;
    if (dideve::read_regular_file(path, 1 << 20, bytes) != dideve::FileReadResult::Read)
        return {};
    std::istringstream lines(std::string(bytes.begin(), bytes.end()));
    for (std::string line; std::getline(lines, line);) {
        // The search starts right behind the key: for "model name", a tab and ": X" it begins at
        // 10, skips the tab and finds the colon at 11. A longer key with the same beginning, such
        // as PRETTY_NAME_X, meets "_" instead of the separator and is passed over. A line no
        // longer than the key gives npos, which is tested before it is used as an index.
        const size_t at = line.find_first_not_of(" \t", key.size());
        if (!line.starts_with(key) || at == std::string::npos || line[at] != separator)
            continue;
        const size_t start = line.find_first_not_of(" \t", at + 1);
        std::string value = start == std::string::npos ? std::string() : line.substr(start);
        // The length test keeps a lone quote from counting as both ends.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // The first match wins; /proc/cpuinfo can repeat the key for each processor, and one name
        // is enough.
        return value;
    }
    return {};
}

std::string system_line() {
    utsname names{};
    const bool named = uname(&names) == 0;
    const std::string version = system_value(file_value("/etc/os-release", "PRETTY_NAME", '='));
    const std::string build = system_value(named ? names.release : "");
    const std::string model = system_value(named ? names.machine : "");
    const std::string cpu = system_value(file_value("/proc/cpuinfo", "model name", ':'));
    return "Linux " + version + " (" + build + "), " + model + ", " + cpu + "\n";
}

std::string controllers_line() {
    std::string line = "Controllers:";
    bool any = false;
    // SDL returns a negative count on failure; the loop is then skipped and the line says none.
    for (int i = 0; i < SDL_NumJoysticks(); i++) {
        if (!SDL_IsGameController(i))
            continue;
        const char* name = SDL_GameControllerNameForIndex(i);
        line += any ? ", " : " ";
        line += name != nullptr ? name : "unknown";
        any = true;
    }
    return line + (any ? "\n" : " none\n");
}

// The folder as the user would type it: a home prefix becomes "~".
std::string shown_folder() {
    const std::string path = app_folder().string();
    for (const char* variable : {"HOME", "USERPROFILE"}) {
        const char* home = std::getenv(variable);
        // A home of "/" would match every absolute path, so values of one character are skipped.
        if (home == nullptr || std::string_view(home).size() < 2)
            continue;
        if (path.starts_with(home))
            return "~" + path.substr(std::string_view(home).size());
    }
    return path;
}

} // namespace

std::string debug_info() {
    const ProductUiServices& services = product_ui_services();
    const std::string rom = services.stored_rom_display_name();
    const std::string pack = services.active_pack_id();
    const std::string folder = shown_folder();
    return "Velmor " + dideve::get_project_version().to_string() + " (build " VELMOR_BUILD_NUMBER
           ", " VELMOR_REVISION ")\n" +
           system_line() + "ROM: " + (rom.empty() ? "not a known release (or none loaded)" : rom) + "\n" +
           "Rosters: " + (pack.empty() ? "the ROM's own" : pack) + "\n" + "Roster updates: " + services.rosters_status() +
           "\n" + controllers_line() + "App folder: " + folder + "\n" + "Log: " + folder +
           "/quarn.log (attach it to the report)\n";
}

} // namespace quarn
