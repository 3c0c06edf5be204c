// The channel's envelope: loaded from a seven-byte record with its
// per-step increments, started at each note, and stepped once a frame
// through attack, decay, sustain and release.
#include "music.hpp"

using namespace boot;
using namespace boot::audio;
using namespace boot::audio::music;

namespace {

// The order matters: step_envelope uses phase <= sustain to find notes that have not been
// released, so release and ended must stay above sustain.
enum Phase : uint8_t { off = 0, attack = 1, decay = 2, sustain = 3, release = 4, ended = 5 };

constexpr uint32_t unit_numerator = 1024;
// The largest offset that a signed clock difference still sees as lying ahead, so a held note is
// not released when it starts.
constexpr uint32_t forever = 0x7FFFFFFF;

// The change per step, negative when the level falls. A length of 0 gives a value that is not
// finite, but step_envelope then finds no step below the length and goes straight to the target
// level.
float increment(double numerator, uint8_t steps, int32_t levels) {
    return static_cast<float>(numerator / static_cast<double>(steps) * static_cast<double>(levels));
}

// Envelope steps since clock value `since`.
uint32_t steps_since(uint8_t* rdram, uint32_t channel, uint32_t since) {
    // The clock has 256 units to a tick, and the unsigned subtraction stays right when it wraps.
    // unit_steps is steps per tick in 1/1024: a unit of 2 gives 512, so 5 ticks are 2560 >> 10 = 2
    // steps.
    const uint32_t ticks = (word(rdram, channel + ch::time) - since) >> 8;
    return static_cast<uint32_t>(wrapping_multiply(static_cast<int32_t>(ticks),
                                                   static_cast<int32_t>(word(rdram, channel + ch::unit_steps)))) >>
           10;
}

// The change is cut toward zero before it is added: level 100 with -2.7 gives 98.
uint8_t level_plus(uint8_t level, float change) { return static_cast<uint8_t>(level + truncate_to_word(change)); }

} // namespace

void music::load_envelope(uint8_t* rdram, uint32_t channel, uint32_t envelope, uint32_t numerator_address) {
    auto field = [&](uint32_t n) { return byte(rdram, envelope + n); };
    // A unit of 0 is taken as 1, since the unit divides 1024 below.
    const uint8_t unit = field(0) != 0 ? field(0) : 1;
    byte(rdram, channel + ch::time_unit) = unit;
    word(rdram, channel + ch::unit_steps) = unit_numerator / unit;
    // The caller names where the numerator lies: the sequence command and the envelope lookup by
    // number pass different addresses.
    const double numerator = read_double(rdram, numerator_address);
    byte(rdram, channel + ch::initial_level) = field(1);
    byte(rdram, channel + ch::attack_length) = field(2);
    byte(rdram, channel + ch::peak_level) = field(3);
    // The byte difference is worked out as an int, so an attack from 100 down to 60 gives -40 and
    // does not wrap.
    write_float(rdram, channel + ch::attack_increment, increment(numerator, field(2), field(3) - field(1)));
    byte(rdram, channel + ch::decay_length) = field(4);
    byte(rdram, channel + ch::sustain_level) = field(5);
    write_float(rdram, channel + ch::decay_increment, increment(numerator, field(4), field(5) - field(3)));
    byte(rdram, channel + ch::release_length) = field(6);
    // The level at which a release begins is not known yet, so this is a fraction per step of one
    // whole level; step_envelope multiplies it by the level it finds then.
    write_float(rdram, channel + ch::release_fraction, increment(numerator, field(6), 1));
}

