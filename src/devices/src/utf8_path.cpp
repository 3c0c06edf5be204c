/*
 * Converts between paths and UTF-8 text held in plain chars, going through char8_t strings both
 * ways so that the encoding is explicit.
 */
#include <devices/utf8_path.hpp>

namespace fs = std::filesystem;

namespace quarn::devices {

std::string utf8_path(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

fs::path path_from_utf8(std::string_view text) { return fs::path(std::u8string(text.begin(), text.end())); }

} // namespace quarn::devices
