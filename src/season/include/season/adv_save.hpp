// The Advanced season's identity, which its season files carry.
#pragma once

#include <cstdint>

namespace quarn {

// Draws a new season id: the season about to start has no file yet.
void adv_save_new_season();

} // namespace quarn
