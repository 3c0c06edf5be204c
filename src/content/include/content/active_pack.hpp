// The one content pack of a run: chosen from the environment, the app
// folder's "packs"/"active.txt" or the Season settings' roster choice, read
// and checked once at the first question about it, and kept for the rest of
// the run. A broken pack is reported once and the game plays without it.
#pragma once

#include <content/content_pack.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace quarn {

struct ActivePack {
    std::optional<pack::Pack> pack;
    // The folder of the pack's file while a pack is active; empty otherwise.
    std::filesystem::path folder;
};

// Reads the pack on the first call, from whichever thread asks first;
// others asking meanwhile wait for it.
const ActivePack& active_pack();

// Which pack file this run uses; empty for none. Logs the roster choice it
// falls back on, and posts a notice for an id that is no pack name.
std::filesystem::path find_pack_file();

std::string active_pack_id();
std::filesystem::path active_pack_dir();
bool league_active();
// The active pack's season, else the built-in roster pack's, else null.
const SeasonData* pack_season();

// A franchise's team as the store names it now ("City Nickname"), or the id
// when no team has it.
std::string team_display_name(const std::string& franchise);
// The team a team-select slot shows.
int team_of_slot(int slot);

} // namespace quarn
