#include "engine_fakes.hpp"

#include <boot/names.hpp>
#include <boot/neighbours.hpp>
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

using dideve::memory::byte;
using dideve::memory::word;
using engine_test::engine;

namespace {

uint32_t arg(uint64_t value) { return static_cast<uint32_t>(value); }
void result(dideve_context* ctx, uint32_t value) { ctx->r2 = dideve::sign_extend(value); }
uint32_t stack_word(uint8_t* rdram, dideve_context* ctx, uint32_t offset) {
    return word(rdram, arg(ctx->r29) + offset);
}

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
// The image heap: a load fills the descriptor at a1 for file-table entry a0.
void func_800144A4(uint8_t* rdram, dideve_context* ctx) {
    if (engine().on_image_load)
        engine().on_image_load(rdram, ctx);
    const uint32_t entry = arg(ctx->r4);
    engine().loads.push_back(entry);
    const auto found = engine().image_files.find(entry);
    if (found == engine().image_files.end()) {
        result(ctx, 0xFFFFFFFF);
        return;
    }
    const uint32_t descriptor = arg(ctx->r5);
    const engine_test::ImageFile& file = found->second;
    const uint32_t handle = engine().next_handle;
    engine().next_handle += 0x1000;
    for (auto [offset, value] : {std::pair{0x04u, file.format}, {0x08u, file.width}, {0x0Cu, file.height},
                                 {0x10u, file.anchor_x}, {0x14u, file.anchor_y}, {0x18u, handle}})
        word(rdram, descriptor + offset) = value;
    result(ctx, handle);
}

void func_8001453C(uint8_t* rdram, dideve_context* ctx) {
    if (engine().blank_images_fail) {
        result(ctx, 0xFFFFFFFF);
        return;
    }
    const uint32_t descriptor = arg(ctx->r7);
    const uint32_t handle = engine().next_handle;
    engine().next_handle += 0x1000;
    for (auto [offset, value] : {std::pair{0x04u, arg(ctx->r6)}, {0x08u, arg(ctx->r4)}, {0x0Cu, arg(ctx->r5)},
                                 {0x10u, 0u}, {0x14u, 0u}, {0x18u, handle}})
        word(rdram, descriptor + offset) = value;
    result(ctx, handle);
}

void func_800146F0(uint8_t*, dideve_context* ctx) { engine().freed_data.push_back(arg(ctx->r4)); }
void func_80014714(uint8_t*, dideve_context*) { engine().image_heap_resets += 1; }
void func_80012E4C(uint8_t*, dideve_context* ctx) { engine().fills.emplace_back(arg(ctx->r4), arg(ctx->r5)); }

// The advance of a glyph copy: its width plus the font's letter spacing.
void func_80012E8C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t font = arg(ctx->r7);
    const uint32_t index = stack_word(rdram, ctx, 0x10);
    engine().glyphs.push_back({arg(ctx->r4), arg(ctx->r5), arg(ctx->r6), font, index});
    const uint32_t descriptor = word(rdram, font + 0x14);
    result(ctx, byte(rdram, descriptor + 0x28 + index) + word(rdram, descriptor + 0x14));
}

// Pastes of a sprite's picture into another sprite's image.
void func_800126D0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t source = arg(ctx->r7);
    engine().pastes.push_back({arg(ctx->r4), static_cast<int32_t>(arg(ctx->r5)), static_cast<int32_t>(arg(ctx->r6)),
                               source, word(rdram, word(rdram, source + 0x0C) + 0x28)});
}


// What the game flow calls of code not built yet: each call is noted.
void func_8025EEA8(uint8_t*, dideve_context*) { engine().flow_calls.push_back("display"); }
void func_8025EE30(uint8_t*, dideve_context* ctx) {
    engine().flow_calls.push_back("display " + std::to_string(arg(ctx->r4)));
}
void func_80263C20(uint8_t*, dideve_context*) { engine().flow_calls.push_back("note descriptor"); }
void func_8025A19C(uint8_t*, dideve_context*) { engine().flow_calls.push_back("shared images"); }
void func_80249054(uint8_t*, dideve_context*) { engine().flow_calls.push_back("front-end entry"); }
void ovl_b_func_802F4E30(uint8_t*, dideve_context*) { engine().flow_calls.push_back("front-end start"); }
void ovl_b_func_802F5360(uint8_t*, dideve_context*) { engine().flow_calls.push_back("clash check"); }
void ovl_a_func_80332B90(uint8_t*, dideve_context* ctx) {
    engine().flow_calls.push_back("round trip " + std::to_string(arg(ctx->r4)) + " " + std::to_string(arg(ctx->r5)) +
                                  " " + std::to_string(arg(ctx->r6)));
}
void ovl_a_func_8032B330(uint8_t*, dideve_context*) { engine().flow_calls.push_back("play choice"); }
}
