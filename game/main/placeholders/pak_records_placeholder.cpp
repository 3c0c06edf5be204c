// Inert stand-ins for the save file's creation and record writes and for
// the front end's pak chooser and record slot screen, until their own code
// lands: no pak answers the file requests, the chooser picks the asking
// player's own port and the slot screen returns at once.
#include <main_segment/pak_flow_neighbours.hpp>

namespace {

constexpr int32_t no_pak = 1;

} // namespace

extern "C" {
void func_80263C90(uint8_t*, dideve_context* ctx) { ctx->r2 = no_pak; }
void func_80264340(uint8_t*, dideve_context* ctx) { ctx->r2 = no_pak; }
void ovl_b_func_802F7E70(uint8_t*, dideve_context* ctx) { ctx->r2 = ctx->r4; }
void ovl_b_func_802F6840(uint8_t*, dideve_context*) {}
}
