// The envelope mixer, the end a voice is pulled from: it applies the voice's
// timed events at sub-frame boundaries, ramps the voice's volumes and mixes
// it into the dry and wet buffers.
#include "compact.hpp"

using namespace boot;
using namespace boot::audio;

namespace {

// A distance in samples rounded to the nearest whole sub-frame.
int32_t whole_sub_frames(int32_t samples) {
    // Adding half a sub-frame before the integer division sends a tie upward: with 184 samples to
    // a sub-frame, 91 gives 0, 92 gives 184, 275 gives 184 and 276 gives 368.
    return (samples + sub_frame_samples / 2) / sub_frame_samples * sub_frame_samples;
}

// Gain and volume multiply as 15-bit fractions: a gain of 32767 and a volume of 16384 give 16383.
// The index has to stay within 0 to 127, since callers pass `pan` for the left side and `127 -
// pan` for the right.
int16_t scaled_gain(uint8_t* rdram, int32_t index, int16_t volume) {
    return static_cast<int16_t>((pan_gain(rdram, index) * volume) >> 15);
}

// Volumes up to date before a volume, pan or effect amount changes: along
// the running ramp, or at the targets once it has ended. A volume of 0
// becomes 1.
void settle_volumes(uint8_t* rdram, uint32_t voice) {
    const int32_t played = static_cast<int32_t>(word(rdram, voice + pvoice::ramp_played));
    const int32_t length = static_cast<int32_t>(word(rdram, voice + pvoice::ramp_length));
    int16_t left = 0;
    int16_t right = 0;
    // While the ramp runs, the volume reached is computed from the start volume, the rate and the
    // samples played, because left_volume and right_volume still hold the values the ramp began
    // with.
    if (played < length) {
        left = ramp_volume(read_s16(rdram, voice + pvoice::left_volume), played,
                           read_s16(rdram, voice + pvoice::left_rate), half(rdram, voice + pvoice::left_rate_fraction));
        right =
            ramp_volume(read_s16(rdram, voice + pvoice::right_volume), played,
                        read_s16(rdram, voice + pvoice::right_rate), half(rdram, voice + pvoice::right_rate_fraction));
    } else {
        // Once the ramp has ended, the targets are worked out again from the stored pan and
        // volume, so this has to run before either of them is overwritten.
        const int16_t pan = read_s16(rdram, voice + pvoice::pan);
        const int16_t volume = read_s16(rdram, voice + pvoice::volume);
        left = scaled_gain(rdram, pan, volume);
        right = scaled_gain(rdram, 127 - pan, volume);
        word(rdram, voice + pvoice::ramp_played) = static_cast<uint32_t>(length);
    }
    write_s16(rdram, voice + pvoice::left_volume, left == 0 ? 1 : left);
    write_s16(rdram, voice + pvoice::right_volume, right == 0 ? 1 : right);
}

// `amount` indexes the pan gain table from both ends, so 0 takes dry from entry 0 and wet from
// entry 127. The pair reaches the mixer only when envelope_first makes pull_sub_frame send it.
void set_dry_and_wet(uint8_t* rdram, uint32_t voice, int32_t amount) {
    write_s16(rdram, voice + pvoice::dry, pan_gain(rdram, amount));
    write_s16(rdram, voice + pvoice::wet, pan_gain(rdram, 127 - amount));
}

void start_with_all_parameters(uint8_t* rdram, uint32_t voice, uint32_t e) {
    if (read_s16(rdram, e + event::unity) != 0)
        word(rdram, voice + pvoice::unity) = 1;
    load_param(rdram, voice, set_wavetable, word(rdram, e + event::wavetable));
    word(rdram, voice + pvoice::motion) = 1;
    word(rdram, voice + pvoice::envelope_first) = 1;
    word(rdram, voice + pvoice::ramp_played) = 0;
    const uint32_t ramp = word(rdram, e + event::ramp);
    word(rdram, voice + pvoice::ramp_length) = static_cast<uint32_t>(whole_sub_frames(static_cast<int32_t>(ramp)));
    const int32_t v = read_s16(rdram, e + event::volume);
    // Squaring keeps the 15-bit range but lowers the middle settings: 16384 becomes 8192, while
    // 32767 becomes 32766.
    const auto volume = static_cast<int16_t>((v * v) >> 15);
    write_s16(rdram, voice + pvoice::volume, volume);
    const int16_t pan = byte(rdram, e + event::pan);
    write_s16(rdram, voice + pvoice::pan, pan);
    set_dry_and_wet(rdram, voice, byte(rdram, e + event::effect_mix));
    // Without a ramp both sides begin at their targets; with one they begin at 1 and move towards
    // the targets that start_ramp derives later.
    if (ramp == 0) {
        write_s16(rdram, voice + pvoice::left_volume, scaled_gain(rdram, pan, volume));
        write_s16(rdram, voice + pvoice::right_volume, scaled_gain(rdram, 127 - pan, volume));
    } else {
        write_s16(rdram, voice + pvoice::left_volume, 1);
        write_s16(rdram, voice + pvoice::right_volume, 1);
    }
    word(rdram, voice + pvoice::pitch) = word(rdram, e + event::pitch);
}

struct Ramp {
    int16_t target;
    int16_t rate;
    uint16_t fraction;
};

// A side's ramp from its current volume to the target of the pan gain at
// `gain_index` and the volume, over the ramp's length; kept in the voice's
// three ramp fields of that side (fraction, rate, target).
Ramp start_ramp(uint8_t* rdram, uint32_t voice, uint32_t current_field, uint32_t ramp_fields, int32_t gain_index) {
    Ramp ramp{};
    ramp.target = scaled_gain(rdram, gain_index, read_s16(rdram, voice + pvoice::volume));
    ramp.rate = ramp_rate(rdram, read_s16(rdram, voice + current_field), ramp.target,
                          static_cast<int32_t>(word(rdram, voice + pvoice::ramp_length)), ramp.fraction);
    half(rdram, voice + ramp_fields) = ramp.fraction;
    write_s16(rdram, voice + ramp_fields + 2, ramp.rate);
    write_s16(rdram, voice + ramp_fields + 4, ramp.target);
    return ramp;
}

} // namespace

