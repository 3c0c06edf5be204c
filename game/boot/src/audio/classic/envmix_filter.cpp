// The classic envelope mixer: applies a voice's timed events within a pull,
// ramps its volumes and mixes it into the main and aux buffers.
#include "classic.hpp"

using namespace boot;
using namespace boot::audio;
using namespace boot::audio::classic;

namespace {

// Gains are fractions of 32768, so a volume of 16384 with a gain of 32767 gives 16383.
int16_t scaled(uint8_t* rdram, int32_t index, int16_t volume) {
    return static_cast<int16_t>((volume * pan_gain(rdram, index)) >> 15);
}

// The two gains come from opposite ends of the table: an amount of 0 reads entry 0 for dry and
// entry 127 for wet. The amount must lie within 0 to 127 to keep both indices in that range.
void set_dry_and_wet(uint8_t* rdram, uint32_t mixer, int32_t amount) {
    write_s16(rdram, mixer + envmix_filter::dry, pan_gain(rdram, amount));
    write_s16(rdram, mixer + envmix_filter::wet, pan_gain(rdram, 127 - amount));
}

// Serves both the filter's handler and the events applied during a pull. Codes the mixer does not
// take, such as pitch or wavetable, travel on to the source.
void mixer_parameter(uint8_t* rdram, dideve_context* ctx, uint32_t mixer, int32_t code, uint32_t value) {
    switch (code) {
    case queue_event: {
        // Appends at the tail, so events are applied in the order they were queued. The event's
        // own next word is not written here and must already end the list.
        const uint32_t tail = word(rdram, mixer + envmix_filter::control_tail);
        if (tail != 0)
            word(rdram, tail + event::next) = value;
        else
            word(rdram, mixer + envmix_filter::control_head) = value;
        word(rdram, mixer + envmix_filter::control_tail) = value;
        break;
    }
    case set_source:
        word(rdram, mixer + filter::source) = value;
        break;
    case reset:
        // The next span after a reset must set up its ramps anew, and clearing motion silences the
        // voice until a start.
        word(rdram, mixer + envmix_filter::first) = 1;
        word(rdram, mixer + envmix_filter::motion) = 0;
        write_s16(rdram, mixer + envmix_filter::volume, 1);
        forward_to_source(rdram, ctx, mixer, reset, value);
        break;
    case start:
        word(rdram, mixer + envmix_filter::motion) = 1;
        forward_to_source(rdram, ctx, mixer, start, value);
        break;
    default:
        forward_to_source(rdram, ctx, mixer, code, value);
        break;
    }
}

// One span of the voice, from the source into the main and aux buffers at
// `out` bytes into them.
uint32_t pull_span(uint8_t* rdram, dideve_context* ctx, uint32_t mixer, uint32_t input, int32_t out, int32_t samples,
                   uint32_t offset, uint32_t cmd) {
    // Leaves before the source is pulled, so a stopped voice uses up no input and its ramp
    // position stands still.
    if (samples == 0 || word(rdram, mixer + envmix_filter::motion) != 1)
        return cmd;
    // The source writes its commands first and the mixer's follow at the end it returns. The
    // halfword at `input` is read only after this pull, since the source may move it.
    ClassicCommands commands{rdram,
                             pull_filter(rdram, ctx, word(rdram, mixer + filter::source), input, samples, offset, cmd)};
    const auto at = static_cast<uint32_t>(out);
    // For a span that starts 32 samples into the chunk, `out` is 64 and the left output is 0x440 +
    // 0x40 = 0x480.
    commands.set_buffers(static_cast<uint16_t>(read_s16(rdram, input)), dmem::main_left + at,
                         2 * static_cast<uint32_t>(samples));
    commands.set_aux_buffers(dmem::main_right + at, dmem::aux_left + at, dmem::aux_right + at);
    const uint32_t state = physical(rdram, ctx, word(rdram, mixer + envmix_filter::state));
    if (word(rdram, mixer + envmix_filter::first) != 0) {
        // Cleared so that later spans continue from the state block instead of restarting the
        // ramps.
        word(rdram, mixer + envmix_filter::first) = 0;
        const int16_t pan = read_s16(rdram, mixer + envmix_filter::pan);
        const int16_t volume = read_s16(rdram, mixer + envmix_filter::volume);
        const auto length = static_cast<int32_t>(word(rdram, mixer + envmix_filter::segment_length));
        const int16_t left_target = scaled(rdram, pan, volume);
        uint16_t left_fraction = 0;
        // The rate carries the present volume to the target over the segment. A length of 0 gives
        // the largest rate when the volume is at or below the target and 0 when it is above.
        const int16_t left_rate =
            ramp_rate(rdram, read_s16(rdram, mixer + envmix_filter::left_volume), left_target, length, left_fraction);
        const int16_t right_target = scaled(rdram, 127 - pan, volume);
        uint16_t right_fraction = 0;
        const int16_t right_rate = ramp_rate(rdram, read_s16(rdram, mixer + envmix_filter::right_volume), right_target,
                                             length, right_fraction);
        // Targets and rates are kept in the record because settle_volumes later recomputes from
        // the rates how far a ramp has come.
        write_s16(rdram, mixer + envmix_filter::left_target, left_target);
        write_s16(rdram, mixer + envmix_filter::left_rate, left_rate);
        half(rdram, mixer + envmix_filter::left_rate_fraction) = left_fraction;
        write_s16(rdram, mixer + envmix_filter::right_target, right_target);
        write_s16(rdram, mixer + envmix_filter::right_rate, right_rate);
        half(rdram, mixer + envmix_filter::right_rate_fraction) = right_fraction;
        commands.flags_word(op_set_volume, left_volume, half(rdram, mixer + envmix_filter::left_volume), 0);
        commands.flags_word(op_set_volume, right_volume, half(rdram, mixer + envmix_filter::right_volume), 0);
        commands.flags_word(op_set_volume, left_target, static_cast<uint16_t>(left_target),
                            (static_cast<uint32_t>(static_cast<uint16_t>(left_rate)) << 16) | left_fraction);
        commands.flags_word(op_set_volume, right_target, static_cast<uint16_t>(right_target),
                            (static_cast<uint32_t>(static_cast<uint16_t>(right_rate)) << 16) | right_fraction);
        commands.flags_word(op_set_volume, dry_and_wet, half(rdram, mixer + envmix_filter::dry),
                            half(rdram, mixer + envmix_filter::wet));
        commands.flags_word(op_envelope_mixer, mixer_first_with_aux, 0, state);
    } else {
        // No volumes are sent here; the ramp goes on from what the state block holds.
        commands.flags_word(op_envelope_mixer, mixer_continue_with_aux, 0, state);
    }
    // Moves the input position past the samples just mixed, two bytes each.
    write_s16(rdram, input, read_s16(rdram, input) + 2 * samples);
    word(rdram, mixer + envmix_filter::segment_position) += static_cast<uint32_t>(samples);
    return commands.end;
}

// Volumes up to date before a volume, pan or effect mix changes.
void settle_volumes(uint8_t* rdram, uint32_t mixer) {
    const auto position = static_cast<int32_t>(word(rdram, mixer + envmix_filter::segment_position));
    const auto length = static_cast<int32_t>(word(rdram, mixer + envmix_filter::segment_length));
    if (position < length) {
        for (const uint32_t side : {envmix_filter::left_volume, envmix_filter::right_volume}) {
            const uint32_t rate = side == envmix_filter::left_volume ? envmix_filter::left_rate_fraction
                                                                     : envmix_filter::right_rate_fraction;
            // The ramp is still running, so its value is computed from the starting volume. With a
            // rate of 1 and a fraction of 0x1000 the factor is 1.0625; 16 samples are two steps,
            // and a volume of 1000 becomes 1128.
            const float volume = ramp_volume(read_s16(rdram, mixer + side), position, read_s16(rdram, mixer + rate + 2),
                                             half(rdram, mixer + rate));
            write_s16(rdram, mixer + side, truncate_to_word(volume));
        }
    } else {
        // The ramp is over, so each side stands at its target, computed afresh from pan and
        // volume, and the position is held at the length.
        const int16_t pan = read_s16(rdram, mixer + envmix_filter::pan);
        const int16_t volume = read_s16(rdram, mixer + envmix_filter::volume);
        const int16_t left_target = scaled(rdram, pan, volume);
        const int16_t right_target = scaled(rdram, 127 - pan, volume);
        write_s16(rdram, mixer + envmix_filter::left_target, left_target);
        write_s16(rdram, mixer + envmix_filter::right_target, right_target);
        word(rdram, mixer + envmix_filter::segment_position) = static_cast<uint32_t>(length);
        write_s16(rdram, mixer + envmix_filter::left_volume, left_target);
        write_s16(rdram, mixer + envmix_filter::right_volume, right_target);
    }
    // Ramps multiply, so one starting from 0 would never leave it; 1 is the smallest volume that
    // can grow.
    for (const uint32_t side : {envmix_filter::left_volume, envmix_filter::right_volume}) {
        if (read_s16(rdram, mixer + side) == 0)
            write_s16(rdram, mixer + side, 1);
    }
}

// Starts a voice from a single event that carries wavetable, pitch, volume, pan, effect mix and
// ramp length. The wavetable is passed on before the start.
void start_with_all_parameters(uint8_t* rdram, dideve_context* ctx, uint32_t mixer, uint32_t e) {
    if (read_s16(rdram, e + event::unity) != 0)
        mixer_parameter(rdram, ctx, mixer, unity_pitch, 0);
    mixer_parameter(rdram, ctx, mixer, set_wavetable, word(rdram, e + event::wavetable));
    mixer_parameter(rdram, ctx, mixer, start, 0);
    word(rdram, mixer + envmix_filter::first) = 1;
    word(rdram, mixer + envmix_filter::segment_position) = 0;
    const uint32_t ramp = word(rdram, e + event::ramp);
    word(rdram, mixer + envmix_filter::segment_length) = ramp;
    const int32_t v = read_s16(rdram, e + event::volume);
    // Squaring gives a curved volume response: 16384, half of full scale, becomes 8192, a quarter.
    const auto volume = static_cast<int16_t>((v * v) >> 15);
    write_s16(rdram, mixer + envmix_filter::volume, volume);
    const int16_t pan = byte(rdram, e + event::pan);
    write_s16(rdram, mixer + envmix_filter::pan, pan);
    set_dry_and_wet(rdram, mixer, byte(rdram, e + event::effect_mix));
    // With a ramp the voice rises from 1, the lowest volume a ramp can start from; without one it
    // begins at its final left and right volumes.
    if (ramp != 0) {
        write_s16(rdram, mixer + envmix_filter::left_volume, 1);
        write_s16(rdram, mixer + envmix_filter::right_volume, 1);
    } else {
        write_s16(rdram, mixer + envmix_filter::left_volume, scaled(rdram, pan, volume));
        write_s16(rdram, mixer + envmix_filter::right_volume, scaled(rdram, 127 - pan, volume));
    }
    // Pitch goes straight to the source's handler, which needs the check that a source exists.
    if (word(rdram, mixer + filter::source) != 0)
        set_parameter(rdram, ctx, word(rdram, mixer + filter::source), set_pitch, word(rdram, e + event::pitch));
}

constexpr uint32_t frame_size = 0x20;
constexpr uint32_t frame_input = 0x18;

} // namespace

