// The envelope mixer: ramps a voice's left and right volumes toward their
// targets block by block and adds the voice into the dry and the wet
// (effect send) buffers of both sides.
#include "audio_kernels.hpp"
#include "audio_lane_math.hpp"
#include "audio_microcode.hpp"

namespace dideve::rsp::audio {

namespace {

// Envelope parameters, as lanes of the vector at 0xFE0.
enum Parameter {
    left_target,
    left_rate_high,
    left_rate_low,
    right_target,
    right_rate_high,
    right_rate_low,
    dry_gain,
    wet_gain,
};

int16_t parameter(Parameter p) { return constant_lane(envelope_parameters, p); }

// A starting voice's first volumes per lane: the start plus each lane's
// share of the ramp. They go where a continued voice's state would be.
void write_start_volumes(int channel, int16_t start) {
    const int16_t rate_high = parameter(channel == 0 ? left_rate_high : right_rate_high);
    const uint16_t rate_low = static_cast<uint16_t>(parameter(channel == 0 ? left_rate_low : right_rate_low));
    Vector high;
    Vector low;
    for (int i = 0; i < lanes; ++i) {
        const auto ramp = static_cast<uint16_t>(constant_lane(ramp_constants, i));
        const int64_t acc = ((int64_t{ramp} * rate_low) >> 16) + int64_t{ramp} * rate_high +
                            int64_t{constant_lane(constants_40, i)} * start * 65536;
        high.lane[i] = clamp_to_16(acc >> 16);
        low.lane[i] = static_cast<int16_t>(low_slice_result(acc));
    }
    store_vector(high, command_state + 32 * static_cast<uint32_t>(channel));
    store_vector(low, command_state + 32 * static_cast<uint32_t>(channel) + 16);
}

} // namespace

void envelope_mixer(Run& run) {
    const bool init = (run.w0 >> 16) & 1;
    const uint32_t state = run.w1 & 0xFFFFFF;
    if (init) {
        write_start_volumes(0, static_cast<int16_t>(read_dmem_half(starting_volume)));
        write_start_volumes(1, static_cast<int16_t>(run.w0));
    } else {
        // The state holds the volumes and the parameters the voice runs with.
        dma_read(run.rdram, command_state, state, 79);
    }
    const EnvelopeJob job = {
        {parameter(left_target), parameter(right_target)},
        {parameter(left_rate_high), parameter(right_rate_high)},
        {static_cast<uint16_t>(parameter(left_rate_low)), static_cast<uint16_t>(parameter(right_rate_low))},
        parameter(dry_gain),
        parameter(wet_gain),
        constant_lane(constants_50, 5),
        !init,
    };
    kernels().envelope(job);
    dma_write(run.rdram, command_state, state, 79);
}

} // namespace dideve::rsp::audio