// Works from the head of the voice's queue: for a change to a sounding voice, the time before the
// event is rendered with the old settings first. Whatever time is left over is rendered at the
// end. Returns the new end of the command list.
uint32_t boot::audio::envmixer_pull(uint8_t* rdram, dideve_context* ctx, uint32_t voice, uint32_t time, uint32_t cmd) {
    uint32_t this_time = time;
    uint32_t last_time = time;
    int32_t remaining = sub_frame_samples;
    int16_t position = 0;
    for (uint32_t e = word(rdram, voice + pvoice::first_event); e != 0; e = word(rdram, voice + pvoice::first_event)) {
        last_time = this_time;
        this_time = word(rdram, e + event::time);
        const int32_t samples = whole_sub_frames(static_cast<int32_t>(this_time - last_time));
        // An event that rounds to 0 leaves the reference time alone, so short gaps add up instead
        // of being lost. From time 1000, an event at 1080 applies at once; one at 1100 is then
        // measured as 100, not 20, and falls a sub-frame later.
        if (samples == 0)
            this_time = last_time;
        // The event stays at the head of the queue and is measured again from the next call's
        // time. From 1000, an event at 1300 rounds to 368, more than the 184 available.
        if (samples > remaining)
            break;
        const int32_t type = read_s16(rdram, e + event::type);
        const uint32_t data = word(rdram, e + event::data);
        switch (type) {
        // Here `data` is the address of a physical voice, which goes to the released list.
        // Clearing steal_offset ends its state of being taken over, in which find_physical_voice
        // would pass it by.
        case free_voice:
            word(rdram, data + pvoice::steal_offset) = 0;
            free_physical_voice(rdram, data);
            break;
        case set_wavetable:
            cmd = pull_sub_frame(rdram, ctx, voice, position, samples, cmd);
            load_param(rdram, voice, set_wavetable, data);
            break;
        case set_pitch:
            cmd = pull_sub_frame(rdram, ctx, voice, position, samples, cmd);
            word(rdram, voice + pvoice::pitch) = data;
            break;
        case unity_pitch:
            cmd = pull_sub_frame(rdram, ctx, voice, position, samples, cmd);
            word(rdram, voice + pvoice::unity) = 1;
            break;
        case set_volume:
        case set_pan:
        case set_effect_mix:
            cmd = pull_sub_frame(rdram, ctx, voice, position, samples, cmd);
            // Must follow the pull, which advances ramp_played, and precede the writes below,
            // since it reads the old pan and volume.
            settle_volumes(rdram, voice);
            if (type == set_pan) {
                write_s16(rdram, voice + pvoice::pan, static_cast<int32_t>(data));
            } else if (type == set_volume) {
                word(rdram, voice + pvoice::ramp_played) = 0;
                // The volume is the half-word at the start of the data field, where func_8000D990
                // also writes its 0, whereas pan and effect mix use the whole word in `data`.
                const int32_t v = read_s16(rdram, e + event::data);
                write_s16(rdram, voice + pvoice::volume, (v * v) >> 15);
                word(rdram, voice + pvoice::ramp_length) =
                    static_cast<uint32_t>(whole_sub_frames(static_cast<int32_t>(word(rdram, e + event::more_data))));
            } else {
                set_dry_and_wet(rdram, voice, static_cast<int32_t>(data));
            }
            word(rdram, voice + pvoice::envelope_first) = 1;
            break;
        case start_voice_full:
            start_with_all_parameters(rdram, voice, e);
            break;
        case start_voice:
            // Leaves volume, pan, mix and pitch as they are, unlike start_voice_full. No pull
            // comes first, so a start due one sub-frame ahead uses up `remaining` and is first
            // heard in a later call.
            if (read_s16(rdram, e + event::unity) != 0)
                word(rdram, voice + pvoice::unity) = 1;
            load_param(rdram, voice, set_wavetable, data);
            word(rdram, voice + pvoice::motion) = 1;
            break;
        case stop_voice:
            cmd = pull_sub_frame(rdram, ctx, voice, position, samples, cmd);
            envmixer_param(rdram, voice, reset, 0);
            break;
        default:
            cmd = pull_sub_frame(rdram, ctx, voice, position, samples, cmd);
            envmixer_param(rdram, voice, type, data);
            break;
        }
        remaining -= samples;
        const uint32_t following = word(rdram, e + event::next);
        // Unlinked before free_event puts the record back in the pool. last_event has to become 0
        // along with an empty queue, or queue_event would append behind a freed record.
        word(rdram, voice + pvoice::first_event) = following;
        if (following == 0)
            word(rdram, voice + pvoice::last_event) = 0;
        free_event(rdram, e);
    }
    cmd = pull_sub_frame(rdram, ctx, voice, position, remaining, cmd);
    // Holds the count at the length once the ramp is over: with a length of 368, a third sub-frame
    // brings it to 552 and this sets it back to 368.
    if (word(rdram, voice + pvoice::ramp_played) > word(rdram, voice + pvoice::ramp_length))
        word(rdram, voice + pvoice::ramp_played) = word(rdram, voice + pvoice::ramp_length);
    return cmd;
}