// a0 mixer, a1 heap.
extern "C" void alEnvmixerNew(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t mixer = low(ctx->r4);
    init_filter(rdram, mixer, envmix_pull, envmix_parameter, FilterType::envelope_mixer);
    // The audio heap never frees, so this block stays with the mixer for good.
    word(rdram, mixer + envmix_filter::state) = heap_allocate(rdram, low(ctx->r5), 1, envmix_filter::state_size);
    word(rdram, mixer + envmix_filter::first) = 1;
    // A new mixer is silent: nothing is pulled through it until a start sets motion to 1.
    word(rdram, mixer + envmix_filter::motion) = 0;
    for (const uint32_t field : {envmix_filter::volume, envmix_filter::left_target, envmix_filter::right_target,
                                 envmix_filter::left_volume, envmix_filter::right_volume, envmix_filter::left_rate})
        write_s16(rdram, mixer + field, 1);
    write_s16(rdram, mixer + envmix_filter::dry, 0);
    write_s16(rdram, mixer + envmix_filter::wet, 0);
    half(rdram, mixer + envmix_filter::left_rate_fraction) = 0;
    // Position and length both 0 count as a finished ramp.
    word(rdram, mixer + envmix_filter::segment_position) = 0;
    word(rdram, mixer + envmix_filter::segment_length) = 0;
    write_s16(rdram, mixer + envmix_filter::pan, 0);
    word(rdram, mixer + envmix_filter::control_head) = 0;
    word(rdram, mixer + envmix_filter::control_tail) = 0;
    word(rdram, mixer + envmix_filter::spare) = 0;
}

