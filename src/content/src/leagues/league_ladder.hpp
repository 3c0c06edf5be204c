#pragma once

#include <content/content_pack.hpp>

#include <cstdint>

namespace quarn {

// Writes the league's ladder into the freshly loaded front-end overlay.
void write_ladder(uint8_t* rdram, const pack::League& league);

} // namespace quarn
