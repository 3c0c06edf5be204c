// Inert stand-in for the boot segment's paste of a sprite's current picture
// into another sprite's image until its own code lands: the destination
// keeps what it holds.
#include <boot/neighbours.hpp>

extern "C" void func_800126D0(uint8_t*, dideve_context*) {}
