// Inert stand-in for the match overlay's fog state until the overlay lands:
// nothing is appended.
#include <main_segment/neighbours.hpp>

extern "C" void ovl_a_func_8032409C(uint8_t*, dideve_context*) {}
