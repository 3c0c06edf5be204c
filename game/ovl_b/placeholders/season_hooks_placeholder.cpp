// Inert stand-ins for the product's season hooks until the season modes
// land: no Advanced week is played, and the game's own standings and seeds
// stand.
#include <ovl_b/season_hooks.hpp>

extern "C" {
void quarn_adv_week_driver(uint8_t*, dideve_context*) {}
uint32_t quarn_season_standings(uint8_t*, uint32_t, uint32_t) { return 0; }
uint32_t quarn_season_seeding(uint8_t*) { return 0; }
}
