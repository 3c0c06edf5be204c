// Inert stand-ins for the classic Season's standings and seeding hooks until
// they land: the game's own standings and seeds stand.
#include <ovl_b/season_hooks.hpp>

extern "C" {
uint32_t quarn_season_standings(uint8_t*, uint32_t, uint32_t) { return 0; }
uint32_t quarn_season_seeding(uint8_t*) { return 0; }
}
