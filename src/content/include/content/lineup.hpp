// A week's real-world lineup, or a chosen crew, as laid onto the teams.
#pragma once

#include <content/team.hpp>

#include <array>
#include <map>
#include <optional>
#include <string>

namespace quarn {

struct LineupPlayer {
    std::string last;
    int number = 0;
    int heavy = 0; // 0 when the lineup gives none
    int skin = -1; // negative when the lineup gives none
};

inline constexpr int lineup_slots = 15;

struct Lineup {
    std::string label;
    // By franchise id: the players the lineup sets, slots 0 to 14.
    std::map<std::string, std::array<std::optional<LineupPlayer>, lineup_slots>> teams;
};

// Writes one player into a team slot. A new name silences the announcer's
// call of the old one; a negative skin leaves the skin alone.
void write_player(teamdata::Team& team, int slot, const LineupPlayer& player);

} // namespace quarn
