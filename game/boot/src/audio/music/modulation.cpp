// What moves a channel between its notes: the volume and pitch-bend
// streams beside a song's track, vibrato, wobble and the pan sweep.
#include "../../matrix/float_matrix.hpp"
#include "music.hpp"

using namespace boot;
using namespace boot::audio;
using namespace boot::audio::music;

namespace {

// Clock units in one tick, the unit in which the stream and sweep clocks advance.
constexpr uint32_t tick = 256;
// Accumulator units for one pan step. The mask and the shift by 6 in step_sweep both rely on this
// being 64.
constexpr uint32_t sweep_step = 64;
constexpr uint8_t highest_pan = 127;

// One stream entry: its value, and in `ticks` how long it lasts.
struct StreamEntry {
    uint32_t value;
    uint32_t ticks;
};

// A first byte below 0x80 is a value lasting one tick. Otherwise its low seven bits are the value
// and a count of one or two bytes follows, stored less 2. Bytes 85 03 (hex) give value 5 for 5
// ticks; 85 81 00 give value 5 for 256 + 2 = 258. The longest, 32769, still fits the 16-bit
// counter, and no entry lasts 0 ticks.
StreamEntry read_entry(SequenceReader& reader) {
    const uint32_t first = reader.next();
    if ((first & 0x80) == 0)
        return {first, 1};
    const uint32_t count = reader.next();
    if (count < 0x80)
        return {first & 0x7F, count + 2};
    return {first & 0x7F, (((count & 0x7F) << 8) | reader.next()) + 2};
}

// Runs a stream one tick a round until it catches up with the channel's
// clock, giving each new entry's value to `apply`; a stream that leads
// outside the bank area stops its channel.
template <typename Apply>
void run_stream(uint8_t* rdram, dideve_context* ctx, uint32_t channel, uint32_t pointer, uint32_t stream_time,
                uint32_t counter, Apply apply) {
    // The signed difference keeps the comparison right when the 32-bit clock wraps: a stream at
    // 0xFFFFFF00 is two ticks behind a channel at 0x100.
    while (clock_difference(word(rdram, channel + stream_time), word(rdram, channel + ch::time)) < 0) {
        uint16_t& ticks = half(rdram, channel + counter);
        // The count drops before it is tested, so a counter of 1 reads an entry in this round,
        // while a counter of 0 would wrap to 65535 and hold the stream back.
        --ticks;
        word(rdram, channel + stream_time) += tick;
        if (ticks != 0)
            continue;
        SequenceReader reader{rdram, word(rdram, channel + pointer)};
        const StreamEntry entry = read_entry(reader);
        // A bad entry is neither stored nor applied, and the loop must end here because the
        // channel has been stopped.
        if (reader.bad) {
            stop_bad_channel(rdram, ctx, channel);
            return;
        }
        word(rdram, channel + pointer) = reader.at;
        ticks = static_cast<uint16_t>(entry.ticks);
        apply(entry.value);
    }
}

} // namespace

void music::run_volume_stream(uint8_t* rdram, dideve_context* ctx, uint32_t channel) {
    // Nothing here tests whether the channel has a stream; move_to_marker, for one, calls this
    // only when the stream pointer is not 0. The same holds for run_bend_stream.
    run_stream(rdram, ctx, channel, ch::volume_stream, ch::volume_stream_time, ch::volume_ticks,
               [&](uint32_t value) { byte(rdram, channel + ch::volume) = static_cast<uint8_t>(value); });
}

void music::run_bend_stream(uint8_t* rdram, dideve_context* ctx, uint32_t channel) {
    run_stream(rdram, ctx, channel, ch::bend_stream, ch::bend_stream_time, ch::bend_ticks, [&](uint32_t value) {
        // The stream's value is unsigned, so the centre is taken off to get a bend in either
        // direction; a value equal to the centre gives no bend. The raw bend is kept beside the
        // offset, which is the bend times the channel's range.
        const auto bend = static_cast<float>(static_cast<double>(value) - read_double(rdram, bend_centre));
        write_float(rdram, channel + ch::bend_value, bend);
        write_float(rdram, channel + ch::bend_offset, read_float(rdram, channel + ch::bend_range) * bend);
    });
}

