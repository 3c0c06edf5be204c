// The 32-team game: the store built once from the ROM's 31 teams and the
// 32nd franchise's file, and the files that game needs, registered at start.
#pragma once

#include <functional>
#include <string>

namespace quarn {

// A team nickname's franchise id, or empty text.
using FranchiseMapping = std::function<std::string(const std::string& nickname)>;

// Builds the store: the 31 teams alone in the 1999 game, else with the 32nd
// team of "houston.json" (a stand-in when there is none usable).
void e32_build_store(const FranchiseMapping& mapping);
// Registers the 32nd team's images and the right-side VS helmets.
void e32_register_files();
// The team a team-select slot shows: slots wrap over the store's teams.
int e32_team_of_slot(int slot);

} // namespace quarn
