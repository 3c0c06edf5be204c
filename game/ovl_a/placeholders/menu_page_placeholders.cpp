// Inert stand-ins for the processes an offence's play menu page starts,
// until their code lands: the kick banners and the text beside the cursor's
// cell end at once, so the page shows without them.
#include <ovl_a/functions.hpp>

extern "C" {
void ovl_a_func_8030C694(uint8_t*, dideve_context*) {}
void ovl_a_func_8030C784(uint8_t*, dideve_context*) {}
void ovl_a_func_8030C850(uint8_t*, dideve_context*) {}
void ovl_a_func_8032F1A8(uint8_t*, dideve_context*) {}
}
