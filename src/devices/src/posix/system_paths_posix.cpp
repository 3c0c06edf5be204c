#include "../system_paths.hpp"

#include <devices/utf8_path.hpp>

#include <cstdlib>

namespace fs = std::filesystem;

namespace quarn::devices {

const fs::path::value_type search_path_separator = ':';

std::optional<fs::path> environment_path(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<fs::path>(value) : std::nullopt;
}

fs::path program_file_name(const std::string& name) { return path_from_utf8(name); }

} // namespace quarn::devices