float music::vibrato_offset(uint8_t* rdram, uint32_t channel) {
    const uint32_t delay = byte(rdram, channel + ch::vibrato_delay);
    const uint32_t ticks = half(rdram, channel + ch::note_ticks);
    // No vibrato until the note has run past the delay. This also keeps the subtraction below from
    // going negative, and last_vibrato is left as it was.
    if (delay >= ticks)
        return 0.0f;
    // The phase counts from the end of the delay: with a delay of 10, tick 14 gives four vibrato
    // steps.
    const float phase =
        static_cast<float>(static_cast<int32_t>(ticks - delay)) * read_float(rdram, channel + ch::vibrato_step);
    const float offset = gu::sine(rdram, phase) * read_float(rdram, channel + ch::vibrato_depth);
    write_float(rdram, channel + ch::last_vibrato, offset);
    return offset;
}

float music::wobble_offset(uint8_t* rdram, uint32_t channel) {
    uint8_t& counter = byte(rdram, channel + ch::wobble_counter);
    uint8_t& offset = byte(rdram, channel + ch::wobble_offset);
    // The counter is a byte and drops first, so an on or off time of 0 wraps and lasts 256 calls.
    // With on 3 and off 2, the amount is returned for three calls, then 0 for two.
    --counter;
    if (counter == 0) {
        if (offset != 0) {
            offset = 0;
            counter = byte(rdram, channel + ch::wobble_off);
        } else {
            offset = byte(rdram, channel + ch::wobble_amount);
            counter = byte(rdram, channel + ch::wobble_on);
        }
    }
    // The byte is read as signed, so 0xFE lowers the pitch offset by 2.
    return static_cast<float>(static_cast<int8_t>(offset));
}

void music::start_sweep(uint8_t* rdram, uint32_t channel) {
    word(rdram, channel + ch::sweep_time) = word(rdram, channel + ch::note_start);
    byte(rdram, channel + ch::sweep_accumulator) = 0;
    // A pan of 64 to 127 starts downward and a lower one upward. The flag holds 0x40 or 0 here, so
    // test it only for being non-zero.
    byte(rdram, channel + ch::sweep_down) = byte(rdram, channel + ch::pan) & 0x40;
}

// The pan bounces between 0 and 127, speed / 64 steps a tick.
void music::step_sweep(uint8_t* rdram, uint32_t channel) {
    uint8_t& pan = byte(rdram, channel + ch::pan);
    uint8_t& down = byte(rdram, channel + ch::sweep_down);
    while (clock_difference(word(rdram, channel + ch::sweep_time), word(rdram, channel + ch::time)) < 0) {
        word(rdram, channel + ch::sweep_time) += tick;
        // The remainder carries over between ticks. At speed 96 the sums are 96 and then 32 + 96 =
        // 128, giving one step and then two: three steps in two ticks.
        const uint32_t sum = byte(rdram, channel + ch::sweep_accumulator) + byte(rdram, channel + ch::sweep_speed);
        if (sum < sweep_step) {
            byte(rdram, channel + ch::sweep_accumulator) = static_cast<uint8_t>(sum);
            continue;
        }
        byte(rdram, channel + ch::sweep_accumulator) = static_cast<uint8_t>(sum & (sweep_step - 1));
        const auto steps = static_cast<uint8_t>(sum >> 6);
        if (down != 0) {
            pan = static_cast<uint8_t>(pan - steps);
            // At most four steps are taken at once (63 + 255 = 318), so passing below 0 shows as
            // bit 7 set. Landing exactly on 0 also turns the sweep.
            if (pan == 0 || (pan & 0x80) != 0) {
                pan = 0;
                down = 0;
            }
        } else {
            pan = static_cast<uint8_t>(pan + steps);
            // Landing exactly on 127 does not turn the sweep; the next step up does, and the pan
            // stays at 127 for that step.
            if ((pan & 0x80) != 0) {
                pan = highest_pan;
                down = 1;
            }
        }
    }
}

extern "C" void __MusIntInitSweep(uint8_t* rdram, dideve_context* ctx) { start_sweep(rdram, low(ctx->r4)); }
extern "C" void func_8000892C(uint8_t* rdram, dideve_context* ctx) { step_sweep(rdram, low(ctx->r4)); }
// The console-side entries take the channel's address in r4; the two offset routines return their
// float in f0.
extern "C" void func_800089E4(uint8_t* rdram, dideve_context* ctx) { ctx->f0.fl = wobble_offset(rdram, low(ctx->r4)); }
extern "C" void func_80008A3C(uint8_t* rdram, dideve_context* ctx) { ctx->f0.fl = vibrato_offset(rdram, low(ctx->r4)); }
extern "C" void func_80008AA0(uint8_t* rdram, dideve_context* ctx) { run_volume_stream(rdram, ctx, low(ctx->r4)); }
extern "C" void func_80008B64(uint8_t* rdram, dideve_context* ctx) { run_bend_stream(rdram, ctx, low(ctx->r4)); }
