// Mixed uniforms: each player of a side may wear the uniform of a team of
// his own, as the Pro Bowl crew's all-stars wear their clubs'. At kickoff
// the game loads each planned player's uniform once into a buffer of his
// own in expansion RAM, with two small display lists that point the
// textures at it; while drawing, the player's lists are called before his
// body and his helmet.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

extern "C" {
void quarn_mixed_kickoff(uint8_t* rdram, dideve_context* ctx, int32_t left, int32_t right);
// Before a player's body and helmet are drawn, with his player record.
void quarn_mixed_body(uint8_t* rdram, uint32_t draw_record);
void quarn_mixed_helmet(uint8_t* rdram, uint32_t draw_record);
}

namespace quarn {

// The uniform the player at the roster index of a side wears at the next
// kickoff: a team index and a uniform choice.
void mixed_plan(int side, int roster, int team, int choice);
// After the front end loads: no mixed uniforms, and the teams' own parts
// taken from the store.
void mixed_on_ovl_b(uint8_t* rdram);

} // namespace quarn
