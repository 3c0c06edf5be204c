// The teams as an exported cartridge carries them.
#pragma once

#include <content/team.hpp>

#include <vector>

namespace quarn::cart {

// The game draws two skin shades: 1, 2, 3 and 5 become its darker one,
// every other value its lighter one.
void fold_skin_shades(std::vector<teamdata::Team>& teams);

} // namespace quarn::cart
