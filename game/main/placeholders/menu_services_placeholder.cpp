// Stand-ins for the menu services the game flow calls until the menus land:
// the screen transition state and the game type read their words, the
// closing transition only sets its end state, and the mode menu is left at
// once.
#include <main_segment/neighbours.hpp>

#include <boot/register_file.hpp>
#include <main_segment/names.hpp>

#include <dideve/contract.hpp>

namespace {

constexpr uint32_t transition_state = 0x8028BF54;
constexpr uint32_t transition_closed = 2;

} // namespace

extern "C" {
void func_80261CA0(uint8_t* rdram, dideve_context* ctx) {
    boot::set_result(ctx, dideve::memory::word(rdram, transition_state) == boot::low(ctx->r4) ? 1 : 0);
}
void func_80261CB4(uint8_t* rdram, dideve_context*) { dideve::memory::word(rdram, transition_state) = transition_closed; }
void func_8025A26C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t type = dideve::memory::word(rdram, main_segment::game_type);
    boot::set_result(ctx, type == 1 ? 2 : type == 2 ? 3 : 1);
}
void func_80256AA0(uint8_t*, dideve_context*) {}
}
