// Inert stand-ins for the product's season hooks until the season modes
// land: the game's own pre-game always runs, a new season is the game's own
// one and a loaded season is taken as it is.
#include <main_segment/season_functions.hpp>

extern "C" {
void quarn_season_pregame(uint8_t*, dideve_context* ctx) { ctx->r2 = 0; }
void quarn_adv_new_season(uint8_t*) {}
void quarn_s32_new_season(uint8_t*) {}
void quarn_s32_after_load(uint8_t*) {}
}
