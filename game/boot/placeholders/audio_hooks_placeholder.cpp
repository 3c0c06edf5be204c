// Stand-in for the product's audio hook that the game's synthesizer calls
// when a player is added, until the development monitor provides it: no log
// line.
#include <divederirid/context.hpp>

extern "C" {
void quarn_log_add_player(uint8_t*, dideve_context*) {}
}
