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
