// Paths as text. A path leaves the standard library as UTF-8: for the zip
// library, for another program's arguments and environment, and for the
// log. On Windows a path is UTF-16 and its plain narrow form would be the
// ANSI code page's, which cannot hold every name a folder may have.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quarn::devices {

std::string utf8_path(const std::filesystem::path& path);
std::filesystem::path path_from_utf8(std::string_view text);

} // namespace quarn::devices
