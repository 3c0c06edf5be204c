// Inert stand-ins for the flow's Controller Pak file sections and its
// dialog, and for the product's Advanced-season hooks around the save slots,
// until their own code lands: every pak access answers that no pak is there,
// the dialog gives up and says no, and the hooks change nothing.
#include <main_segment/mode_neighbours.hpp>
#include <main_segment/runtime_calls.hpp>

namespace {

constexpr uint32_t no_pak = 1;

void answer(dideve_context* ctx, uint32_t value) { ctx->r2 = static_cast<int32_t>(value); }

} // namespace

extern "C" {
void func_80268F38(uint8_t*, dideve_context* ctx) { answer(ctx, 0); }
void func_80263D74(uint8_t*, dideve_context* ctx) { answer(ctx, no_pak); }
void func_80263E40(uint8_t*, dideve_context* ctx) { answer(ctx, no_pak); }
void func_80263F2C(uint8_t*, dideve_context* ctx) { answer(ctx, no_pak); }
void func_80263FF8(uint8_t*, dideve_context* ctx) { answer(ctx, no_pak); }
void func_802642AC(uint8_t*, dideve_context* ctx) { answer(ctx, no_pak); }
void func_802641F0(uint8_t*, dideve_context* ctx) { answer(ctx, no_pak); }
void func_8026417C(uint8_t*, dideve_context* ctx) { answer(ctx, no_pak); }
void func_802640E4(uint8_t*, dideve_context* ctx) { answer(ctx, no_pak); }

void quarn_adv_slots_read(uint8_t*, uint32_t, uint32_t, uint32_t) {}
void quarn_adv_before_load(uint8_t*, uint32_t, uint32_t) {}
void quarn_adv_before_write(uint8_t*, uint32_t, uint32_t) {}
void quarn_adv_after_write(uint8_t*, uint32_t, uint32_t) {}
}
