// Inert stand-ins for the product's season hooks until the season modes
// land: no Advanced or 32-team season plays or builds a week or sets the
// skills, no game is simulated for the player, and the game's own standings
// and seeds stand.
#include <ovl_b/season_hooks.hpp>

extern "C" {
uint32_t quarn_adv_build_week(uint8_t*, uint32_t, uint32_t) { return 0; }
void quarn_adv_cpu_skill(uint8_t*, dideve_context*) {}
void quarn_s32_cpu_skill(uint8_t*, dideve_context*) {}
void quarn_adv_week_driver(uint8_t*, dideve_context*) {}
uint32_t quarn_adv_autosim() { return 0; }
uint32_t quarn_s32_div_size(uint32_t) { return 0; }
uint32_t quarn_season_standings(uint8_t*, uint32_t, uint32_t) { return 0; }
uint32_t quarn_season_seeding(uint8_t*) { return 0; }
}
