// Inert stand-in for the product's versus-screen hook until league packs
// land: the teams keep their own sound banks.
#include <main_segment/flow_screens.hpp>

extern "C" void quarn_league_bank(uint8_t*) {}