// One sub-frame of the voice, whatever the count, when it is playing.
uint32_t boot::audio::pull_sub_frame(uint8_t* rdram, dideve_context* ctx, uint32_t voice, int16_t& position,
                                     int32_t samples, uint32_t cmd) {
    if (word(rdram, voice + pvoice::motion) != 1 || samples == 0)
        return cmd;
    cmd = resample_pull(rdram, ctx, voice, position, cmd);
    Commands commands{rdram, cmd};
    const uint32_t envelope = physical(rdram, ctx, word(rdram, voice + pvoice::envelope_state));
    if (word(rdram, voice + pvoice::envelope_first) != 0) {
        word(rdram, voice + pvoice::envelope_first) = 0;
        const int16_t pan = read_s16(rdram, voice + pvoice::pan);
        const Ramp left = start_ramp(rdram, voice, pvoice::left_volume, pvoice::left_rate_fraction, pan);
        const Ramp right = start_ramp(rdram, voice, pvoice::right_volume, pvoice::right_rate_fraction, 127 - pan);
        // Three volume commands and the mixer command itself carry the values for both sides; the
        // right volume travels in the last one. The 1 marks a fresh start, while later sub-frames
        // pass 0 and continue from the state kept at `envelope`.
        commands.set_volume(left_target_and_rate, left.target, halves(left.rate, left.fraction));
        commands.set_volume(left_volume_and_mix, read_s16(rdram, voice + pvoice::left_volume),
                            halves(read_s16(rdram, voice + pvoice::dry), read_s16(rdram, voice + pvoice::wet)));
        commands.set_volume(right_target_and_rate, right.target, halves(right.rate, right.fraction));
        commands.envelope_mixer(1, read_s16(rdram, voice + pvoice::right_volume), envelope);
    } else {
        commands.envelope_mixer(0, 0, envelope);
    }
    position = static_cast<int16_t>(position + sub_frame_bytes);
    word(rdram, voice + pvoice::ramp_played) += sub_frame_samples;
    return commands.end;
}

