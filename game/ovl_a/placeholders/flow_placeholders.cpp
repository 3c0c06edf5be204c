// Inert stand-ins for the match overlay's routines that the main segment's
// game flow calls, until their code lands: the routines return at once, and
// the camera clip routine fills the clip record as the
// front end's does, so that a frame built with it still has a camera.
#include <ovl_a/functions.hpp>

#include <main_segment/flow_functions.hpp>

extern "C" {
void ovl_a_func_80318CB0(uint8_t* rdram, dideve_context* ctx) { func_80248F00(rdram, ctx); }
void ovl_a_func_8032B330(uint8_t*, dideve_context*) {}
}
