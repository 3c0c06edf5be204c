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
    const uint32_t record = static_cast<uint32_t>(ctx->r19);
    const bool is_player = record >= ovl_a::players && record < ovl_a::players + ovl_a::player_records_size;
    cull_test::hook_calls().push_back({hook, record, static_cast<uint32_t>(ctx->r16), ctx->f18.fl, ctx->f10.fl,
                                       ctx->f8.fl, ctx->f2.fl, ctx->f6.fl,
                                       is_player ? dideve::memory::word(rdram, record + ovl_a::player::draw_flags)
                                                 : 0u});
}

} // namespace

extern "C" {
void quarn_ws_cull_begin(uint8_t* rdram, const dideve_context* ctx) { note("begin", rdram, ctx); }
void quarn_ws_cull_test(uint8_t* rdram, const dideve_context* ctx) { note("test", rdram, ctx); }
void quarn_ws_cull_hidden(uint8_t* rdram, const dideve_context* ctx) { note("hidden", rdram, ctx); }
void quarn_ws_cull_done(uint8_t* rdram, const dideve_context* ctx) { note("done", rdram, ctx); }
}
