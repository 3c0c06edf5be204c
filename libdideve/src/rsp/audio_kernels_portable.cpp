// The portable kernel set: each command's lanes in plain C++, for every CPU
// (and the yardstick the vector set is held to).
#include "audio_kernels.hpp"
#include "audio_lane_math.hpp"
#include "audio_lane_vectors.hpp"
#include "audio_microcode.hpp"

#include <algorithm>
#include <cstring>
#include <utility>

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

// One side's volume and the way it moves, in lanes, taken from the job
// once: a store to data memory might alias the job, so fields read in the
// loop would be read again after every store.
struct SideVolume {
    HalfwordLanes high;
    HalfwordLanes low;
    UnsignedHalfwordLanes rate_low;
    HalfwordLanes rate_high;
    HalfwordLanes target;
    bool falling;

    SideVolume(const EnvelopeJob& job, int side, uint32_t state)
        : high(load_lanes(state)), low(load_lanes(state + 16)), rate_low(UnsignedHalfwordLanes{} + job.rate_low[side]),
          rate_high(every_lane(job.rate_high[side])), target(every_lane(job.target[side])),
          falling(job.rate_high[side] < 0) {}

    // Over a block: the low half advances by the rate's low half, the high
    // half by the rate's high half and the carry, clamped once. In 16-bit
    // lanes that is two saturating sums for a rising rate (both parts add
    // upwards, so the carry may come last) and one for a falling rate
    // (which with the carry added is still at most zero).
    void advance() {
        const UnsignedHalfwordLanes sum = as_unsigned(low) + rate_low;
        low = as_signed(sum);
        // The low half carried where its sum came out below the rate.
        const HalfwordLanes carry = (sum < rate_low) & every_lane(1);
        high = falling ? saturating_sums(high, as_signed(as_unsigned(rate_high) + as_unsigned(carry)))
                       : saturating_sums(saturating_sums(high, rate_high), carry);
    }
    // Then it stops at the target, from below when rising, from above when
    // falling.
    void stop_at_target() { high = falling ? highest_of(high, target) : lowest_of(high, target); }

    void store(uint32_t state) const {
        store_lanes(state, high);
        store_lanes(state + 16, low);
    }
};

