/*
 * Notes each culling hook's call in one static list, with the registers copied at the moment of
 * the call, so a test can check both the order of the hooks and what they were given. The list
 * grows until a test clears it.
 */
#include "cull_hooks_fake.hpp"

#include <ovl_a/cull_hooks.hpp>
#include <ovl_a/names.hpp>

namespace cull_test {

std::vector<HookCall>& hook_calls() {
    static std::vector<HookCall> noted;
    return noted;
}

} // namespace cull_test

namespace {

void note(const char* hook, uint8_t* rdram, const dideve_context* ctx) {
    if (ctx == nullptr) {
        cull_test::hook_calls().push_back({hook, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0});
        return;
    }
    const uint32_t record = static_cast<uint32_t>(ctx->r19);
    // The flags are read only for an address inside the player records. The hidden hook passes no
    // RAM, so its entry has 0 there.
    const bool is_player = rdram != nullptr && record >= ovl_a::player_records &&
                           record < ovl_a::player_records + ovl_a::player_records_size;
    cull_test::hook_calls().push_back(
        {hook, record, static_cast<uint32_t>(ctx->r16), ctx->f18.fl, ctx->f10.fl, ctx->f8.fl, ctx->f2.fl, ctx->f6.fl,
         is_player ? dideve::memory::word(rdram, record + ovl_a::player::draw_flags) : 0u});
}

} // namespace

extern "C" {
void quarn_ws_cull_begin() { note("begin", nullptr, nullptr); }
void quarn_ws_cull_test(uint8_t* rdram, dideve_context* ctx) { note("test", rdram, ctx); }
void quarn_ws_cull_hidden(dideve_context* ctx) { note("hidden", nullptr, ctx); }
void quarn_ws_cull_done(uint8_t* rdram, dideve_context* ctx) { note("done", rdram, ctx); }
}
