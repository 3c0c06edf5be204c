// Stand-ins for the league's data until the league menus land: the data
// block at its place, and the current game's record the open match chosen.
#include <main_segment/flow_screens.hpp>

#include <dideve/contract.hpp>

namespace {

constexpr uint32_t league_block = 0x802B8800;
constexpr uint32_t open_matches = 0x802EF6C8;
constexpr uint32_t chosen_match = 0x8028BF4C;

} // namespace

extern "C" {
void func_802608D0(uint8_t*, dideve_context* ctx) { ctx->r2 = dideve::sign_extend(league_block); }
void func_80260944(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t chosen = dideve::memory::word(rdram, chosen_match);
    ctx->r2 = dideve::sign_extend(dideve::memory::word(rdram, open_matches + 4 * chosen));
}
}