void envelope_blocks(const EnvelopeJob& job) {
    SideVolume left(job, 0, command_state);
    SideVolume right(job, 1, command_state + 32);
    const HalfwordLanes dry_gain = every_lane(job.dry_gain);
    const HalfwordLanes wet_gain = every_lane(job.wet_gain);
    const HalfwordLanes keep = every_lane(job.keep);
    const bool advance_first = job.advance_first;
    for (uint32_t b = 0; b < blocks; ++b) {
        const HalfwordLanes in = load_lanes(work_area + 16 * b);
        const auto mix_side = [&](SideVolume & side, uint32_t dry, uint32_t wet) __attribute__((always_inline)) {
            if (b > 0 || advance_first) {
                side.advance();
            }
            side.stop_at_target();
            store_lanes(dry + 16 * b,
                        scaled_sums(load_lanes(dry + 16 * b), keep, in, fraction_products(side.high, dry_gain)));
            store_lanes(wet + 16 * b,
                        scaled_sums(load_lanes(wet + 16 * b), keep, in, fraction_products(side.high, wet_gain)));
        };
        mix_side(left, dry_left, wet_left);
        mix_side(right, dry_right, wet_right);
    }
    left.store(command_state);
    right.store(command_state + 32);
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
// scale plus the share of the lower half. That share, the unsigned lower
// half times the scale shifted down by 16, fits 16 bits: the signed product's
// upper half, plus the scale where the lower half's top bit is set.
HalfwordLanes predict_half(const Predictor& predictor, HalfwordLanes nibbles, int16_t h6, int16_t h7,
                           int16_t output_scale) {
    WordOctet sum = wrapping_add(full_products(predictor.rows[0], every_lane(h6)),
                                 full_products(predictor.rows[1], every_lane(h7)));
    // Nibble j in every lane by a shuffle of constant lanes, one term a nibble.
    [&]<int... j>(std::integer_sequence<int, j...>) {
        ((sum = wrapping_add(sum, full_products(predictor.nibble_weights[j],
                                                __builtin_shufflevector(nibbles, nibbles, j, j, j, j, j, j, j, j)))),
         ...);
    }
    (std::make_integer_sequence<int, 8>{});
    const HalfwordLanes scale = every_lane(output_scale);
    const HalfwordLanes lower = lower_halves(sum);
    const HalfwordLanes share = as_signed(as_unsigned(high_halves(lower, scale)) + as_unsigned((lower >> 15) & scale));
    const HalfwordLanes sign = share >> 15;
    const WordOctet widened = {
        reinterpret_cast<WordQuad>(__builtin_shufflevector(share, sign, 0, 8, 1, 9, 2, 10, 3, 11)),
        reinterpret_cast<WordQuad>(__builtin_shufflevector(share, sign, 4, 12, 5, 13, 6, 14, 7, 15))};
    return clamp_to_16(wrapping_add(full_products(upper_halves(sum), scale), widened));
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
// output in register k of each, the products summed in pairs, each sum
// clamped.
HalfwordLanes filtered(const HalfwordLanes (&samples)[4], const HalfwordLanes (&weights)[4]) {
    HalfwordLanes products[4];
    for (int k = 0; k < 4; ++k) {
        products[k] = fraction_products(samples[k], weights[k]);
    }
    return saturating_sums(saturating_sums(products[0], products[1]), saturating_sums(products[2], products[3]));
}

HalfwordLanes filter_outputs(const uint16_t (&samples)[8], const uint16_t (&taps)[8]) {
    const bool direct = even_and_inside(samples) && even_and_inside(taps);
    HalfwordLanes sample_taps[4];
    HalfwordLanes weights[4];
    for (uint32_t k = 0; k < 4; ++k) {
        sample_taps[k] = direct ? gather_even(samples, 2 * k) : gather(samples, 2 * k);
        weights[k] = direct ? gather_even(taps, 2 * k) : gather(taps, 2 * k);
    }
    return filtered(sample_taps, weights);
}

// Each block's outputs with the positions stepped lane by lane, reading
// every tap where it lies: the form for any command.
void resample_each_block(ResampleJob& job) {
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
}

HalfwordLanes lanes_of(const Vector& v) {
    HalfwordLanes lanes_in_order;
    std::memcpy(&lanes_in_order, v.lane, sizeof lanes_in_order);
    return lanes_in_order;
}

// The input and filter addresses of every block of a command whose
// positions fit 32 bits, eight lanes at a time: the accumulators wrap at 32
// bits in unsigned lanes, which gives them exactly where they do not leave
// that range.
struct BlockAddresses {
    UnsignedHalfwordLanes samples[blocks];
    UnsignedHalfwordLanes taps[blocks];
};

BlockAddresses block_addresses(const ResampleJob& job, const int64_t (&starts)[blocks + 1]) {
    const HalfwordLanes one = lanes_of(job.one);
    const UnsignedWordLanes one_words = __builtin_convertvector(widen(one), UnsignedWordLanes);
    const UnsignedWordLanes pitch = UnsignedWordLanes{} + job.pitch;
    const UnsignedWordLanes step_pitch = __builtin_convertvector(widen(lanes_of(job.step)), UnsignedWordLanes) * pitch;
    const UnsignedWordLanes first_step_pitch =
        __builtin_convertvector(widen(lanes_of(job.first_step)), UnsignedWordLanes) * pitch;
    const UnsignedWordLanes fraction_offset = __builtin_convertvector(widen_unsigned(one), UnsignedWordLanes) *
                                              static_cast<uint32_t>(int32_t{job.c50.lane[0]});
    const UnsignedHalfwordLanes origin = as_unsigned(one) * job.origin;
    const UnsignedHalfwordLanes filter_base = as_unsigned(one) * static_cast<uint16_t>(filter_table);
    const auto sample_bytes = static_cast<uint16_t>(job.c50.lane[2]);
    const auto tap_bytes = static_cast<uint16_t>(job.c50.lane[4]);
    BlockAddresses addresses;
    for (int b = 0; b < blocks; ++b) {
        const UnsignedWordLanes acc =
            one_words * static_cast<uint32_t>(starts[b]) + (b == 0 ? first_step_pitch : step_pitch);
        const UnsignedHalfwordLanes integer =
            __builtin_convertvector(reinterpret_cast<const WordLanes&>(acc) >> 16, UnsignedHalfwordLanes);
        const UnsignedHalfwordLanes fraction = __builtin_convertvector(acc + fraction_offset, UnsignedHalfwordLanes);
        addresses.samples[b] = origin + integer * sample_bytes;
        addresses.taps[b] = filter_base + (fraction >> 10) * tap_bytes;
    }
    return addresses;
}

// Data memory with the halfwords of each word swapped back, so that a
// halfword at an even address lies at that offset and four in a row load
// as one: taken once for the stretches the command reads.
using DoublewordLanes = uint64_t __attribute__((vector_size(16)));

struct HalfwordsInOrder {
    alignas(16) uint8_t bytes[dmem_size];

    void take(uint32_t from, uint32_t to) {
        for (uint32_t line = from & ~15u; line < to; line += 16) {
            store(line, swap_halfword_pairs(load_lanes(line)));
        }
    }
    void store(uint32_t address, HalfwordLanes v) { std::memcpy(bytes + address, &v, sizeof v); }
    // Four halfwords from an even address, in lanes 0-3: one 64-bit load
    // into the low half of a register (filling a vector in memory first
    // would make the load wait for the store).
    HalfwordLanes four_at(uint16_t address) const {
        uint64_t four;
        std::memcpy(&four, bytes + address, sizeof four);
        return reinterpret_cast<HalfwordLanes>(DoublewordLanes{four, 0});
    }
};

// Tap k of the eight outputs in register k, from the four taps of each
// output in lanes 0-3 of register i: interleaving halfwords, then pairs,
// then halves.
void transpose_taps(const HalfwordLanes (&outputs)[8], HalfwordLanes (&taps)[4]) {
    HalfwordLanes pairs[4];
    for (int i = 0; i < 4; ++i) {
        pairs[i] = __builtin_shufflevector(outputs[2 * i], outputs[2 * i + 1], 0, 8, 1, 9, 2, 10, 3, 11);
    }
    const HalfwordLanes low[2] = {__builtin_shufflevector(pairs[0], pairs[1], 0, 1, 8, 9, 2, 3, 10, 11),
                                  __builtin_shufflevector(pairs[2], pairs[3], 0, 1, 8, 9, 2, 3, 10, 11)};
    const HalfwordLanes high[2] = {__builtin_shufflevector(pairs[0], pairs[1], 4, 5, 12, 13, 6, 7, 14, 15),
                                   __builtin_shufflevector(pairs[2], pairs[3], 4, 5, 12, 13, 6, 7, 14, 15)};
    taps[0] = __builtin_shufflevector(low[0], low[1], 0, 1, 2, 3, 8, 9, 10, 11);
    taps[1] = __builtin_shufflevector(low[0], low[1], 4, 5, 6, 7, 12, 13, 14, 15);
    taps[2] = __builtin_shufflevector(high[0], high[1], 0, 1, 2, 3, 8, 9, 10, 11);
    taps[3] = __builtin_shufflevector(high[0], high[1], 4, 5, 6, 7, 12, 13, 14, 15);
}

UnsignedHalfwordLanes lowest_of(UnsignedHalfwordLanes a, UnsignedHalfwordLanes b) { return a < b ? a : b; }
UnsignedHalfwordLanes highest_of(UnsignedHalfwordLanes a, UnsignedHalfwordLanes b) { return a > b ? a : b; }

// The bytes [first, end) that four halfwords from each of a set of even
// addresses read.
struct Stretch {
    uint32_t first;
    uint32_t end;

    bool overlaps(uint32_t from, uint32_t to) const { return first < to && from < end; }
};

Stretch stretch_of(const UnsignedHalfwordLanes (&addresses)[blocks]) {
    UnsignedHalfwordLanes low = addresses[0];
    UnsignedHalfwordLanes high = addresses[0];
    for (int b = 1; b < blocks; ++b) {
        low = lowest_of(low, addresses[b]);
        high = highest_of(high, addresses[b]);
    }
    uint32_t first = low[0];
    uint32_t last = high[0];
    for (int i = 1; i < lanes; ++i) {
        first = std::min<uint32_t>(first, low[i]);
        last = std::max<uint32_t>(last, high[i]);
    }
    return {first, last + 8};
}

bool all_even(const UnsignedHalfwordLanes (&addresses)[blocks]) {
    UnsignedHalfwordLanes bits = {};
    for (const UnsignedHalfwordLanes& block : addresses) {
        bits |= block;
    }
    for (int i = 0; i < lanes; ++i) {
        if ((bits[i] & 1) != 0) {
            return false;
        }
    }
    return true;
}

// The whole command at once where its reads allow: every position within
// 32 bits, every address even with its four halfwords inside data memory,
// and no read of what the command writes (its outputs and the address
// tables, which then need only the last block's addresses). False, with
// nothing written, where they do not.
bool resample_in_order(ResampleJob& job, const int64_t (&starts)[blocks + 1]) {
    if (!positions_fit_32_bits(job, starts) || (job.output & 15) != 0) {
        return false;
    }
    const BlockAddresses addresses = block_addresses(job, starts);
    if (!all_even(addresses.samples) || !all_even(addresses.taps)) {
        return false;
    }
    const Stretch samples = stretch_of(addresses.samples);
    const Stretch taps = stretch_of(addresses.taps);
    const uint32_t outputs_end = job.output + 16 * blocks;
    const uint32_t tables_end = resample_filter_addresses + 16;
    for (const Stretch& read : {samples, taps}) {
        if (read.end > dmem_size || read.overlaps(job.output, outputs_end) ||
            read.overlaps(resample_input_addresses, tables_end)) {
            return false;
        }
    }
    if (outputs_end > dmem_size || (job.output < tables_end && resample_input_addresses < outputs_end)) {
        return false;
    }
    HalfwordsInOrder in_order;
    in_order.take(samples.first, samples.end);
    in_order.take(taps.first, taps.end);
    for (int b = 0; b < blocks; ++b) {
        HalfwordLanes four_samples[8];
        HalfwordLanes four_weights[8];
        for (int i = 0; i < lanes; ++i) {
            four_samples[i] = in_order.four_at(addresses.samples[b][i]);
            four_weights[i] = in_order.four_at(addresses.taps[b][i]);
        }
        HalfwordLanes sample_taps[4];
        HalfwordLanes weights[4];
        transpose_taps(four_samples, sample_taps);
        transpose_taps(four_weights, weights);
        const HalfwordLanes outputs = filtered(sample_taps, weights);
        const uint32_t output = job.output + 16 * static_cast<uint32_t>(b);
        if (job.masks_in_place) {
            store_lanes(output, swap_halfword_pairs(outputs));
        } else {
            store_vector(gather_outputs(to_vector(outputs), job.masks), output);
        }
    }
    store_lanes(resample_input_addresses, swap_halfword_pairs(as_signed(addresses.samples[blocks - 1])));
    store_lanes(resample_filter_addresses, swap_halfword_pairs(as_signed(addresses.taps[blocks - 1])));
    return true;
}

void resample_blocks(ResampleJob& job) {
    int64_t starts[blocks + 1];
    block_starts(job, starts);
    if (!resample_in_order(job, starts)) {
        resample_each_block(job);
    }
    const Positions next = step_positions(job, starts[blocks], job.step);
    job.next_address = input_address(job, next, 0);
    job.next_fraction = next.fraction[0];
}

} // namespace

const Kernels portable_kernels = {mix_blocks, envelope_blocks, adpcm_frames, resample_blocks};

} // namespace dideve::rsp::audio
