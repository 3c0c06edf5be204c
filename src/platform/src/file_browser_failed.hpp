// Where the platforms' file browser openers report a path they could not
// show, to the hook the shell set.
#pragma once

#include <quarn/platform.hpp>

#include <filesystem>

namespace quarn {

void report_file_browser_failed(const std::filesystem::path& path);

} // namespace quarn
