// Inert stand-in for the product's league-pack hook of the game mode menu
// until league packs land: no league pack limits the game modes.
#include <main_segment/runtime_calls.hpp>

extern "C" void quarn_league_menu(uint8_t*, dideve_context*, uint32_t) {}
