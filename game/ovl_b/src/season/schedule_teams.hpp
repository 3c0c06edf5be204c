// The two teams of a week's game record: through the division table for a
// regular game, through the bracket for a playoff game; and the row of a
// schedule table without a game.
#pragma once

#include "season_code.hpp"

namespace ovl_b {

struct Teams {
    uint32_t home;
    uint32_t away;
};

// A playoff record in a week other than the four rounds gives `previous`.
Teams record_teams(uint8_t* rdram, uint32_t week, uint32_t record, Teams previous);

// A row without a game: the team (0xFF for none), no opponent, no scores.
inline void write_blank_row(uint8_t* rdram, uint32_t row, uint32_t team, uint16_t flags) {
    byte(rdram, row + schedule_entry::home) = static_cast<uint8_t>(team);
    byte(rdram, row + schedule_entry::away) = none;
    byte(rdram, row + schedule_entry::home_score) = none;
    byte(rdram, row + schedule_entry::away_score) = none;
    half(rdram, row + schedule_entry::flags) = flags;
}

} // namespace ovl_b
