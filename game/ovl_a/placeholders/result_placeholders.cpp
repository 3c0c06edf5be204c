// Inert stand-ins for the processes the play's result and the end of a
// period start, until their code lands: each ends at once, so the clock
// panel's starter shows nothing and the winner gets no pop-in picture.
#include <ovl_a/functions.hpp>

extern "C" {
void ovl_a_func_8030DFCC(uint8_t*, dideve_context*) {}
void ovl_a_func_8030EC8C(uint8_t*, dideve_context*) {}
}
