// Inert stand-ins for the league's data until the league menus land: the
// data block at its place, and no current game (its record reads as the
// block's first bytes).
#include <main_segment/flow_screens.hpp>

#include <dideve/contract.hpp>

namespace {

constexpr uint32_t league_block = 0x802B8800;

} // namespace

extern "C" {
void func_802608D0(uint8_t*, dideve_context* ctx) { ctx->r2 = dideve::sign_extend(league_block); }
void func_80260944(uint8_t*, dideve_context* ctx) { ctx->r2 = dideve::sign_extend(league_block); }
}
