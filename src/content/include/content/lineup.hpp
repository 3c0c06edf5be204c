// A week's real-world lineup as loaded from the rosters folder, or a chosen
// crew, as laid onto the teams: for each team, the players standing in its
// 15 slots.
#pragma once

#include <content/team.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace quarn {

inline constexpr int lineup_slots = 15;

// What the game needs of a filled slot.
struct LineupPlayer {
    std::string last;
    int32_t number = 0;
    int32_t heavy = 0; // 0 when the lineup gives none
    int32_t skin = -1; // negative when the lineup gives none
};

// Immutable once loaded, and shared.
struct Lineup {
    // The week key it was loaded for, or "full"; logged when it changes.
    std::string key;
    // By team code (the franchise id): a slot holds a player found with a
    // number of 0 or more.
    std::map<std::string, std::array<std::optional<LineupPlayer>, lineup_slots>> teams;
    // By team code: a slot holds the id of any player found.
    std::map<std::string, std::array<std::string, lineup_slots>> ids;
};

// The heavy look a player has in a slot: linemen always play heavy, the
// quarterback and the extra slot never do, the others carry their own.
int32_t heavy_for_slot(int slot, int32_t own);

// Writes one player into a team slot. A new name silences the announcer's
// call of the old one; a negative skin leaves the skin alone.
void write_player(teamdata::Team& team, int slot, const LineupPlayer& player);

} // namespace quarn
