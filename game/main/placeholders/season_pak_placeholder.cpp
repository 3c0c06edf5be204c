// Inert stand-ins for the flow's Controller Pak dialog and for the
// product's Advanced-season hooks around the save slots, until their own
// code lands: the dialog gives up and says no, and the hooks change
// nothing.
#include <main_segment/mode_neighbours.hpp>
#include <main_segment/runtime_calls.hpp>

namespace {

void answer(dideve_context* ctx, uint32_t value) { ctx->r2 = static_cast<int32_t>(value); }

} // namespace

extern "C" {
void func_80268F38(uint8_t*, dideve_context* ctx) { answer(ctx, 0); }

void quarn_adv_slots_read(uint8_t*, uint32_t, uint32_t, uint32_t) {}
void quarn_adv_before_load(uint8_t*, uint32_t, uint32_t) {}
void quarn_adv_before_write(uint8_t*, uint32_t, uint32_t) {}
void quarn_adv_after_write(uint8_t*, uint32_t, uint32_t) {}
}
