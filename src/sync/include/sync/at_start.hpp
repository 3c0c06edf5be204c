// What the program's start does for save sync before the game runs.
#pragma once

#include <filesystem>

namespace quarn {

// Puts in place the settings files an import staged in the last run.
void save_sync_at_start(const std::filesystem::path& config);

} // namespace quarn
