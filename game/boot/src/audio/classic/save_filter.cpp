// The end of the classic chain: the main buffers interleaved and stored in
// RAM where the frame's output goes.
#include "classic.hpp"

using namespace boot;
using namespace boot::audio;
using namespace boot::audio::classic;

// a0 save filter.
extern "C" void alSaveNew(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t f = low(ctx->r4);
    init_filter(rdram, f, save_pull, save_parameter, FilterType::saver);
    word(rdram, f + save_filter::output) = 0;
    word(rdram, f + save_filter::first) = 1;
}

// a0 save filter, a1 code, a2 value: 1 sets the source, 6 the output.
extern "C" void alSaveParam(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t f = low(ctx->r4);
    const auto code = static_cast<int32_t>(low(ctx->r5));
    if (code == set_source)
        word(rdram, f + filter::source) = low(ctx->r6);
    else if (code == set_output)
        word(rdram, f + save_filter::output) = low(ctx->r6);
    set_result(ctx, 0);
}

// a0 save filter, a1 address of the DMEM position, a2 samples, a3 sample
// offset, sp+16 command pointer.
extern "C" void alSavePull(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t f = low(ctx->r4);
    const auto n = static_cast<uint32_t>(low(ctx->r6));
    ClassicCommands commands{rdram, pull_filter(rdram, ctx, word(rdram, f + filter::source), low(ctx->r5),
                                                static_cast<int32_t>(n), low(ctx->r7),
                                                incoming_argument(rdram, ctx, fifth_argument))};
    commands.set_buffers(0, 0, 2 * n);
    commands.add(op_interleave, 0, (dmem::main_left << 16) | dmem::main_right);
    commands.set_buffers(0, 0, 4 * n);
    commands.add(op_save_buffer, 0, word(rdram, f + save_filter::output));
    set_result(ctx, commands.end);
}