// a0 mixer, a1 code, a2 value; v0 = 0.
extern "C" void alEnvmixerParam(uint8_t* rdram, dideve_context* ctx) {
    mixer_parameter(rdram, ctx, low(ctx->r4), static_cast<int32_t>(low(ctx->r5)), low(ctx->r6));
    set_result(ctx, 0);
}

// a0 mixer, a1 address of the input position, a2 address of the output
// offset, a3 samples, sp+16 sample offset, sp+20 command pointer.
extern "C" void _pullSubFrame(uint8_t* rdram, dideve_context* ctx) {
    // The output offset is read from its halfword here, while the input position is passed on as
    // an address so that pull_span can advance it.
    const uint32_t end = pull_span(rdram, ctx, low(ctx->r4), low(ctx->r5), read_s16(rdram, low(ctx->r6)),
                                   static_cast<int32_t>(low(ctx->r7)), incoming_argument(rdram, ctx, fifth_argument),
                                   incoming_argument(rdram, ctx, sixth_argument));
    set_result(ctx, end);
}

// a0 mixer, a1 address of the output position (not read), a2 samples, a3
// sample offset, sp+16 command pointer.
extern "C" void alEnvmixerPull(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t mixer = low(ctx->r4);
    auto n = static_cast<int32_t>(low(ctx->r6));
    const uint32_t offset = low(ctx->r7);
    // Read before the frame is opened, because the stack argument is found relative to r29, which
    // the frame moves.
    uint32_t cmd = incoming_argument(rdram, ctx, fifth_argument);
    const FrameScope frame(ctx, frame_size);
    const uint32_t input = low(ctx->r29) + frame_input;
    write_s16(rdram, input, 0);
    int32_t out = 0;
    // Holds the time of the last event reached, starting at the chunk's first sample, so that k is
    // the distance between neighbouring events.
    uint32_t t = offset;
    for (uint32_t e = word(rdram, mixer + envmix_filter::control_head); e != 0;
         e = word(rdram, mixer + envmix_filter::control_head)) {
        const auto k = static_cast<int32_t>(word(rdram, e + event::time) - t);
        t = word(rdram, e + event::time);
        // An event past the chunk stays queued. From time 1000 with 160 samples, events at 1064
        // and 1128 are applied after 64 samples each; one at 1300 is 172 ahead with 32 left, so
        // the loop stops and 32 samples are mixed at the end.
        if (k > n)
            break;
        const int32_t type = read_s16(rdram, e + event::type);
        const uint32_t data = word(rdram, e + event::data);
        switch (type) {
        // The start events pull no span, yet `out` still advances by k below, so the voice begins
        // at its exact place in the buffers.
        case start_voice_full:
            start_with_all_parameters(rdram, ctx, mixer, e);
            break;
        case start_voice:
            if (read_s16(rdram, e + event::unity) != 0)
                mixer_parameter(rdram, ctx, mixer, unity_pitch, 0);
            mixer_parameter(rdram, ctx, mixer, set_wavetable, data);
            mixer_parameter(rdram, ctx, mixer, start, 0);
            break;
        case stop_voice:
            // The voice sounds up to the event and only then is reset, which makes the remaining
            // spans of this chunk empty.
            cmd = pull_span(rdram, ctx, mixer, input, out, k, offset, cmd);
            mixer_parameter(rdram, ctx, mixer, reset, 0);
            break;
        case free_voice:
            // The event's data is the address of the physical voice. It joins the released list,
            // which alAudioFrame empties after its last chunk.
            word(rdram, data + phys_voice::offset) = 0;
            release_voice(rdram, registered_synth(rdram), data);
            break;
        case set_volume:
        case set_pan:
        case set_effect_mix:
            // These three share an order: mix up to the event with the old settings, settle the
            // volumes, then store the new value.
            cmd = pull_span(rdram, ctx, mixer, input, out, k, offset, cmd);
            settle_volumes(rdram, mixer);
            if (type == set_pan) {
                write_s16(rdram, mixer + envmix_filter::pan, static_cast<int32_t>(data));
            } else if (type == set_volume) {
                // Only a new volume restarts the ramp, with its length in samples taken from the
                // event's second data word.
                word(rdram, mixer + envmix_filter::segment_position) = 0;
                const int32_t v = static_cast<int32_t>(data);
                write_s16(rdram, mixer + envmix_filter::volume, (v * v) >> 15);
                word(rdram, mixer + envmix_filter::segment_length) = word(rdram, e + event::more_data);
            } else {
                set_dry_and_wet(rdram, mixer, static_cast<int32_t>(data));
            }
            // The change takes effect through this flag: the next span works out targets and rates
            // from the new values.
            word(rdram, mixer + envmix_filter::first) = 1;
            break;
        default:
            // Other codes, pitch among them, apply from the event's sample onwards, so the samples
            // before it are mixed first.
            cmd = pull_span(rdram, ctx, mixer, input, out, k, offset, cmd);
            mixer_parameter(rdram, ctx, mixer, type, data);
            break;
        }
        out += 2 * k;
        n -= k;
        // Read before free_event, since the record belongs to the free list afterwards.
        const uint32_t following = word(rdram, e + event::next);
        word(rdram, mixer + envmix_filter::control_head) = following;
        // Without this the next queued event would be linked behind a record already given back,
        // and the head would stay 0.
        if (following == 0)
            word(rdram, mixer + envmix_filter::control_tail) = 0;
        free_event(rdram, e);
    }
    // Mixes what is left after the last event applied, or the whole chunk when none was due.
    cmd = pull_span(rdram, ctx, mixer, input, out, n, offset, cmd);
    // Holding the position at the length keeps it from growing for as long as a voice plays on
    // after its ramp, and still marks the ramp as finished.
    if (word(rdram, mixer + envmix_filter::segment_position) > word(rdram, mixer + envmix_filter::segment_length))
        word(rdram, mixer + envmix_filter::segment_position) = word(rdram, mixer + envmix_filter::segment_length);
    set_result(ctx, cmd);
}
