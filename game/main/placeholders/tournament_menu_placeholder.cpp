// Inert stand-in for the product's tournament hook until party tournaments
// land: no party tournament is pending.
#include <main_segment/mode_neighbours.hpp>

extern "C" void quarn_tournament_menu(uint8_t*) {}
