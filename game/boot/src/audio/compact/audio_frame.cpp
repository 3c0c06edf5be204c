// The audio frame: the player runs for every call due within the frame,
// then the frame's samples are written as 184-sample sub-frames, each mixed,
// interleaved and saved to its place in the output buffer.
#include "compact.hpp"

#include <resumable/resumable.hpp>

#include <algorithm>

using namespace boot;
using namespace boot::audio;

namespace {

// Frame of func_8000E170: its four arguments, kept across the player's
// calls.
constexpr uint32_t frame_size = 0x20;
constexpr uint32_t frame_list = 0x10;
constexpr uint32_t frame_count_word = 0x14;
constexpr uint32_t frame_output = 0x18;
constexpr uint32_t frame_samples = 0x1C;

} // namespace

uint32_t boot::audio::write_sub_frame(uint8_t* rdram, dideve_context* ctx, uint32_t time, uint32_t cmd) {
    set_arguments(ctx, time, cmd);
    func_8000E500(rdram, ctx);
    Commands commands{rdram, low(ctx->r2)};
    commands.add_first_word_only(op_interleave);
    commands.save(dmem::voice, stereo_bytes, word(rdram, synth_driver(rdram) + driver::output));
    return commands.end;
}

// a0 command list, a1 address of the command count, a2 physical address of
// the output buffer, a3 samples to produce; v0 = end of the commands.
extern "C" void func_8000E170(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8000E170, 0x8000E170) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_list) = low(ctx->r4);
        frame_word(rdram, ctx, frame_count_word) = low(ctx->r5);
        frame_word(rdram, ctx, frame_output) = low(ctx->r6);
        frame_word(rdram, ctx, frame_samples) = low(ctx->r7);
        if (word(rdram, synth_driver(rdram) + driver::players) == 0) {
            word(rdram, frame_word(rdram, ctx, frame_count_word)) = 0;
            set_result(ctx, frame_word(rdram, ctx, frame_list));
            close_frame(ctx, frame_size);
            return;
        }
        // Every call of the player that falls within the frame comes first;
        // its events carry the time of its own 16-sample slot.
        for (;;) {
            {
                const uint32_t synth = synth_driver(rdram);
                const uint32_t first = word(rdram, synth + driver::players);
                const auto ahead =
                    static_cast<int32_t>(word(rdram, first + player::due) - word(rdram, synth + driver::sample_time));
                if (ahead >= static_cast<int32_t>(frame_word(rdram, ctx, frame_samples)))
                    break;
                word(rdram, synth + driver::event_time) = word(rdram, first + player::due) & ~15u;
                set_arguments(ctx, first);
            }
            QUARN_CALL_INDIRECT(player, word(rdram, low(ctx->r4) + player::handler));
            {
                const uint32_t first = word(rdram, synth_driver(rdram) + driver::players);
                word(rdram, first + player::due) += samples_from_time(rdram, static_cast<int32_t>(low(ctx->r2)));
            }
        }
        const uint32_t synth = synth_driver(rdram);
        word(rdram, synth + driver::event_time) &= ~15u;

        const uint32_t list = frame_word(rdram, ctx, frame_list);
        uint32_t cmd = list;
        uint32_t output = frame_word(rdram, ctx, frame_output);
        auto samples = static_cast<int32_t>(frame_word(rdram, ctx, frame_samples));
        while (samples > 0) {
            const int32_t part =
                std::min(static_cast<int32_t>(word(rdram, synth + driver::sub_frame_samples)), samples);
            word(rdram, synth + driver::output) = output;
            cmd = write_sub_frame(rdram, ctx, word(rdram, synth + driver::sample_time), cmd);
            samples -= part;
            output += 4 * static_cast<uint32_t>(part);
            word(rdram, synth + driver::sample_time) += static_cast<uint32_t>(part);
        }
        word(rdram, frame_word(rdram, ctx, frame_count_word)) = (cmd - list) / 8;
        collect_released_voices(rdram);
        set_result(ctx, cmd);
        close_frame(ctx, frame_size);
    }
}

// a0 sample time, a1 command pointer; v0 = the command pointer after the
// sub-frame.
extern "C" void func_8000E460(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, write_sub_frame(rdram, ctx, low(ctx->r4), low(ctx->r5)));
}
