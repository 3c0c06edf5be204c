// The uniform picker at team select: the player on a side steps the team
// under the cursor through the game's choice, home, away and the team's
// uniform sets with C-left, and with R puts the Pro Bowl crew on the side
// while the season's roster pack is active. The picks wait for the kickoff
// and travel in save states.
#pragma once

#include <divederirid/context.hpp>

#include <atomic>
#include <cstdint>

extern "C" {
// When a side's team-select process starts.
void quarn_uniform_reset(uint32_t side);
// On every pass of a side's team-select loop: the side in s5, the slot
// under its cursor in s6 (negative for none), its controller port in s7.
void quarn_uniform_picker(uint8_t* rdram, dideve_context* ctx);
// At kickoff, before the game loads both teams' uniforms from a0-a3 (left
// slot, left away, right slot, right away): a1 and a3 come back with the
// final choice of each side, 0 home or 1 away.
void quarn_uniform_kickoff(dideve_context* ctx);
}

namespace quarn {

// The side's pick when it belongs to the slot, else -1.
int uniform_current(int side, int slot);
// The Season pre-game screen's pick for a side; the kickoff dresses it.
void uniform_season_pick(uint8_t* rdram, int side, int slot, int choice);
bool uniform_picker_on();
// Whether the picker last listened in a Season game, and listened in the
// last 400 ms: the touch controls show their buttons by these.
bool uniform_picker_season();
bool uniform_picker_listening();
extern std::atomic<bool> picker_season;
// Whether the Pro Bowl crew plays on side 0 or 1.
bool probowl_on(int side);
// After a match the front end loads again with no Pro Bowl side.
void probowl_game_over();

} // namespace quarn
