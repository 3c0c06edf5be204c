// The order of the team-select grid, rebuilt whenever the store is written
// into the game.
#pragma once

#include <content/team_store.hpp>

namespace quarn {

inline constexpr int most_teams = 32;

// Whether the game's front end works with the store's teams.
inline bool store_active(int teams) { return teams >= 2 && teams <= most_teams; }

// Any slot mapped onto one of n teams.
inline int team_in(int slot, int teams) { return ((slot % teams) + teams) % teams; }

void rebuild_select_order(const teamdata::Store& store);

} // namespace quarn
