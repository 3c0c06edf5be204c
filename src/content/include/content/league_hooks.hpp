// The game with a league pak's teams: the pak's images join the game's
// files at start, the game's mode menu greys the modes the pak does not
// offer, and the announcer calls league teams by their base franchise's
// name or not at all. Without an active league pak every hook does nothing.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

extern "C" {
// The game's mode menu: kind 0 once its entries are set up, 1 after the
// selection moved, 2 after the entries got their normal colour, 3 when an
// entry is chosen.
void quarn_league_menu(uint8_t* rdram, dideve_context* ctx, uint32_t kind);
// After the game filled the two team-name bank names for a match.
void quarn_league_bank(uint8_t* rdram);
}

namespace quarn {

// At game start, before the added files are committed.
void league_register_files();

} // namespace quarn
