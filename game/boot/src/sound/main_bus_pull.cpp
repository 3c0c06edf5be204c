// The synthesizer's main-bus pull: a cleared mix buffer, the main bus's
// source pulled into it, and the mix into the two output buffers.
#include "sound_layout.hpp"

#include <dideve/overlays.hpp>

using namespace boot;

namespace {

constexpr uint32_t clear_buffer = 0x020004E0; // 0x2E0 bytes at 0x4E0
constexpr uint32_t clear_length = 0x000002E0;
constexpr uint32_t mix_full_gain = 0x0C007FFF;
constexpr uint32_t mix_to_left = 0x07C004E0;
constexpr uint32_t mix_to_right = 0x09300650;

constexpr uint32_t synthesizer_main_bus = 0x30;
constexpr uint32_t source_pull_handler = 0x04;

void write_command(uint8_t* rdram, uint32_t at, uint32_t w0, uint32_t w1) {
    word(rdram, at) = w0;
    word(rdram, at + 4) = w1;
}

} // namespace

// a0 passed on, a1 command list position → v0 the position after the
// commands written. The source's pull only writes commands and starts
// sample transfers; it never waits, so no save state finds a thread inside
// it and its call needs no site.
extern "C" void func_8000E500(uint8_t* rdram, dideve_context* ctx) {
    write_command(rdram, low(ctx->r5), clear_buffer, clear_length);
    ctx->r5 = sign_extend(low(ctx->r5) + 8);
    const uint32_t source = word(rdram, word(rdram, synth_driver_word) + synthesizer_main_bus);
    get_function(static_cast<int32_t>(word(rdram, source + source_pull_handler)))(rdram, ctx);
    write_command(rdram, low(ctx->r2), mix_full_gain, mix_to_left);
    write_command(rdram, low(ctx->r2) + 8, mix_full_gain, mix_to_right);
    set_result(ctx, low(ctx->r2) + 16);
}
