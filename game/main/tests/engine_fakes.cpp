/*
 * Stands in for the product hooks that engine code calls, keeping what they record and what a test
 * configures in one shared object. Hooks read that object at call time, so a test sets its fields
 * after the reset and before running engine code.
 */
#include "engine_fakes.hpp"

#include <boot/names.hpp>
#include <boot/music_player.hpp>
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

// Rebuilds the object in place, so its address stays the same while counters, recordings and test
// callbacks return to their defaults.
void reset_engine() {
    EngineFakes& instance = engine();
    instance.~EngineFakes();
    new (&instance) EngineFakes();
}

} // namespace engine_test

using engine_test::engine;

// Product hooks.
extern "C" void quarn_replay_gate(uint8_t*) {}

extern "C" void quarn_savestate_tick(uint8_t* rdram, dideve_context* ctx) {
    // Counted before the callback, which therefore sees 1 during the first pass.
    engine().passes += 1;
    if (engine().on_pass)
        engine().on_pass(rdram, ctx);
}

extern "C" bool quarn_savestate_holds_frames() { return false; }

extern "C" void quarn_logic_frame_begins(uint8_t*) {}
extern "C" void quarn_logic_frame_ends(uint8_t*) {}
extern "C" void quarn_switch_polled(uint8_t*) {}

extern "C" void osViGetCurrentLine_dideve(uint8_t*, dideve_context* ctx) { ctx->r2 = engine().video_line; }

extern "C" uint32_t quarn_glyph_id(uint8_t*, uint32_t image_id, uint32_t owner_kind) {
    engine().glyph_requests.emplace_back(image_id, owner_kind);
    const auto found = engine().glyph_ids.find(image_id);
    // An id without a replacement comes back unchanged.
    return found == engine().glyph_ids.end() ? image_id : found->second;
}

extern "C" void quarn_glyph_owner(int32_t controller) { engine().glyph_owners.push_back(controller); }
