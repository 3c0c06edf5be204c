// The season's own functions of the game flow: the live season block, a new
// season and the processes around a season week, the season game, and the
// game's save file on the Controller Pak; with what they call of the
// front-end overlay and of the product.
#pragma once

#include <main_segment/neighbours.hpp>

#include <divederirid/context.hpp>

#include <cstdint>

extern "C" {
// v0 = the season state word.
FLOW_FUNCTION(func_802636A0);
// A new season block; v0 as the product's new-season hook left it.
FLOW_FUNCTION(func_80263984);
// Processes (a0 = argument block, word 0 = controller port): the new season
// with its team select, the season pre-game and the season week.
FLOW_FUNCTION(func_80263AFC);
FLOW_FUNCTION(func_802636AC);
FLOW_FUNCTION(func_802638D4);
// a0 = port of the season's player: one season game, played as a match.
FLOW_FUNCTION(func_8026376C);
// Does nothing.
FLOW_FUNCTION(func_80263C0C);

// The save file: a0 = port, created with its default contents.
FLOW_FUNCTION(func_80263C90);
// Player records: a0 60-byte record, a1 36-byte companion record, a2 port,
// a3 slot 0-15 written; all records (a1, 960 bytes) and their companions
// (a2, 576 bytes) read from port a0; the slot whose key matches a0's first
// ten bytes (a1 port, a2 record and a3 companion destinations), v0 = slot or
// -1.
FLOW_FUNCTION(func_80264340);
FLOW_FUNCTION(func_802646B0);
FLOW_FUNCTION(func_80264750);
FLOW_FUNCTION(func_80264834);
// The second saved table (0x4DE0 bytes at a1) read from and written to the
// pak of port a0.
FLOW_FUNCTION(func_80264490);
FLOW_FUNCTION(func_80264590);

// The product's season hooks: its own pre-game screen (v0 nonzero when it
// takes the pre-game over), the completion of a new Advanced or 32-team
// season, and the check of a season block just loaded.
void quarn_season_pregame(uint8_t* rdram, dideve_context* ctx);
void quarn_adv_new_season(uint8_t* rdram);
void quarn_s32_new_season(uint8_t* rdram);
void quarn_s32_after_load(uint8_t* rdram);
}
