// A division standings row as the game's season screens read it: 40 bytes
// of counts, points and win percentages.
#pragma once

#include <season/standings.hpp>

#include <cstdint>

namespace quarn {

inline constexpr uint32_t standings_row_size = 40;

void write_standings_row(uint8_t* rdram, uint32_t address, const adv::TeamLine& line);

} // namespace quarn
