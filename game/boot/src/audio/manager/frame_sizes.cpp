// Frame sizes: every frame is a whole number of 184-sample sub-frames, the
// nominal one close to a retrace's worth of samples and one sub-frame
// shorter or longer to steer the output queue's fill back into its band.
#include "manager.hpp"

#include <boot/audio_names.hpp>

#include <dideve/contract.hpp>

using namespace boot;
using namespace boot::audio;

namespace {

constexpr uint32_t sub_frame = 184;

} // namespace

// A correction is made only on the first frame outside the band after a
// frame inside it.
uint32_t boot::audio::samples_for_frame(uint8_t* rdram, uint32_t queued) {
    const uint32_t margin = word(rdram, frame_margin);
    uint32_t& memory = word(rdram, sample_count_memory);
    if (queued > margin + sub_frame) {
        if (memory != 0) {
            memory = 0;
            return word(rdram, frame_smallest);
        }
        return word(rdram, frame_nominal);
    }
    if (queued < margin) {
        if (memory != 0) {
            memory = 0;
            return word(rdram, frame_largest);
        }
        return word(rdram, frame_nominal);
    }
    memory = 1;
    return word(rdram, frame_nominal);
}

// a0 retraces per frame, a1 output rate, a2 retraces per second, a3 margin
// percentage; v0 = the output buffer's size in samples.
extern "C" void func_8000B4E0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t retraces = low(ctx->r4);
    const uint32_t rate = low(ctx->r5);
    const uint32_t per_second = low(ctx->r6);
    if (per_second == 0)
        do_break(frame_sizes_trap);
    const uint32_t samples = (retraces * rate + per_second - 1) / per_second;
    const uint32_t nominal = samples / sub_frame * sub_frame + sub_frame;
    word(rdram, frame_nominal) = nominal;
    word(rdram, frame_smallest) = nominal - sub_frame;
    word(rdram, frame_largest) = nominal + sub_frame;
    const uint32_t margin = nominal * low(ctx->r7) / 100;
    word(rdram, frame_margin) = margin;
    set_result(ctx, margin + nominal + sub_frame);
}

// a0 samples still queued at the audio interface; v0 = samples to produce.
extern "C" void func_8000B584(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, samples_for_frame(rdram, low(ctx->r4)));
}
