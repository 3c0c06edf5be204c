// The classic synthesizer's frame: every player call due within the frame,
// then the chain pulled from the save filter in chunks of at most 160
// samples, each after a segment command. Also its events, voice release
// and time conversion.
#include "classic.hpp"

#include <resumable/resumable.hpp>

#include <algorithm>

using namespace boot;
using namespace boot::audio;
using namespace boot::audio::classic;

namespace {

// Frame of alAudioFrame: its arguments, the due player and the chain's
// DMEM position.
constexpr uint32_t frame_size = 0x30;
constexpr uint32_t frame_list = 0x18;
constexpr uint32_t frame_count_word = 0x1C;
constexpr uint32_t frame_output = 0x20;
// Slots start at 0x18 because the calls made from this frame pass their fifth argument at sp+16,
// below the saved values.
constexpr uint32_t frame_samples = 0x24;
constexpr uint32_t frame_player = 0x28;
// A halfword in console RAM rather than a local, since filters receive its address and move the
// position through it.
constexpr uint32_t frame_position = 0x2C;

// The player due first (the first of equals) into `out`; its due time.
uint32_t next_sample_time(uint8_t* rdram, uint32_t s, uint32_t out) {
    // With no players the slot at `out` stays 0 and the returned time is 0.
    word(rdram, out) = 0;
    uint32_t due = 0;
    int32_t best = 0x7FFFFFFF;
    for (uint32_t p = word(rdram, s + synth::players); p != 0; p = word(rdram, p + player::next)) {
        // The signed difference keeps the order right when the 32-bit sample clock wraps, and
        // makes an overdue player negative, so it comes first. With the clock at 1000 and players
        // due at 1160 and 1080, the gaps are 160 and 80 and the second is chosen.
        const auto ahead = static_cast<int32_t>(word(rdram, p + player::due) - word(rdram, s + synth::sample_time));
        if (ahead < best) {
            word(rdram, out) = p;
            best = ahead;
            due = word(rdram, p + player::due);
        }
    }
    return due;
}

int32_t time_to_samples(uint8_t* rdram, uint32_t s, int32_t microseconds, uint32_t scale, uint32_t offset) {
    // The product is rounded to float before the division widens it to double, and the sum is
    // narrowed to float again before truncation. Doing it all in one precision could change the
    // sample count. `scale` and `offset` are addresses of doubles in console RAM.
    const float product = static_cast<float>(microseconds) *
                          static_cast<float>(static_cast<int32_t>(word(rdram, s + synth::output_rate)));
    return truncate_to_word(
        static_cast<float>(static_cast<double>(product) / read_double(rdram, scale) + read_double(rdram, offset)));
}

// Takes the head of the released list again on each pass, because unlinking changes what follows
// the head; the loop ends once the list is empty.
void collect_voices(uint8_t* rdram, uint32_t s) {
    for (uint32_t v = word(rdram, s + synth::released_voices + link::next); v != 0;
         v = word(rdram, s + synth::released_voices + link::next)) {
        unlink(rdram, v);
        link_after(rdram, v, s + synth::free_voices);
    }
}

} // namespace

// Events come from the free list of the one registered synthesizer, and free_event gives them back
// to that same list.
uint32_t boot::audio::classic::allocate_event(uint8_t* rdram) {
    return take_event(rdram, registered_synth(rdram) + synth::free_events);
}

void boot::audio::classic::free_event(uint8_t* rdram, uint32_t event_record) {
    give_back_event(rdram, registered_synth(rdram) + synth::free_events, event_record);
}

// The voice goes to the released list, not the free one, so it cannot be handed out while the
// frame that released it is still being pulled; collect_voices moves it on afterwards.
void boot::audio::classic::release_voice(uint8_t* rdram, uint32_t synthesizer, uint32_t voice) {
    unlink(rdram, voice);
    link_after(rdram, voice, synthesizer + synth::released_voices);
}

