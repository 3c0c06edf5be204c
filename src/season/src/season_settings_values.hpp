// The stored values of the two choices in the "season" settings.
#pragma once

#include <cstdint>

namespace quarn {

uint32_t stored_game();
uint32_t stored_season_mode();

} // namespace quarn
