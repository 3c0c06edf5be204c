// What the teams' overlay-load hook asks of the product's other parts: the
// active content pack, the season modes, the weekly rosters and the crews.
// The program links their answers in.
#pragma once

#include <content/lineup.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quarn {

// The active content pack's id (empty for none), and whether it is a league.
std::string active_pack_id();
bool league_active();
bool advanced_mode();
// The lineup for a week (-1 for none), or none.
std::shared_ptr<const Lineup> lineup_now(int week);
// The saved crew of a franchise, by slot.
std::map<int, LineupPlayer> crew_players(const std::string& franchise);
// The season's last step after a front-end overlay load, with the franchise
// of each team slot: the Advanced season's, or the standard season's.
void adv_on_ovl_b(uint8_t* rdram, const std::vector<std::string>& franchise_by_slot);
void s32_on_ovl_b(uint8_t* rdram, const std::vector<std::string>& franchise_by_slot);

} // namespace quarn