// Queued events wait on the voice; a reset stops it and re-arms every
// first-use flag.
void boot::audio::envmixer_param(uint8_t* rdram, uint32_t voice, int32_t type, uint32_t data) {
    switch (type) {
    case queue_event:
        // Appends at the tail without sorting, so callers have to post in time order. The event's
        // `next` must already be 0, as allocate_event leaves it, for the queue to end there.
        if (word(rdram, voice + pvoice::last_event) != 0)
            word(rdram, word(rdram, voice + pvoice::last_event) + event::next) = data;
        else
            word(rdram, voice + pvoice::first_event) = data;
        word(rdram, voice + pvoice::last_event) = data;
        break;
    case reset:
        // The event queue is left alone, so when stop_voice resets a voice taken from another
        // owner, the new owner's events queued behind it still run.
        word(rdram, voice + pvoice::envelope_first) = 1;
        word(rdram, voice + pvoice::motion) = 0;
        write_s16(rdram, voice + pvoice::volume, 1);
        word(rdram, voice + pvoice::ramp_length) = 0;
        write_float(rdram, voice + pvoice::fraction, 0.0f);
        word(rdram, voice + pvoice::resampler_first) = 1;
        word(rdram, voice + pvoice::unity) = 0;
        load_param(rdram, voice, reset, data);
        break;
    case start:
        word(rdram, voice + pvoice::motion) = 1;
        break;
    default:
        load_param(rdram, voice, type, data);
        break;
    }
}

// a0 voice, a1 sample time of the sub-frame, a2 command pointer.
extern "C" void n_alEnvmixerPull(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, envmixer_pull(rdram, ctx, low(ctx->r4), low(ctx->r5), low(ctx->r6)));
}

// a0 voice, a1 address of the s16 DMEM position, a2 address of a counter
// (not read), a3 samples, sp+16 command pointer.
extern "C" void n_pullSubFrame(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t position_address = low(ctx->r5);
    int16_t position = read_s16(rdram, position_address);
    // The pull advances `position` through a reference, so the local copy is written back
    // afterwards.
    const uint32_t end = pull_sub_frame(rdram, ctx, low(ctx->r4), position, static_cast<int32_t>(low(ctx->r7)),
                                        incoming_argument(rdram, ctx, fifth_argument));
    write_s16(rdram, position_address, position);
    set_result(ctx, end);
}

// a0 voice, a1 type, a2 data; v0 = 0.
extern "C" void n_alEnvmixerParam(uint8_t* rdram, dideve_context* ctx) {
    envmixer_param(rdram, low(ctx->r4), static_cast<int32_t>(low(ctx->r5)), low(ctx->r6));
    set_result(ctx, 0);
}
