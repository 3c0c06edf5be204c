// The envelope mixer: ramps a voice's left and right volumes toward their
// targets block by block and adds the voice into the dry and the wet
// (effect send) buffers of both sides.
#include "audio_microcode.hpp"

namespace dideve::rsp::audio {

namespace {

// One side's volume: a 32-bit fixed-point value per lane, integer part in
// `high`, fraction in `low`.
struct Volume {
    Vector high;
    Vector low;
};

struct Channel {
    Vector target;
    Vector rate_high;
    Vector rate_low;
    bool falling;
};

Channel read_channel(const Vector& parameters, int first_lane) {
    Channel channel{broadcast(parameters, first_lane), broadcast(parameters, first_lane + 1),
                    broadcast(parameters, first_lane + 2), false};
    channel.falling = parameters.lane[first_lane + 1] < 0;
    return channel;
}

// The first block's volume per lane: the start plus each lane's share of
// the ramp.
Volume start_volume(VectorUnit& vu, const Channel& channel, const Vector& start) {
    const Vector ramp = load_vector(ramp_constants);
    const Vector one = load_vector(constants_40);
    vmudl(vu, ramp, channel.rate_low);
    vmadn(vu, ramp, channel.rate_high);
    Volume volume;
    volume.high = vmadh(vu, one, start);
    volume.low = vmadn(vu, Vector{}, Vector{});
    return volume;
}

void advance(VectorUnit& vu, Volume& volume, const Channel& channel) {
    volume.low = vaddc(vu, volume.low, channel.rate_low);
    volume.high = vadd(vu, volume.high, channel.rate_high);
}

// A rising volume stops at its target from below, a falling one from above.
void clamp_to_target(VectorUnit& vu, Volume& volume, const Channel& channel) {
    volume.high = channel.falling ? vge(vu, volume.high, channel.target) : vlt(vu, volume.high, channel.target);
}

void mix_into(VectorUnit& vu, uint32_t buffer, const Vector& input, const Vector& gain, const Vector& keep) {
    vmulf(vu, load_vector(buffer), keep);
    store_quad(vmacf(vu, input, gain), buffer);
}

} // namespace

void envelope_mixer(Run& run) {
    VectorUnit& vu = run.vu;
    const bool init = (run.w0 >> 16) & 1;
    const uint32_t state = run.w1 & 0xFFFFFF;

    Volume left;
    Volume right;
    if (!init) {
        dma_read(run.rdram, command_state, state, 79);
        left = {load_vector(command_state), load_vector(command_state + 16)};
        right = {load_vector(command_state + 32), load_vector(command_state + 48)};
    }
    const Vector parameters = load_vector(envelope_parameters);
    const Channel left_channel = read_channel(parameters, 0);
    const Channel right_channel = read_channel(parameters, 3);
    const Vector dry_gain = broadcast(parameters, 6);
    const Vector wet_gain = broadcast(parameters, 7);
    const Vector keep = splat(constant_lane(constants_50, 5));

    for (uint32_t b = 0; b < blocks; ++b) {
        if (init && b == 0) {
            left = start_volume(vu, left_channel, splat(static_cast<int16_t>(read_dmem_half(starting_volume))));
            right = start_volume(vu, right_channel, splat(static_cast<int16_t>(run.w0)));
        } else {
            advance(vu, left, left_channel);
            advance(vu, right, right_channel);
        }
        clamp_to_target(vu, left, left_channel);
        clamp_to_target(vu, right, right_channel);

        const Vector input = load_vector(work_area + 16 * b);
        const Vector left_dry = vmulf(vu, left.high, dry_gain);
        const Vector left_wet = vmulf(vu, left.high, wet_gain);
        mix_into(vu, dry_left + 16 * b, input, left_dry, keep);
        mix_into(vu, wet_left + 16 * b, input, left_wet, keep);
        const Vector right_dry = vmulf(vu, right.high, dry_gain);
        const Vector right_wet = vmulf(vu, right.high, wet_gain);
        mix_into(vu, dry_right + 16 * b, input, right_dry, keep);
        mix_into(vu, wet_right + 16 * b, input, right_wet, keep);
    }

    store_vector(left.high, command_state);
    store_vector(left.low, command_state + 16);
    store_vector(right.high, command_state + 32);
    store_vector(right.low, command_state + 48);
    store_vector(parameters, envelope_parameters);
    dma_write(run.rdram, command_state, state, 79);
}

} // namespace dideve::rsp::audio
