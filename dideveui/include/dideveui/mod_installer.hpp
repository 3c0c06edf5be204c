// Installing mod files the user hands to the program, dropped on the window
// or chosen in the mod menu's install dialog. Callers have no UI context
// open on their thread.
#pragma once

#include <filesystem>
#include <vector>

namespace dideveui {

void drop_files(const std::vector<std::filesystem::path>& paths);

} // namespace dideveui
