// The portable kernel set: each command's lanes in plain C++, for every CPU
// (and the yardstick the vector set is held to).
#include "audio_kernels.hpp"
#include "audio_lane_math.hpp"
#include "audio_microcode.hpp"

#include <algorithm>
#include <cstring>

namespace dideve::rsp::audio {

namespace {

// A block that starts on a 16-byte line is eight host halfwords; lane i of
// the register sits at halfword i ^ 1. Lane-wise work can ignore that. The
// lanes are worked on in a copy of their own, so that the compiler sees
// that the buffers do not overlap and can use the CPU's vector instructions.
struct Lanes {
    int16_t value[lanes];
};

Lanes load_lanes(uint32_t address) {
    Lanes lanes_of_block;
    std::memcpy(lanes_of_block.value, dmem + address, sizeof lanes_of_block.value);
    return lanes_of_block;
}

void store_lanes(uint32_t address, const Lanes& lanes_of_block) {
    std::memcpy(dmem + address, lanes_of_block.value, sizeof lanes_of_block.value);
}

void mix_blocks(const MixJob& job) {
    for (uint32_t b = 0; b < job.blocks; ++b) {
        Lanes out = load_lanes(job.output + 16 * b);
        const Lanes in = load_lanes(job.input + 16 * b);
        for (int m = 0; m < lanes; ++m) {
            out.value[m] = scaled_sum(out.value[m], job.keep, in.value[m], job.gain);
        }
        store_lanes(job.output + 16 * b, out);
    }
}

// One side's volume over a block: the low half advances by the rate's low
// half, the high half by the rate's high half and the carry, clamped once;
// then it stops at the target, from below when rising, from above when
// falling.
void advance_volume(const EnvelopeJob& job, int side, bool advance, Lanes& high, Lanes& low) {
    if (advance) {
        for (int m = 0; m < lanes; ++m) {
            const uint32_t sum = uint32_t{static_cast<uint16_t>(low.value[m])} + job.rate_low[side];
            low.value[m] = static_cast<int16_t>(sum);
            high.value[m] = clamp_to_16(int32_t{high.value[m]} + job.rate_high[side] + static_cast<int32_t>(sum >> 16));
        }
    }
    const int16_t target = job.target[side];
    for (int m = 0; m < lanes; ++m) {
        high.value[m] = job.rate_high[side] < 0 ? std::max(high.value[m], target) : std::min(high.value[m], target);
    }
}

void envelope_blocks(const EnvelopeJob& job) {
    Lanes high[2] = {load_lanes(command_state), load_lanes(command_state + 32)};
    Lanes low[2] = {load_lanes(command_state + 16), load_lanes(command_state + 48)};
    static constexpr uint32_t buffers[2][2] = {{dry_left, wet_left}, {dry_right, wet_right}};
    const int16_t gains[2] = {job.dry_gain, job.wet_gain};
    for (uint32_t b = 0; b < blocks; ++b) {
        const Lanes in = load_lanes(work_area + 16 * b);
        for (int side = 0; side < 2; ++side) {
            advance_volume(job, side, b > 0 || job.advance_first, high[side], low[side]);
            for (int kind = 0; kind < 2; ++kind) {
                Lanes out = load_lanes(buffers[side][kind] + 16 * b);
                for (int m = 0; m < lanes; ++m) {
                    const int16_t gain = fraction_product(high[side].value[m], gains[kind]);
                    out.value[m] = scaled_sum(out.value[m], job.keep, in.value[m], gain);
                }
                store_lanes(buffers[side][kind] + 16 * b, out);
            }
        }
    }
    for (int side = 0; side < 2; ++side) {
        store_lanes(command_state + 32 * static_cast<uint32_t>(side), high[side]);
        store_lanes(command_state + 32 * static_cast<uint32_t>(side) + 16, low[side]);
    }
}

// Eight outputs of a half frame: the predictor's two rows against the two
// samples before, the earlier nibbles of the half through the second row
// (row entry d weighs the nibble d + 1 lanes before), each lane's own
// nibble by its weight. The sum wraps at 32 bits, then scales back to 16
// with clamping.
Vector predict_half(const AdpcmJob& job, const int32_t (&c0)[8], const int32_t (&c1)[8], const int32_t (&x)[8],
                    int32_t h6, int32_t h7) {
    int32_t earlier[16] = {};
    std::copy(x, x + lanes, earlier + lanes);
    uint32_t sum[8];
    for (int i = 0; i < lanes; ++i) {
        sum[i] = static_cast<uint32_t>(c0[i] * h6) + static_cast<uint32_t>(c1[i] * h7) +
                 static_cast<uint32_t>(x[i] * job.nibble_weight);
    }
    for (int d = 0; d < lanes - 1; ++d) {
        for (int i = 0; i < lanes; ++i) {
            sum[i] += static_cast<uint32_t>(c1[d] * earlier[lanes + i - d - 1]);
        }
    }
    Vector result;
    for (int i = 0; i < lanes; ++i) {
        result.lane[i] = clamp_to_16((int64_t{static_cast<int32_t>(sum[i])} * job.output_scale) >> 16);
    }
    return result;
}

void adpcm_frames(const AdpcmJob& job) {
    Vector& history = *job.history;
    uint32_t input = job.input;
    uint32_t output = job.output;
    for (uint32_t f = 0; f < job.frames; ++f) {
        output = (output + 32) & dmem_mask;
        const uint8_t header = dmem_byte(input);
        const uint32_t scale = header >> 4;
        const uint32_t entry = codebook + 32 * (header & 0xFu);
        int32_t c0[8];
        int32_t c1[8];
        for (uint32_t i = 0; i < 8; ++i) {
            c0[i] = static_cast<int16_t>(read_dmem_half(entry + 2 * i));
            c1[i] = static_cast<int16_t>(read_dmem_half(entry + 16 + 2 * i));
        }
        int32_t x[2][8];
        for (uint32_t half = 0; half < 2; ++half) {
            for (uint32_t j = 0; j < 8; ++j) {
                const uint16_t packed = read_dmem_half(input + 1 + 4 * half + 2 * (j / 4));
                x[half][j] = static_cast<int16_t>((packed & job.masks[j % 4]) * job.multipliers[j % 4]);
                // A scale of s multiplies by 0x8000 >> (11 - s) and keeps the
                // upper half: a shift by 12 - s. Larger scales leave the
                // nibble as it is.
                if (scale <= 11) {
                    x[half][j] >>= 12 - scale;
                }
            }
        }
        const Vector first = predict_half(job, c0, c1, x[0], history.lane[6], history.lane[7]);
        const Vector second = predict_half(job, c0, c1, x[1], first.lane[6], first.lane[7]);
        store_quad(first, output);
        store_quad(second, output + 16);
        history = second;
        input = (input + 9) & dmem_mask;
    }
}

// The integer parts and fractions of eight positions, each lane stepping
// from the position the block starts at (lane 7 of the block before).
struct Positions {
    int16_t integer[8];
    uint16_t fraction[8];
};

Positions step_positions(const ResampleJob& job, int64_t from, const Vector& step) {
    Positions positions;
    for (int i = 0; i < lanes; ++i) {
        const int64_t fraction_offset = int64_t{static_cast<uint16_t>(job.one.lane[i])} * job.c50.lane[0];
        const int64_t position = resample_position(job.one.lane[i], step.lane[i], from, job.pitch, fraction_offset);
        positions.integer[i] = static_cast<int16_t>(position >> 16);
        positions.fraction[i] = static_cast<uint16_t>(position);
    }
    return positions;
}

// Addresses keep the low 16 bits of their sums, whatever the signs.
uint16_t input_address(const ResampleJob& job, const Positions& positions, int i) {
    return static_cast<uint16_t>(static_cast<uint32_t>(job.one.lane[i]) * job.origin +
                                 static_cast<uint32_t>(positions.integer[i]) * static_cast<uint32_t>(job.c50.lane[2]));
}

uint16_t filter_address(const ResampleJob& job, const Positions& positions, int i) {
    const uint32_t entry = positions.fraction[i] >> 10;
    return static_cast<uint16_t>(entry * static_cast<uint32_t>(job.c50.lane[4]) +
                                 static_cast<uint32_t>(job.one.lane[i]) * filter_table);
}

int16_t filter_output(uint32_t samples, uint32_t taps) {
    int16_t p[4];
    for (uint32_t k = 0; k < 4; ++k) {
        p[k] = fraction_product(static_cast<int16_t>(read_dmem_half(samples + 2 * k)),
                                static_cast<int16_t>(read_dmem_half(taps + 2 * k)));
    }
    return clamp_to_16(int32_t{clamp_to_16(p[0] + p[1])} + clamp_to_16(p[2] + p[3]));
}

void resample_blocks(ResampleJob& job) {
    int64_t from = job.fraction;
    for (uint32_t b = 0; b < blocks; ++b) {
        const Positions positions = step_positions(job, from, b == 0 ? job.first_step : job.step);
        from = int64_t{positions.integer[7]} * 65536 + positions.fraction[7];
        uint16_t samples[8];
        uint16_t taps[8];
        for (int i = 0; i < lanes; ++i) {
            samples[i] = input_address(job, positions, i);
            taps[i] = filter_address(job, positions, i);
            write_dmem_half(resample_input_addresses + 2 * static_cast<uint32_t>(i), samples[i]);
            write_dmem_half(resample_filter_addresses + 2 * static_cast<uint32_t>(i), taps[i]);
        }
        Vector outputs;
        for (int i = 0; i < lanes; ++i) {
            outputs.lane[i] = filter_output(samples[i], taps[i]);
        }
        store_vector(job.masks_in_place ? outputs : gather_outputs(outputs, job.masks), job.output + 16 * b);
    }
    const Positions next = step_positions(job, from, job.step);
    job.next_address = input_address(job, next, 0);
    job.next_fraction = next.fraction[0];
}

} // namespace

const Kernels portable_kernels = {mix_blocks, envelope_blocks, adpcm_frames, resample_blocks};

} // namespace dideve::rsp::audio
