// The Settings tab "Add-Ons": what the user has added to the game, one row
// each with its Remove, and the buttons that add more, fetch or update the
// 2026 Season, open the data folder and restart the game.
#pragma once

#include <filesystem>
#include <vector>

namespace quarn {

// Registers the tab, once, after the Bracket tab.
void create_addons_tab();

// What the open dialog hands back. Callable from any thread: the picks are
// installed on a worker thread, and the status line follows through the
// next frames of the tab.
void addons_pick(bool ok, const std::vector<std::filesystem::path>& paths);

} // namespace quarn
