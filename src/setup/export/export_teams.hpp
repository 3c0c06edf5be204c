// The teams as an exported cartridge carries them.
#pragma once

#include <content/team.hpp>

#include <vector>

namespace quarn::cart {

// The game draws two skin shades: 1, 2, 3 and 5 become its darker one,
// every other value its lighter one.
void fold_skin_shades(std::vector<teamdata::Team>& teams);

// Team select's A-Z order: the team indices sorted by city, then by select
// name, both lower-cased; teams that compare equal keep their order.
std::vector<uint8_t> team_select_order(const std::vector<teamdata::Team>& teams);

} // namespace quarn::cart
