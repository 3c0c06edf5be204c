// What the teams and packs ask of the product's other parts: the season
// modes, the Season settings' roster choice, the weekly rosters and the
// crews. The program links their answers in.
#pragma once

#include <content/lineup.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quarn {

// Whether the run plays the game as it shipped, with its 31 teams.
bool original_game();
bool advanced_mode();
// The Season settings' roster choice (2 in the 1999 game), and the id of
// the extra pack it names, if any.
int rosters_setting();
std::string rosters_pack_id();
// The lineup for a week (-1 for none), or none.
std::shared_ptr<const Lineup> lineup_now(int week);
// The saved crew of a franchise, by slot.
std::map<int, LineupPlayer> crew_players(const std::string& franchise);
// The season's last step after a front-end overlay load, with the franchise
// of each team slot: the Advanced season's, or the standard season's.
void adv_on_ovl_b(uint8_t* rdram, const std::vector<std::string>& franchise_by_slot);
void s32_on_ovl_b(uint8_t* rdram, const std::vector<std::string>& franchise_by_slot);

} // namespace quarn
