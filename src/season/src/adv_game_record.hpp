// One finished game of the Advanced season into the Season record: its
// score, and in the regular season the teams' running averages and the
// season highs.
#pragma once

#include <season/standings.hpp>

#include <cstdint>

namespace quarn {

void record_game(uint8_t* rdram, int week, int slot, const adv::Game& game);

} // namespace quarn
