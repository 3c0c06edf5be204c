#include "engine_fakes.hpp"

#include <boot/names.hpp>
#include <boot/neighbours.hpp>
#include <main_segment/neighbours.hpp>
#include <main_segment/runtime_calls.hpp>

#include <dideve/contract.hpp>

#include <new>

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

using dideve::memory::byte;
using dideve::memory::word;
using engine_test::engine;

namespace {

uint32_t arg(uint64_t value) { return static_cast<uint32_t>(value); }
void result(dideve_context* ctx, uint32_t value) { ctx->r2 = dideve::sign_extend(value); }

} // namespace

// Product hooks.
extern "C" void quarn_replay_gate(uint8_t*) {}

extern "C" void quarn_savestate_tick(uint8_t* rdram, dideve_context* ctx) {
    engine().passes += 1;
    if (engine().on_pass)
        engine().on_pass(rdram, ctx);
}

extern "C" uint32_t quarn_glyph_id(uint8_t*, uint32_t image_id, uint32_t) {
    const auto found = engine().glyph_ids.find(image_id);
    return found == engine().glyph_ids.end() ? image_id : found->second;
}

extern "C" {
// Game flow: the first process, the bank table and the music lookup.
void func_8024939C(uint8_t* rdram, dideve_context* ctx) {
    if (engine().boot_process)
        engine().boot_process(rdram, ctx);
}

void func_8024FF90(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t name = arg(ctx->r4);
    std::tuple<uint32_t, uint32_t, uint32_t> files{name, name, name};
    const auto found = engine().bank_files.find(dideve::read_console_string(rdram, name));
    if (found != engine().bank_files.end())
        files = found->second;
    word(rdram, arg(ctx->r5)) = std::get<0>(files);
    word(rdram, arg(ctx->r6)) = std::get<1>(files);
    word(rdram, arg(ctx->r7)) = std::get<2>(files);
}

void func_8025004C(uint8_t* rdram, dideve_context* ctx) {
    const auto found = engine().songs.find({dideve::read_console_string(rdram, ctx->r4), arg(ctx->r5)});
    if (found == engine().songs.end()) {
        result(ctx, 1);
        return;
    }
    word(rdram, arg(ctx->r6)) = found->second.first;
    word(rdram, arg(ctx->r7)) = found->second.second;
    result(ctx, 0);
}
}
