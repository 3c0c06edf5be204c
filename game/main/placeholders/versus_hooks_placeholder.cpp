// Inert stand-ins for the product's versus-screen hooks until league packs
// and checkpoints land: the teams keep their own sound banks and no resume
// line is shown.
#include <main_segment/flow_screens.hpp>

extern "C" {
void quarn_league_bank(uint8_t*) {}
void quarn_checkpoint_vs(uint8_t*, dideve_context*) {}
}
