// The end-of-season rating after a won championship game, shown by the
// game's own rating screens.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

namespace quarn {

void season_rating(uint8_t* rdram, dideve_context* ctx, int32_t option);

} // namespace quarn
