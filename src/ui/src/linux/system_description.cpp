/*
 * Describes the system in one line, from os-release, uname and cpuinfo. Each value passes through
 * system_value, so one that can't be read appears as "?" and the line keeps its shape.
 */
#include "system_description.hpp"

#include <dideve/file_read.hpp>

#include <sys/utsname.h>

#include <sstream>
#include <string_view>
#include <vector>

namespace quarn {
namespace {

// The Apple path reads each value into 256 bytes; the same bound here.
std::string system_value(std::string value) {
    if (value.empty())
        return "?";
    // 255 characters and a closing zero make up the 256 bytes.
    value.resize(std::min<size_t>(value.size(), 255));
    return value;
}

// A "KEY=value" line of a small system file such as os-release, quotes
// taken off.
std::string file_value(const char* path, std::string_view key, char separator) {
    // Reads at most 1 MiB; a failed read gives an empty value.
    std::vector<uint8_t> bytes;
    if (dideve::read_regular_file(path, 1 << 20, bytes) != dideve::FileReadResult::Read)
        return {};
    std::istringstream lines(std::string(bytes.begin(), bytes.end()));
    for (std::string line; std::getline(lines, line);) {
        // Skips blanks between key and separator, as in "model name\t: X", where the key ends at
        // 10 and the colon is at 11. A longer key such as PRETTY_NAME_2 fails on its next
        // character. The first match wins, so cpuinfo's repeats for further cores are not reached.
        const size_t at = line.find_first_not_of(" \t", key.size());
        if (!line.starts_with(key) || at == std::string::npos || line[at] != separator)
            continue;
        const size_t start = line.find_first_not_of(" \t", at + 1);
        std::string value = start == std::string::npos ? std::string() : line.substr(start);
        // The size test keeps a lone quote from counting as both ends.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

} // namespace

std::string system_description() {
    utsname names{};
    const bool named = uname(&names) == 0;
    const std::string version = system_value(file_value("/etc/os-release", "PRETTY_NAME", '='));
    const std::string build = system_value(named ? names.release : "");
    const std::string model = system_value(named ? names.machine : "");
    const std::string cpu = system_value(file_value("/proc/cpuinfo", "model name", ':'));
    return "Linux " + version + " (" + build + "), " + model + ", " + cpu + "\n";
}

} // namespace quarn
