// The portable kernel set: each command's lanes in plain C++, for every CPU
// (and the yardstick the vector set is held to).
#include "audio_kernels.hpp"
#include "audio_lane_math.hpp"
#include "audio_lane_vectors.hpp"
#include "audio_microcode.hpp"

#include <algorithm>
#include <cstring>

namespace dideve::rsp::audio {

namespace {

void mix_blocks(const MixJob& job) {
    const HalfwordLanes keep = every_lane(job.keep);
    const HalfwordLanes gain = every_lane(job.gain);
    // One block at a time: a mix over an overlapping buffer reads what the
    // block before it wrote.
    for (uint32_t b = 0; b < job.blocks; ++b) {
        const HalfwordLanes out = load_lanes(job.output + 16 * b);
        store_lanes(job.output + 16 * b, scaled_sums(out, keep, load_lanes(job.input + 16 * b), gain));
    }
}

// One side's volume over a block: the low half advances by the rate's low
// half, the high half by the rate's high half and the carry, clamped once;
// then it stops at the target, from below when rising, from above when
// falling.
// The sum is clamped once; in 16-bit lanes that is two saturating sums for
// a rising rate (both parts add upwards, so the carry may come last) and one
// for a falling rate (which with the carry added is still at most zero).
void advance_volume(const EnvelopeJob& job, int side, bool advance, HalfwordLanes& high, HalfwordLanes& low) {
    if (advance) {
        const UnsignedHalfwordLanes rate_low = UnsignedHalfwordLanes{} + job.rate_low[side];
        const UnsignedHalfwordLanes sum = as_unsigned(low) + rate_low;
        low = as_signed(sum);
        // The low half carried where its sum came out below the rate.
        const HalfwordLanes carry = (sum < rate_low) & every_lane(1);
        const int16_t rate = job.rate_high[side];
        high = rate < 0 ? saturating_sums(high, as_signed(as_unsigned(every_lane(rate)) + as_unsigned(carry)))
                        : saturating_sums(saturating_sums(high, every_lane(rate)), carry);
    }
    const HalfwordLanes target = every_lane(job.target[side]);
    high = job.rate_high[side] < 0 ? highest_of(high, target) : lowest_of(high, target);
}

void envelope_blocks(const EnvelopeJob& job) {
    HalfwordLanes high[2] = {load_lanes(command_state), load_lanes(command_state + 32)};
    HalfwordLanes low[2] = {load_lanes(command_state + 16), load_lanes(command_state + 48)};
    static constexpr uint32_t buffers[2][2] = {{dry_left, wet_left}, {dry_right, wet_right}};
    const HalfwordLanes gains[2] = {every_lane(job.dry_gain), every_lane(job.wet_gain)};
    const HalfwordLanes keep = every_lane(job.keep);
    for (uint32_t b = 0; b < blocks; ++b) {
        const HalfwordLanes in = load_lanes(work_area + 16 * b);
        for (int side = 0; side < 2; ++side) {
            advance_volume(job, side, b > 0 || job.advance_first, high[side], low[side]);
            for (int kind = 0; kind < 2; ++kind) {
                const uint32_t out = buffers[side][kind] + 16 * b;
                store_lanes(out, scaled_sums(load_lanes(out), keep, in, fraction_products(high[side], gains[kind])));
            }
        }
    }
    for (int side = 0; side < 2; ++side) {
        store_lanes(command_state + 32 * static_cast<uint32_t>(side), high[side]);
        store_lanes(command_state + 32 * static_cast<uint32_t>(side) + 16, low[side]);
    }
}

// A frame's predictor, lanes in order: the two rows, and for each nibble j
// of a half its weight in the eight outputs (the nibble weight in its own
// lane, the second row's entry d in lane j + 1 + d, nothing before it).
struct Predictor {
    HalfwordLanes rows[2];
    HalfwordLanes nibble_weights[8];
};

Predictor read_predictor(const AdpcmJob& job, uint32_t entry) {
    const HalfwordLanes first_row = swap_halfword_pairs(load_lanes(entry));
    const HalfwordLanes second_row = swap_halfword_pairs(load_lanes(entry + 16));
    const HalfwordLanes w = __builtin_shufflevector(second_row, every_lane(job.nibble_weight), 8, 0, 1, 2, 3, 4, 5, 6);
    const HalfwordLanes z = {};
    return {
        {first_row, second_row},
        {
            w,
            __builtin_shufflevector(w, z, 8, 0, 1, 2, 3, 4, 5, 6),
            __builtin_shufflevector(w, z, 8, 8, 0, 1, 2, 3, 4, 5),
            __builtin_shufflevector(w, z, 8, 8, 8, 0, 1, 2, 3, 4),
            __builtin_shufflevector(w, z, 8, 8, 8, 8, 0, 1, 2, 3),
            __builtin_shufflevector(w, z, 8, 8, 8, 8, 8, 0, 1, 2),
            __builtin_shufflevector(w, z, 8, 8, 8, 8, 8, 8, 0, 1),
            __builtin_shufflevector(w, z, 8, 8, 8, 8, 8, 8, 8, 0),
        },
    };
}

// Eight outputs of a half frame: the predictor's two rows against the two
// samples before, and every nibble of the half by its weights. The sum
// wraps at 32 bits, then scales back to 16 bits with clamping: the 64-bit
// product with the scale, shifted down by 16, is the upper half times the
// scale plus the share of the lower half. That share, with the lower half
// read as signed, misses the scale itself where the half's top bit is set.
HalfwordLanes predict_half(const Predictor& predictor, HalfwordLanes nibbles, int16_t h6, int16_t h7,
                           int16_t output_scale) {
    WordLanes sum =
        wrapping_add(products(predictor.rows[0], every_lane(h6)), products(predictor.rows[1], every_lane(h7)));
    for (int j = 0; j < 8; ++j) {
        sum = wrapping_add(sum, products(predictor.nibble_weights[j], every_lane(nibbles[j])));
    }
    const HalfwordLanes scale = every_lane(output_scale);
    const HalfwordLanes lower = narrow(sum);
    const WordLanes lower_share = (products(lower, scale) >> 16) + (widen(lower) < 0 ? widen(scale) : WordLanes{});
    return clamp_to_16(products(narrow(sum >> 16), scale) + lower_share);
}

Vector to_vector(HalfwordLanes lanes_in_order) {
    Vector v;
    std::memcpy(v.lane, &lanes_in_order, sizeof v.lane);
    return v;
}

void adpcm_frames(const AdpcmJob& job) {
    Vector& history = *job.history;
    const UnsignedHalfwordLanes masks = {job.masks[0], job.masks[1], job.masks[2], job.masks[3],
                                         job.masks[0], job.masks[1], job.masks[2], job.masks[3]};
    const auto m = reinterpret_cast<const uint16_t*>(job.multipliers);
    const UnsignedHalfwordLanes multipliers = {m[0], m[1], m[2], m[3], m[0], m[1], m[2], m[3]};
    // Outputs on whole lines store whole; others only to each line's end.
    const bool whole_lines = (job.output & 15) == 0;
    int16_t h6 = history.lane[6];
    int16_t h7 = history.lane[7];
    uint32_t input = job.input;
    uint32_t output = job.output;
    for (uint32_t f = 0; f < job.frames; ++f) {
        output = (output + 32) & dmem_mask;
        const uint8_t header = dmem_byte(input);
        const uint32_t scale = header >> 4;
        const Predictor predictor = read_predictor(job, codebook + 32 * (header & 0xFu));
        HalfwordLanes halves[2];
        for (uint32_t half = 0; half < 2; ++half) {
            const uint16_t first = read_dmem_half(input + 1 + 4 * half);
            const uint16_t second = read_dmem_half(input + 3 + 4 * half);
            const UnsignedHalfwordLanes packed = {first, first, first, first, second, second, second, second};
            const UnsignedHalfwordLanes nibbles = (packed & masks) * multipliers;
            halves[half] = reinterpret_cast<const HalfwordLanes&>(nibbles);
            // A scale of s multiplies by 0x8000 >> (11 - s) and keeps the
            // upper half: a shift by 12 - s. Larger scales leave the
            // nibbles as they are.
            if (scale <= 11) {
                halves[half] >>= static_cast<int16_t>(12 - scale);
            }
        }
        const HalfwordLanes first = predict_half(predictor, halves[0], h6, h7, job.output_scale);
        const HalfwordLanes second = predict_half(predictor, halves[1], first[6], first[7], job.output_scale);
        if (whole_lines && output + 32 <= dmem_size) {
            store_lanes(output, swap_halfword_pairs(first));
            store_lanes(output + 16, swap_halfword_pairs(second));
        } else {
            store_quad(to_vector(first), output);
            store_quad(to_vector(second), output + 16);
        }
        h6 = second[6];
        h7 = second[7];
        history = to_vector(second);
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

// Eight halfwords, one from each address plus `offset`. Made in registers
// from the eight values: lanes written one by one into memory and loaded
// whole would wait for each store.
HalfwordLanes gather(const uint16_t (&addresses)[8], uint32_t offset) {
    const auto at = [&](int i) { return static_cast<int16_t>(read_dmem_half(addresses[i] + offset)); };
    return HalfwordLanes{at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7)};
}

// The same from even addresses whose four halfwords lie inside data
// memory: each one host halfword, nothing to wrap or join.
HalfwordLanes gather_even(const uint16_t (&addresses)[8], uint32_t offset) {
    const auto at = [&](int i) {
        int16_t value;
        std::memcpy(&value, dmem + ((addresses[i] + offset) ^ 2u), sizeof value);
        return value;
    };
    return HalfwordLanes{at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7)};
}

bool even_and_inside(const uint16_t (&addresses)[8]) {
    bool all = true;
    for (const uint16_t address : addresses) {
        all &= (address & 1) == 0 && address <= dmem_size - 8;
    }
    return all;
}

// The eight outputs of a block, each a four-tap filter: tap k of every
// output in one register, the products summed in pairs, each sum clamped.
HalfwordLanes filter_outputs(const uint16_t (&samples)[8], const uint16_t (&taps)[8]) {
    const bool direct = even_and_inside(samples) && even_and_inside(taps);
    HalfwordLanes products[4];
    for (uint32_t k = 0; k < 4; ++k) {
        products[k] = direct ? fraction_products(gather_even(samples, 2 * k), gather_even(taps, 2 * k))
                             : fraction_products(gather(samples, 2 * k), gather(taps, 2 * k));
    }
    return saturating_sums(saturating_sums(products[0], products[1]), saturating_sums(products[2], products[3]));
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
        const Vector outputs = to_vector(filter_outputs(samples, taps));
        store_vector(job.masks_in_place ? outputs : gather_outputs(outputs, job.masks), job.output + 16 * b);
    }
    const Positions next = step_positions(job, from, job.step);
    job.next_address = input_address(job, next, 0);
    job.next_fraction = next.fraction[0];
}

} // namespace

const Kernels portable_kernels = {mix_blocks, envelope_blocks, adpcm_frames, resample_blocks};

} // namespace dideve::rsp::audio
