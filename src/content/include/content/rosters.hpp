// The weekly rosters: the players and line-up files in the app folder's
// "rosters" folder, their lookups, their seeding from the content roots, the
// background check against the roster source, and the two settings that
// steer them.
#pragma once

#include <content/lineup.hpp>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dideve::config {
class Config;
}

namespace quarn {

// One player, copied freely.
struct RosterPlayer {
    std::string id;
    std::string first;
    std::string last;
    std::string team;
    int32_t number = -1;
    std::string pos;
    std::string depth;
    std::string status;
    int32_t skin = -1;
    int32_t heavy = 0;
};

std::filesystem::path rosters_dir();

// Lookups, from any thread. None raises for missing or broken files: they
// give empty results instead.

// The team's active players (not free agents, not the practice squad).
std::vector<RosterPlayer> roster_of(const std::string& team);
std::optional<RosterPlayer> roster_player(const std::string& id);
// The line-up for a game week: the Advanced season's week counted from 0, or
// a negative value outside one. Null means none (the pack's own rosters).
std::shared_ptr<const Lineup> lineup_now(int week);
std::array<std::string, lineup_slots> lineup_ids(const std::string& team, int week);
std::array<std::string, lineup_slots> full_ids(const std::string& team);
// The line-up an exported ROM carries.
std::shared_ptr<const Lineup> lineup_for_export(bool full);

// Start-up: seeds the folder, then starts a check unless one runs.
void rosters_check_start();
// Starts a check unless one runs.
void rosters_check_again();
// A step of the UI tick: repeats the check every 3 hours and shows queued
// messages once the game runs.
void rosters_update();
// The Settings summary of the source and the last update.
std::string rosters_status();

// The "lineups" choice and the "live_rosters" switch, registered once while
// the season settings are built.
void add_lineups_option(dideve::config::Config& config);
void add_live_rosters_option(dideve::config::Config& config);

// Copies the newest content root's roster snapshot in when it is newer.
void rosters_seed();
// Whether the program folder ships a roster hub.
bool rosters_build_source();

} // namespace quarn
