// Inert stand-ins for the front end's screens that the menus' options run,
// until their own code lands: each returns at once, as if the player had
// left it.
#include <ovl_b/functions.hpp>

extern "C" {
void ovl_b_func_802F59A0(uint8_t*, dideve_context*) {}
}
