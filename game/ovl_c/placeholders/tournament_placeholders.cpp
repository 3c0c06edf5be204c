// Inert stand-ins for the tournament screens until their code lands: the
// entry's process ends at once, so the tournament entry that waits for it
// goes on, and the item screens return as if the player had left them.
#include <ovl_c/functions.hpp>

extern "C" {
void ovl_c_func_802EFE70(uint8_t*, dideve_context*) {}
void ovl_c_func_802F2A70(uint8_t*, dideve_context*) {}
void ovl_c_func_802F2FB0(uint8_t*, dideve_context*) {}
}
