// The stored values of the two choices in the "season" settings.
#pragma once

#include <cstdint>

namespace quarn {

// A "season" setting, or `fallback` before the settings exist.
uint32_t stored_season_setting(const char* key, uint32_t fallback);
uint32_t stored_game();
uint32_t stored_season_mode();

} // namespace quarn
