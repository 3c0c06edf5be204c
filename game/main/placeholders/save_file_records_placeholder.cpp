// Inert stand-ins for the save file's creation and record writes until
// their own code lands: no pak answers.
#include <main_segment/pak_flow_neighbours.hpp>

namespace {

constexpr int32_t no_pak = 1;

} // namespace

extern "C" {
void func_80263C90(uint8_t*, dideve_context* ctx) { ctx->r2 = no_pak; }
void func_80264340(uint8_t*, dideve_context* ctx) { ctx->r2 = no_pak; }
}
