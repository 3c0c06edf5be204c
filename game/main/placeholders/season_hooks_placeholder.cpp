// Inert stand-in for the product's Season pre-game until the crew lands: the
// game's own pre-game always runs.
#include <main_segment/season_functions.hpp>

extern "C" {
void quarn_season_pregame(uint8_t*, dideve_context* ctx) { ctx->r2 = 0; }
}
