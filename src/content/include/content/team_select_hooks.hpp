// Hooks in the game's front-end overlay where its code counts teams: it was
// written for 31 teams (its cursor wraps at 31, its list holds 31 names, its
// clash test reads a 31 x 31 table). With a store of 2 to 32 teams these
// take over; with any other store they hand back the game's own value.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

extern "C" {
// After a load of the other front-end overlay: nothing to do there.
void quarn_e32_on_ovl_a(uint8_t* rdram, uint32_t rom_end, uint32_t ram_end);
// The slot a side's cursor goes to when the game's code proposed `slot`:
// the game's steps of one move through the teams in select-grid order.
int32_t quarn_v32_moved(uint8_t* rdram, int32_t side, int32_t slot);
// The team `step` rows away from `slot` in select-grid order.
int32_t quarn_v32_row(uint8_t* rdram, int32_t slot, int32_t step);
// The list name's console address of a slot, in the moved select names.
uint32_t quarn_e32_list_name(int32_t slot);
// 1 when the teams of the two sides clash, from the store, else 0.
uint32_t quarn_e32_clash(uint8_t* rdram);
// The image the game's screen-image routine draws: the credits page while
// the credits hook shows it, else the game's own.
uint32_t quarn_e32_screen_image(uint32_t image);
// Shows the product's credits page once a run, through the game's own
// screen-image routine; the registers are as before afterwards.
void quarn_e32_credits(uint8_t* rdram, dideve_context* ctx);
}
