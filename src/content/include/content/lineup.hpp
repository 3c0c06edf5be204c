// A week's real-world lineup as loaded from the rosters folder: for each
// team, the players standing in its 15 slots.
#pragma once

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
    int32_t heavy = 0;
    int32_t skin = -1;
};

// Immutable once loaded, and shared.
struct Lineup {
    // The week key it was loaded for, or "full".
    std::string key;
    // By team code: a slot holds a player found with a number of 0 or more.
    std::map<std::string, std::array<std::optional<LineupPlayer>, lineup_slots>> teams;
    // By team code: a slot holds the id of any player found.
    std::map<std::string, std::array<std::string, lineup_slots>> ids;
};

} // namespace quarn
