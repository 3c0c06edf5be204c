// The product's hooks the player culling calls on the game thread with the
// game's registers: once when the culling starts, and for each player after
// the game's own visibility test, before its hide rule clears a holder and
// once the verdict is final. They change no register and no console RAM.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

extern "C" {
void quarn_ws_cull_begin();
// s3 the player record, f18 view x, f10 view y, f8 depth, f2 the half-width
// at that depth, f6 the vertical slope.
void quarn_ws_cull_test(uint8_t* rdram, dideve_context* ctx);
// s3 the player record.
void quarn_ws_cull_hidden(dideve_context* ctx);
// s3 the player record, s0 the record's screen depth word; the record's
// draw flags hold the verdict.
void quarn_ws_cull_done(uint8_t* rdram, dideve_context* ctx);
}
