/*
 * Appends the commands that run one span of wet signal through an effect unit's delay sections.
 * Audio is not processed here: the command end passes from step to step, through the caller's
 * DelayLineAccess routines or the CommandWriter, and is returned at the end. The delay line
 * persists in RAM between calls, with the unit's position marking where the next span goes.
 */
#include "delay_sections.hpp"

#include "command_writer.hpp"
#include "records.hpp"

#include <utility>

using namespace boot;
using namespace boot::audio;

namespace {

constexpr uint32_t clear_opcode = 2;
// About 0.707 of each side, so that the two sides sum to one signal.
constexpr int32_t fold_left = 0xDA83; // mixed into itself: 1 - 0.293
constexpr int32_t fold_right = 0x5A82;

} // namespace

uint32_t boot::audio::run_effect_unit(uint8_t* rdram, dideve_context* ctx, uint32_t unit, int32_t samples,
                                      const DelayLineAccess& access, uint32_t cmd) {
    const uint32_t bytes = 2 * static_cast<uint32_t>(samples);
    CommandWriter commands{rdram, cmd};
    commands.mix(fold_left, access.wet_left, access.wet_left);
    commands.mix(fold_right, access.wet_right, access.wet_left);
    const uint32_t position = word(rdram, unit + fx_unit::position);
    // Saved before any section runs, so a tap with a delay shorter than the span already finds the
    // new signal in the line.
    commands.end = access.save(rdram, ctx, unit, position, access.wet_left, samples, commands.end);
    // Cleared only now, since the fold above still needed the right side; from here it gathers the
    // section outputs.
    commands.add(clear_opcode, access.wet_right, bytes);

    uint32_t in = access.first;
    uint32_t out = access.second;
    uint32_t previous = 0;
    const uint32_t delays = word(rdram, unit + fx_unit::delays);
    const uint32_t sections = byte(rdram, unit + fx_unit::sections);
    for (uint32_t i = 0; i < sections; ++i) {
        const uint32_t delay = delays + fx_delay::size * i;
        // Taps count samples and positions count bytes: a tap of 160 lies 320 bytes behind the
        // position.
        const uint32_t input_at = position - 2 * word(rdram, delay + fx_delay::input);
        const uint32_t output_at = position - 2 * word(rdram, delay + fx_delay::output);
        if (input_at == previous)
            std::swap(in, out);
        else
            commands.end = access.load(rdram, ctx, unit, input_at, in, samples, commands.end);
        commands.end = access.output_tap(rdram, ctx, unit, delay, out, samples, commands.end);
        const int16_t feed_forward = read_s16(rdram, delay + fx_delay::feed_forward);
        const int16_t feedback = read_s16(rdram, delay + fx_delay::feedback);
        const int16_t gain = read_s16(rdram, delay + fx_delay::gain);
        const uint32_t filter = word(rdram, delay + fx_delay::low_pass);
        const uint32_t chorus = word(rdram, delay + fx_delay::chorus);
        if (feed_forward != 0) {
            commands.mix(feed_forward, in, out);
            if (chorus == 0 && filter == 0)
                commands.end = access.save(rdram, ctx, unit, output_at, out, samples, commands.end);
        }
        if (feedback != 0) {
            // Uses the output after feed-forward but before the filter, so this section's low-pass
            // does not colour its own feedback.
            commands.mix(feedback, out, in);
            commands.end = access.save(rdram, ctx, unit, input_at, in, samples, commands.end);
        }
        if (filter != 0)
            commands.end = access.low_pass(rdram, ctx, filter, out, samples, commands.end);
        // A section with chorus never writes its output back to the line; it is heard only through
        // its gain.
        if (chorus == 0)
            commands.end = access.save(rdram, ctx, unit, output_at, out, samples, commands.end);
        if (gain != 0)
            commands.mix(gain, out, access.wet_right);
        // The next section reuses these buffers when its input lies here.
        previous = position + 2 * word(rdram, delay + fx_delay::output);
    }

    uint32_t advanced = position + bytes;
    const uint32_t line_bytes = 2 * word(rdram, unit + fx_unit::length);
    if (advanced > word(rdram, unit + fx_unit::start) + line_bytes)
        advanced -= line_bytes;
    // Stored after the loop, as every tap above is measured from the old position.
    word(rdram, unit + fx_unit::position) = advanced;
    commands.move(access.wet_right, access.wet_left, bytes);
    return commands.end;
}
