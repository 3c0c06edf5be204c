// Paths as UTF-8 text, both ways: for the zip library, another program's
// arguments and environment and the log, and from the text that SDL and
// the command line hand in. On Windows a path is UTF-16, and its narrow
// forms are neither UTF-8 nor one code page: a narrow file name opens in
// the ANSI code page, and the C++ library takes a narrow path's bytes one
// by one as characters.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quarn::devices {

std::string utf8_path(const std::filesystem::path& path);
std::filesystem::path path_from_utf8(std::string_view text);

} // namespace quarn::devices
