// Where the product's teams reach the game: after every front-end overlay
// load from the ROM, and at team select when the tables were found empty.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>
#include <string>
#include <vector>

extern "C" {
// Called by the game's DMA routine after every whole ROM-to-RAM transfer,
// with the ROM offset and console address just past the bytes moved.
void quarn_on_dma_done(uint8_t* rdram, uint32_t rom_end, uint32_t ram_end);
void quarn_e32_team_select(uint8_t* rdram, dideve_context* ctx);
// Writes the store into the game's tables.
void quarn_e32_refresh(uint8_t* rdram);
void quarn_e32_on_ovl_b(uint8_t* rdram);
}

namespace quarn {

// The front end's load for a ROM export, into the export's image: the
// teams and tables as the game's own load writes them, while the running
// game keeps its own match's state (its Pro Bowl sides and mixed uniforms).
void export_front_end_loaded(uint8_t* image_ram);

// Lays this week's lineup on the teams and writes them into the game, as
// the front end's load does.
void lineup_overlay_now(uint8_t* rdram);

// The players a ROM export writes, laid on the store only: 0 this week's
// lineups, 1 the season at full strength, 2 this week's with the user's
// crews; -1 gives the running game its own lineup back. Only for the
// built-in roster pack; other packs export as they are.
void export_rosters(int kind);

// The franchise id of each team slot since the store was built (empty
// before that).
std::vector<std::string> team_franchises();
// The Advanced season's week as the game holds it, or -1.
int game_lineup_week(uint8_t* rdram);

} // namespace quarn
