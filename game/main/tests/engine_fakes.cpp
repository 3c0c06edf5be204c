#include "engine_fakes.hpp"

#include <boot/names.hpp>
#include <boot/neighbours.hpp>
#include <main_segment/names.hpp>
#include <main_segment/neighbours.hpp>
#include <main_segment/runtime_calls.hpp>

#include <dideve/contract.hpp>

#include <new>
#include <string>

namespace engine_test {

EngineFakes& engine() {
    static EngineFakes instance;
    return instance;
}

void reset_engine() {
    EngineFakes& instance = engine();
    instance.~EngineFakes();
    new (&instance) EngineFakes();
}

} // namespace engine_test

using engine_test::engine;

namespace {

uint32_t arg(uint64_t value) { return static_cast<uint32_t>(value); }

} // namespace

// Product hooks.
extern "C" void quarn_replay_gate(uint8_t*) {}

extern "C" void quarn_savestate_tick(uint8_t* rdram, dideve_context* ctx) {
    engine().passes += 1;
    if (engine().on_pass)
        engine().on_pass(rdram, ctx);
}

extern "C" void osViGetCurrentLine_dideve(uint8_t*, dideve_context* ctx) { ctx->r2 = engine().video_line; }

extern "C" uint32_t quarn_glyph_id(uint8_t*, uint32_t image_id, uint32_t owner_kind) {
    engine().glyph_requests.emplace_back(image_id, owner_kind);
    const auto found = engine().glyph_ids.find(image_id);
    return found == engine().glyph_ids.end() ? image_id : found->second;
}

extern "C" void quarn_glyph_owner(int32_t controller) { engine().glyph_owners.push_back(controller); }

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
void ovl_a_func_8032B330(uint8_t*, dideve_context*) { engine().flow_calls.push_back("play choice"); }
}
