// Inert stand-ins for the processes the play's result starts, until their
// code lands: each ends at once, so the result shows no announcement or panel.
#include <ovl_a/functions.hpp>

extern "C" {
void ovl_a_func_8030A728(uint8_t*, dideve_context*) {}
void ovl_a_func_8030B990(uint8_t*, dideve_context*) {}
}