// a0 command list, a1 address of the command count, a2 output buffer, a3
// samples; v0 = the end of the commands written.
extern "C" void alAudioFrame(uint8_t* rdram, dideve_context* ctx) {
    // Whatever is needed on both sides of a player call is kept in the console stack frame. The
    // braces keep locals from spanning the call, and each block reads the synthesizer and player
    // again.
    QUARN_RESUMABLE(alAudioFrame, 0x8001B35C) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_list) = low(ctx->r4);
        frame_word(rdram, ctx, frame_count_word) = low(ctx->r5);
        frame_word(rdram, ctx, frame_output) = low(ctx->r6);
        frame_word(rdram, ctx, frame_samples) = low(ctx->r7);
        // Without players the command count is 0, the list pointer comes back unchanged and the
        // sample clock does not move.
        if (word(rdram, registered_synth(rdram) + synth::players) == 0) {
            word(rdram, frame_word(rdram, ctx, frame_count_word)) = 0;
            set_result(ctx, frame_word(rdram, ctx, frame_list));
            close_frame(ctx, frame_size);
            return;
        }
        {
            const uint32_t s = registered_synth(rdram);
            word(rdram, s + synth::parameter_time) = next_sample_time(rdram, s, low(ctx->r29) + frame_player);
        }
        for (;;) {
            {
                const uint32_t s = registered_synth(rdram);
                const auto ahead =
                    static_cast<int32_t>(word(rdram, s + synth::parameter_time) - word(rdram, s + synth::sample_time));
                // With the clock at 1000 and 320 samples wanted, a player due at 1319 runs and one
                // due at 1320 waits for the next frame.
                if (ahead >= static_cast<int32_t>(frame_word(rdram, ctx, frame_samples)))
                    break;
                // The handler sees a time on a 16-sample boundary: a player due at 1005 runs with
                // 992 here. Its own due time is not rounded.
                word(rdram, s + synth::parameter_time) &= ~15u;
                set_arguments(ctx, frame_word(rdram, ctx, frame_player));
            }
            QUARN_CALL_INDIRECT(player, word(rdram, low(ctx->r4) + player::handler));
            {
                // The handler's result, the microseconds until its next call, is still in r2 and
                // is converted before anything else can overwrite it.
                const uint32_t s = registered_synth(rdram);
                const uint32_t p = frame_word(rdram, ctx, frame_player);
                // A handler's interval rounds to at least one sample, so a
                // frame always ends.
                const int32_t samples = std::max(1, time_to_samples(rdram, s, static_cast<int32_t>(low(ctx->r2)),
                                                                    classic_time_scale, classic_time_offset));
                // Adding to the unrounded due time keeps the 16-sample rounding from piling up
                // over many calls.
                word(rdram, p + player::due) += static_cast<uint32_t>(samples);
                // The search runs again after every call, so a player with a short interval can
                // run several times within one frame.
                word(rdram, s + synth::parameter_time) = next_sample_time(rdram, s, low(ctx->r29) + frame_player);
            }
        }
        const uint32_t s = registered_synth(rdram);
        word(rdram, s + synth::parameter_time) &= ~15u;

        const uint32_t list = frame_word(rdram, ctx, frame_list);
        const uint32_t position = low(ctx->r29) + frame_position;
        const uint32_t save = word(rdram, s + synth::output_filter);
        uint32_t cmd = list;
        uint32_t output = frame_word(rdram, ctx, frame_output);
        auto n = static_cast<int32_t>(frame_word(rdram, ctx, frame_samples));
        while (n > 0) {
            // With chunks of 160, a frame of 368 samples is pulled as 160, 160 and 48.
            const int32_t m = std::min(static_cast<int32_t>(word(rdram, s + synth::chunk_samples)), n);
            ClassicCommands commands{rdram, cmd};
            commands.add(op_segment, 0, 0);
            // The output address has to be set before the pull, as it moves on with each chunk.
            set_parameter(rdram, ctx, save, set_output, output);
            write_s16(rdram, position, 0);
            cmd = pull_filter(rdram, ctx, save, position, m, word(rdram, s + synth::sample_time), commands.end);
            n -= m;
            // Four bytes per sample: a left and a right halfword.
            output += 4 * static_cast<uint32_t>(m);
            // The clock advances per chunk, so the next pull gets the time of its own first
            // sample, against which event times are measured.
            word(rdram, s + synth::sample_time) += static_cast<uint32_t>(m);
        }
        // A command takes 8 bytes, so 0x240 bytes of list count as 72 commands.
        word(rdram, frame_word(rdram, ctx, frame_count_word)) = (cmd - list) / 8;
        // Only after the last chunk, when no filter will be pulled again in this frame, do
        // released voices become free.
        collect_voices(rdram, s);
        set_result(ctx, cmd);
        close_frame(ctx, frame_size);
    }
}

// a0 synthesizer, a1 address receiving the player; v0 = its due time.
extern "C" void __nextSampleTime(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, next_sample_time(rdram, low(ctx->r4), low(ctx->r5)));
}

// a0 synthesizer, a1 microseconds; v0 = samples.
extern "C" void _timeToSamplesNoRound(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, static_cast<uint32_t>(time_to_samples(rdram, low(ctx->r4), static_cast<int32_t>(low(ctx->r5)),
                                                          classic_time_scale, classic_time_offset)));
}

// a0 synthesizer, a1 microseconds; v0 = samples, a multiple of 16.
extern "C" void _timeToSamples(uint8_t* rdram, dideve_context* ctx) {
    // The mask rounds down after the offset is added: 183 becomes 176.
    set_result(ctx, static_cast<uint32_t>(time_to_samples(rdram, low(ctx->r4), static_cast<int32_t>(low(ctx->r5)),
                                                          classic_time_scale_rounded, classic_time_offset_rounded)) &
                        ~15u);
}

extern "C" void __allocParam(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, allocate_event(rdram)); }

// a0 event.
extern "C" void __freeParam(uint8_t* rdram, dideve_context* ctx) { free_event(rdram, low(ctx->r4)); }

// a0 synthesizer, a1 voice.
extern "C" void _freePVoice(uint8_t* rdram, dideve_context* ctx) { release_voice(rdram, low(ctx->r4), low(ctx->r5)); }

// a0 synthesizer.
extern "C" void _collectPVoices(uint8_t* rdram, dideve_context* ctx) { collect_voices(rdram, low(ctx->r4)); }