void music::start_envelope(uint8_t* rdram, uint32_t channel) {
    // The note's start, length and next event must be in the channel before this call. A held
    // length wins over a release point, and a nonzero point over the lead. With a start of 1000, a
    // point of 10 gives 1000 + 2560 = 3560.
    const uint32_t note_start = word(rdram, channel + ch::note_start);
    uint32_t release_at = 0;
    if (half(rdram, channel + ch::note_length) == held_length)
        release_at = note_start + forever;
    else if (half(rdram, channel + ch::release_point) != 0)
        release_at = note_start + 256u * half(rdram, channel + ch::release_point);
    else
        release_at = word(rdram, channel + ch::next_event) - 256u * half(rdram, channel + ch::release_lead);
    word(rdram, channel + ch::release_time) = release_at;
    byte(rdram, channel + ch::envelope_phase) = attack;
    byte(rdram, channel + ch::envelope_level) = byte(rdram, channel + ch::initial_level);
    byte(rdram, channel + ch::envelope_unit) = byte(rdram, channel + ch::time_unit);
}

void music::step_envelope(uint8_t* rdram, uint32_t channel) {
    uint8_t& phase = byte(rdram, channel + ch::envelope_phase);
    uint8_t& level = byte(rdram, channel + ch::envelope_level);
    // The release is tested ahead of the switch, so it can cut short an attack or decay and its
    // first level is computed in the same frame. A note already released or ended fails the phase
    // test and does not start its release again.
    if (clock_difference(word(rdram, channel + ch::release_time), word(rdram, channel + ch::time)) < 0 &&
        phase <= sustain) {
        phase = release;
        byte(rdram, channel + ch::envelope_unit) = 1;
        // The fade sets out from the level in force now, so a note released in mid-attack does not
        // jump to its sustain level.
        byte(rdram, channel + ch::release_level) = level;
    }
    byte(rdram, channel + ch::envelope_unit) = byte(rdram, channel + ch::time_unit);
    switch (phase) {
    case attack: {
        const uint32_t s = steps_since(rdram, channel, word(rdram, channel + ch::note_start));
        // Levels are computed afresh from the clock and not added up frame by frame, so rounding
        // does not accumulate and the frame rate does not change the shape. When the steps run
        // out, the peak is set exactly and decay begins on the next frame.
        if (s < byte(rdram, channel + ch::attack_length)) {
            level =
                level_plus(byte(rdram, channel + ch::initial_level), read_float(rdram, channel + ch::attack_increment) *
                                                                         static_cast<float>(static_cast<int32_t>(s)));
        } else {
            phase = decay;
            level = byte(rdram, channel + ch::peak_level);
        }
        break;
    }
    case decay: {
        const uint32_t ticks = (word(rdram, channel + ch::time) - word(rdram, channel + ch::note_start)) >> 8;
        const uint32_t s = static_cast<uint32_t>(
                               wrapping_multiply(static_cast<int32_t>(ticks - byte(rdram, channel + ch::attack_length)),
                                                 static_cast<int32_t>(word(rdram, channel + ch::unit_steps)))) >>
                           10;
        if (s < byte(rdram, channel + ch::decay_length)) {
            level = level_plus(byte(rdram, channel + ch::peak_level), read_float(rdram, channel + ch::decay_increment) *
                                                                          static_cast<float>(static_cast<int32_t>(s)));
        } else {
            phase = sustain;
            level = byte(rdram, channel + ch::sustain_level);
        }
        break;
    }
    case release: {
        const uint32_t s = steps_since(rdram, channel, word(rdram, channel + ch::release_time));
        if (s < byte(rdram, channel + ch::release_length)) {
            const uint8_t from = byte(rdram, channel + ch::release_level);
            // With the reset values, level 127 at step 5 falls by 127 * 5 / 15 = 42.3, cut to 42,
            // which leaves 85.
            const float fall = read_float(rdram, channel + ch::release_fraction) *
                               static_cast<float>(static_cast<int32_t>(s)) * static_cast<float>(from);
            level = static_cast<uint8_t>(from - truncate_to_word(fall));
        } else {
            phase = ended;
            level = 0;
        }
        break;
    }
    // Sustain has no case of its own: its level stands until the release test above moves it on.
    default:
        break;
    }
}

extern "C" void func_800086C4(uint8_t* rdram, dideve_context* ctx) { start_envelope(rdram, low(ctx->r4)); }
extern "C" void func_80008734(uint8_t* rdram, dideve_context* ctx) { step_envelope(rdram, low(ctx->r4)); }
