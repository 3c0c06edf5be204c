// Inert stand-ins for the flow's Controller Pak file sections and the live
// season, and for the product's Advanced-season hooks, until their own code
// lands: every pak access answers that no pak is there, no season is loaded
// and no Advanced season is on.
#include <main_segment/mode_neighbours.hpp>
#include <main_segment/runtime_calls.hpp>

namespace {

constexpr uint32_t no_pak = 1;
constexpr uint32_t live_season = 0x802EF6F0;

void answer(dideve_context* ctx, uint32_t value) { ctx->r2 = static_cast<int32_t>(value); }

} // namespace

extern "C" {
void func_80263D74(uint8_t*, dideve_context* ctx) { answer(ctx, no_pak); }
void func_80263E40(uint8_t*, dideve_context* ctx) { answer(ctx, no_pak); }
void func_80263F2C(uint8_t*, dideve_context* ctx) { answer(ctx, no_pak); }
void func_80263FF8(uint8_t*, dideve_context* ctx) { answer(ctx, no_pak); }
void func_802642AC(uint8_t*, dideve_context* ctx) { answer(ctx, no_pak); }
void func_802641F0(uint8_t*, dideve_context* ctx) { answer(ctx, no_pak); }
void func_8026417C(uint8_t*, dideve_context* ctx) { answer(ctx, no_pak); }
void func_802640E4(uint8_t*, dideve_context* ctx) { answer(ctx, no_pak); }
void func_80263640(uint8_t*, dideve_context* ctx) { answer(ctx, live_season); }
void func_8026364C(uint8_t*, dideve_context*) {}

void quarn_adv_slots_read(uint8_t*, uint32_t, uint32_t, uint32_t) {}
void quarn_adv_before_load(uint8_t*, uint32_t, uint32_t) {}
void quarn_adv_before_write(uint8_t*, uint32_t, uint32_t) {}
void quarn_adv_after_write(uint8_t*, uint32_t, uint32_t) {}
}
