// Inert stand-ins for the routines the quarterback and the players' tick
// call, until their code lands: no steered movement, no hot-team effects
// and no streak count, the receiver's blink and the pass window end at
// once, and the human is not switched (v0 0); no air-time text; a ball
// sent off at random stays, and the tip's text and the holder's label end
// at once.
#include <ovl_a/functions.hpp>

extern "C" {
void ovl_a_func_802F7D18(uint8_t*, dideve_context*) {}
void ovl_a_func_802F827C(uint8_t*, dideve_context*) {}
void ovl_a_func_802FCF3C(uint8_t*, dideve_context*) {}
void ovl_a_func_802FDA50(uint8_t*, dideve_context*) {}
void ovl_a_func_802FC680(uint8_t*, dideve_context*) {}
void ovl_a_func_802FD148(uint8_t*, dideve_context*) {}
void ovl_a_func_803256B4(uint8_t*, dideve_context*) {}
}
