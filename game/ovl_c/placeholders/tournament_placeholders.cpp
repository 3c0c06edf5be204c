// Inert stand-ins for the tournament's item screens until their code
// lands: they return as if the player had left them.
#include <ovl_c/functions.hpp>

extern "C" {
void ovl_c_func_802F2A70(uint8_t*, dideve_context*) {}
void ovl_c_func_802F2FB0(uint8_t*, dideve_context*) {}
}
