// What the game flow calls of the match overlay's entries, noted in order:
// the attract demo, the stand-alone play and the stop of the joint effects.
// The match overlay's own test program runs its real ones instead.
#include "engine_fakes.hpp"
#include "screen_hooks.hpp"

#include <divederirid/context.hpp>

#include <string>

using engine_test::engine;

namespace {

std::string arg(uint64_t value) { return std::to_string(static_cast<uint32_t>(value)); }

} // namespace

extern "C" {
void ovl_a_func_80302410(uint8_t*, dideve_context* ctx) {
    engine().flow_calls.push_back("demo " + arg(ctx->r4) + " " + arg(ctx->r5));
}
void ovl_a_func_80332B90(uint8_t*, dideve_context* ctx) {
    engine().flow_calls.push_back("round trip " + arg(ctx->r4) + " " + arg(ctx->r5) + " " + arg(ctx->r6));
}
void ovl_a_func_80332B4C(uint8_t*, dideve_context*) { screen_test::hooks().calls.push_back("match clean-up 2"); }
}
