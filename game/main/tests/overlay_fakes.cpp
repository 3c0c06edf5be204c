// What the game flow calls of the overlays' code in the main segment's
// tests, noted in order.
#include "engine_fakes.hpp"

#include <divederirid/context.hpp>

#include <string>

using engine_test::engine;

namespace {

uint32_t arg(uint64_t value) { return static_cast<uint32_t>(value); }

} // namespace

extern "C" {
// What the game flow calls of code not built yet: each call is noted.
void ovl_b_func_802EFE70(uint8_t* rdram, dideve_context* ctx) {
    engine().flow_calls.push_back("front-end entry routine " + std::to_string(dideve::memory::word(rdram, arg(ctx->r4))));
}
void ovl_a_func_802FEEC4(uint8_t*, dideve_context*) { engine().flow_calls.push_back("match entry"); }
void ovl_a_func_80302410(uint8_t*, dideve_context* ctx) {
    engine().flow_calls.push_back("demo " + std::to_string(arg(ctx->r4)) + " " + std::to_string(arg(ctx->r5)));
}
void ovl_b_func_802F4E30(uint8_t*, dideve_context*) { engine().flow_calls.push_back("front-end start"); }
void ovl_b_func_802F5360(uint8_t*, dideve_context*) { engine().flow_calls.push_back("clash check"); }
void ovl_a_func_80332B90(uint8_t*, dideve_context* ctx) {
    engine().flow_calls.push_back("round trip " + std::to_string(arg(ctx->r4)) + " " + std::to_string(arg(ctx->r5)) +
                                  " " + std::to_string(arg(ctx->r6)));
}
void ovl_a_func_8032B330(uint8_t* rdram, dideve_context*) {
    engine().flow_calls.push_back("play choice");
    if (engine().play_choice)
        engine().play_choice(rdram);
}
}
