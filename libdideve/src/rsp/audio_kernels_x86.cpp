// The vector kernel set of x86-64 CPUs with AVX2. Every function here is
// compiled for AVX2 on its own (the rest of the program is not) and is only
// reached after the CPU has said it has AVX2.
//
// Blocks sit in data memory as host words, so an aligned 16-byte load has
// its halfwords swapped in pairs (lane order 1, 0, 3, 2, ...). Lane-wise
// work runs on them as they are; work that depends on a lane's position
// swaps them into lane order first.
#include "audio_kernels.hpp"
#include "audio_lane_math.hpp"
#include "audio_microcode.hpp"

#include <algorithm>
#include <immintrin.h>

namespace dideve::rsp::audio {

namespace {

[[gnu::target("avx2")]] __m128i load_block(uint32_t address) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(dmem + address));
}
[[gnu::target("avx2")]] void store_block(uint32_t address, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dmem + address), v);
}
[[gnu::target("avx2")]] __m128i swap_halfwords(__m128i v) {
    return _mm_shuffle_epi8(v, _mm_setr_epi8(2, 3, 0, 1, 6, 7, 4, 5, 10, 11, 8, 9, 14, 15, 12, 13));
}
[[gnu::target("avx2")]] __m256i both_halves(__m128i low, __m128i high) {
    return _mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1);
}
[[gnu::target("avx2")]] __m128i load_vector_lanes(const Vector& v) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(v.lane));
}
[[gnu::target("avx2")]] Vector to_vector(__m128i lanes_in_order) {
    Vector v;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(v.lane), lanes_in_order);
    return v;
}

// Fractional products, rounded at bit 15; -32768 * -32768 saturates.
[[gnu::target("avx2")]] __m256i fraction_products(__m256i a, __m256i b) {
    const __m256i lowest = _mm256_set1_epi16(INT16_MIN);
    const __m256i both_lowest = _mm256_and_si256(_mm256_cmpeq_epi16(a, lowest), _mm256_cmpeq_epi16(b, lowest));
    return _mm256_xor_si256(_mm256_mulhrs_epi16(a, b), both_lowest);
}

// old * keep + input * gain, rounded at bit 15 and clamped, with the keep
// and gain of each lane paired as the pair sums take them.
[[gnu::target("avx2")]] __m256i scaled_sums(__m256i old, __m256i input, __m256i keep, __m256i gain) {
    const __m256i low = _mm256_madd_epi16(_mm256_unpacklo_epi16(old, input), _mm256_unpacklo_epi16(keep, gain));
    const __m256i high = _mm256_madd_epi16(_mm256_unpackhi_epi16(old, input), _mm256_unpackhi_epi16(keep, gain));
    const __m256i round = _mm256_set1_epi32(0x4000);
    const __m256i sums = _mm256_packs_epi32(_mm256_srai_epi32(_mm256_add_epi32(low, round), 15),
                                            _mm256_srai_epi32(_mm256_add_epi32(high, round), 15));
    // Two products of -32768 * -32768 sum to 2^31, which the pair sum wraps
    // to -2^31; that lane clamps high, not low.
    const __m256i wrapped = _mm256_set1_epi32(INT32_MIN);
    return _mm256_xor_si256(sums,
                            _mm256_packs_epi32(_mm256_cmpeq_epi32(low, wrapped), _mm256_cmpeq_epi32(high, wrapped)));
}

[[gnu::target("avx2")]] void mix_blocks(const MixJob& job) {
    const __m256i keep = _mm256_set1_epi16(job.keep);
    const __m256i gain = _mm256_set1_epi16(job.gain);
    // One block at a time: a mix over an overlapping buffer reads what the
    // block before it wrote.
    for (uint32_t b = 0; b < job.blocks; ++b) {
        const __m256i out = _mm256_broadcastsi128_si256(load_block(job.output + 16 * b));
        const __m256i in = _mm256_broadcastsi128_si256(load_block(job.input + 16 * b));
        store_block(job.output + 16 * b, _mm256_castsi256_si128(scaled_sums(out, in, keep, gain)));
    }
}

// The envelope mixer with both channels side by side: left in the low half
// of each register, right in the high half.
[[gnu::target("avx2")]] __m256i per_channel(int16_t left, int16_t right) {
    return both_halves(_mm_set1_epi16(left), _mm_set1_epi16(right));
}

[[gnu::target("avx2")]] void envelope_blocks(const EnvelopeJob& job) {
    __m256i high = both_halves(load_block(command_state), load_block(command_state + 32));
    __m256i low = both_halves(load_block(command_state + 16), load_block(command_state + 48));
    const __m256i target = per_channel(job.target[0], job.target[1]);
    const __m256i rate_high = per_channel(job.rate_high[0], job.rate_high[1]);
    const __m256i rate_low = per_channel(static_cast<int16_t>(job.rate_low[0]), static_cast<int16_t>(job.rate_low[1]));
    const __m256i falling = per_channel(job.rate_high[0] < 0 ? -1 : 0, job.rate_high[1] < 0 ? -1 : 0);
    const __m256i dry = _mm256_set1_epi16(job.dry_gain);
    const __m256i wet = _mm256_set1_epi16(job.wet_gain);
    const __m256i keep = _mm256_set1_epi16(job.keep);
    const __m256i sign = _mm256_set1_epi16(INT16_MIN);
    for (uint32_t b = 0; b < blocks; ++b) {
        if (b > 0 || job.advance_first) {
            low = _mm256_add_epi16(low, rate_low);
            // All ones where the low half carried: the sum fell below the rate.
            const __m256i carry = _mm256_cmpgt_epi16(_mm256_xor_si256(rate_low, sign), _mm256_xor_si256(low, sign));
            // high + rate + carry, clamped once: a rising rate can only clamp
            // upwards, so the carry may come last; a falling one is at most
            // zero with the carry added, so it goes first.
            const __m256i rising_sum = _mm256_subs_epi16(_mm256_adds_epi16(high, rate_high), carry);
            const __m256i falling_sum = _mm256_adds_epi16(high, _mm256_sub_epi16(rate_high, carry));
            high = _mm256_blendv_epi8(rising_sum, falling_sum, falling);
        }
        high = _mm256_blendv_epi8(_mm256_min_epi16(high, target), _mm256_max_epi16(high, target), falling);
        const __m256i in = _mm256_broadcastsi128_si256(load_block(work_area + 16 * b));
        const __m256i dry_sums = scaled_sums(both_halves(load_block(dry_left + 16 * b), load_block(dry_right + 16 * b)),
                                             in, keep, fraction_products(high, dry));
        const __m256i wet_sums = scaled_sums(both_halves(load_block(wet_left + 16 * b), load_block(wet_right + 16 * b)),
                                             in, keep, fraction_products(high, wet));
        store_block(dry_left + 16 * b, _mm256_castsi256_si128(dry_sums));
        store_block(dry_right + 16 * b, _mm256_extracti128_si256(dry_sums, 1));
        store_block(wet_left + 16 * b, _mm256_castsi256_si128(wet_sums));
        store_block(wet_right + 16 * b, _mm256_extracti128_si256(wet_sums, 1));
    }
    store_block(command_state, _mm256_castsi256_si128(high));
    store_block(command_state + 16, _mm256_castsi256_si128(low));
    store_block(command_state + 32, _mm256_extracti128_si256(high, 1));
    store_block(command_state + 48, _mm256_extracti128_si256(low, 1));
}

// A predictor as five pair-sum operands: lane i of operand 0 pairs the two
// rows' coefficients for the samples before, operand j pairs the weights of
// nibbles 2j - 2 and 2j - 1 (the second row shifted down, the nibble weight
// on the lane's own nibble).
struct Predictor {
    __m256i pairs[5];
};

[[gnu::target("avx2")]] __m256i interleaved(__m128i even, __m128i odd) {
    return both_halves(_mm_unpacklo_epi16(even, odd), _mm_unpackhi_epi16(even, odd));
}

[[gnu::target("avx2")]] Predictor read_predictor(uint32_t entry, const __m128i (&own_weight)[8]) {
    const __m128i c0 = swap_halfwords(load_block(entry));
    const __m128i c1 = swap_halfwords(load_block(entry + 16));
    const __m128i(&w)[8] = own_weight;
    return {{
        interleaved(c0, c1),
        interleaved(_mm_or_si128(_mm_bslli_si128(c1, 2), w[0]), _mm_or_si128(_mm_bslli_si128(c1, 4), w[1])),
        interleaved(_mm_or_si128(_mm_bslli_si128(c1, 6), w[2]), _mm_or_si128(_mm_bslli_si128(c1, 8), w[3])),
        interleaved(_mm_or_si128(_mm_bslli_si128(c1, 10), w[4]), _mm_or_si128(_mm_bslli_si128(c1, 12), w[5])),
        interleaved(_mm_or_si128(_mm_bslli_si128(c1, 14), w[6]), w[7]),
    }};
}

// The 32-bit element k of a vector (lanes 2k and 2k + 1) in every element.
[[gnu::target("avx2")]] __m256i lane_pair(__m128i v, int k) {
    return _mm256_permutevar8x32_epi32(_mm256_castsi128_si256(v), _mm256_set1_epi32(k));
}

// Eight outputs of a half frame from its nibbles and the half before it:
// the sum wraps at 32 bits, then scales by the output scale back to 16 bits
// (upper half times the scale, plus the lower half's share), clamped.
[[gnu::target("avx2")]] __m128i predict_half(const Predictor& predictor, __m128i nibbles, __m128i before,
                                             __m256i output_scale) {
    // The samples before come last: each half waits for the one before it.
    const __m256i nibble_sum =
        _mm256_add_epi32(_mm256_add_epi32(_mm256_madd_epi16(predictor.pairs[1], lane_pair(nibbles, 0)),
                                          _mm256_madd_epi16(predictor.pairs[2], lane_pair(nibbles, 1))),
                         _mm256_add_epi32(_mm256_madd_epi16(predictor.pairs[3], lane_pair(nibbles, 2)),
                                          _mm256_madd_epi16(predictor.pairs[4], lane_pair(nibbles, 3))));
    const __m256i sum = _mm256_add_epi32(nibble_sum, _mm256_madd_epi16(predictor.pairs[0], lane_pair(before, 3)));
    const __m256i upper = _mm256_mullo_epi32(_mm256_srai_epi32(sum, 16), output_scale);
    const __m256i lower =
        _mm256_srai_epi32(_mm256_mullo_epi32(_mm256_and_si256(sum, _mm256_set1_epi32(0xFFFF)), output_scale), 16);
    const __m256i scaled = _mm256_add_epi32(upper, lower);
    return _mm_packs_epi32(_mm256_castsi256_si128(scaled), _mm256_extracti128_si256(scaled, 1));
}

// Byte k of four big-endian halfwords at an address sits at host offset
// (address + k) ^ 3 from the word the address is in: one row per address
// mod 4 picks them into host lanes 0-3.
alignas(16) constexpr int8_t halfword_picks[4][16] = {
    {2, 3, 0, 1, 6, 7, 4, 5, -1, -1, -1, -1, -1, -1, -1, -1},
    {1, 2, 7, 0, 5, 6, 11, 4, -1, -1, -1, -1, -1, -1, -1, -1},
    {0, 1, 6, 7, 4, 5, 10, 11, -1, -1, -1, -1, -1, -1, -1, -1},
    {7, 0, 5, 6, 11, 4, 9, 10, -1, -1, -1, -1, -1, -1, -1, -1},
};

// Four halfwords from the word at `word` (16 bytes of which lie inside data
// memory), `pick` being the offset of the address's row of picks.
[[gnu::target("avx2")]] __m128i four_halfwords_at(uint32_t word, uint32_t pick) {
    const auto* picks = reinterpret_cast<const __m128i*>(&halfword_picks[0][0] + pick);
    return _mm_shuffle_epi8(load_block(word), _mm_load_si128(picks));
}

// Four halfwords from any address, wrapping at 4 KB.
[[gnu::target("avx2")]] __m128i four_halfwords(uint32_t address) {
    const uint32_t word = address & 0xFFCu;
    if (word + 16 > dmem_size) {
        return _mm_setr_epi16(static_cast<int16_t>(read_dmem_half(address)),
                              static_cast<int16_t>(read_dmem_half(address + 2)),
                              static_cast<int16_t>(read_dmem_half(address + 4)),
                              static_cast<int16_t>(read_dmem_half(address + 6)), 0, 0, 0, 0);
    }
    return four_halfwords_at(word, (address & 3) * 16);
}

// Eight nibbles of a half frame (two of the frame's four halfwords, each
// spread over four lanes), each masked in place and multiplied up to the
// top of its lane.
[[gnu::target("avx2")]] __m128i nibble_lanes(__m128i packed, __m128i spread, __m128i masks, __m128i multipliers) {
    return _mm_mullo_epi16(_mm_and_si128(_mm_shuffle_epi8(packed, spread), masks), multipliers);
}

[[gnu::target("avx2")]] void adpcm_frames(const AdpcmJob& job) {
    const __m128i masks = _mm_setr_epi16(static_cast<int16_t>(job.masks[0]), static_cast<int16_t>(job.masks[1]),
                                         static_cast<int16_t>(job.masks[2]), static_cast<int16_t>(job.masks[3]),
                                         static_cast<int16_t>(job.masks[0]), static_cast<int16_t>(job.masks[1]),
                                         static_cast<int16_t>(job.masks[2]), static_cast<int16_t>(job.masks[3]));
    const __m128i multipliers =
        _mm_setr_epi16(job.multipliers[0], job.multipliers[1], job.multipliers[2], job.multipliers[3],
                       job.multipliers[0], job.multipliers[1], job.multipliers[2], job.multipliers[3]);
    __m128i own_weight[8];
    for (int k = 0; k < 8; ++k) {
        Vector weight;
        weight.lane[k] = job.nibble_weight;
        own_weight[k] = load_vector_lanes(weight);
    }
    const __m256i output_scale = _mm256_set1_epi32(job.output_scale);
    const __m128i first_two = _mm_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 2, 3, 2, 3, 2, 3, 2, 3);
    const __m128i last_two = _mm_setr_epi8(4, 5, 4, 5, 4, 5, 4, 5, 6, 7, 6, 7, 6, 7, 6, 7);
    // Outputs on whole lines store whole; others only to each line's end.
    const bool whole_lines = (job.output & 15) == 0;
    __m128i history = load_vector_lanes(*job.history);
    uint32_t input = job.input;
    uint32_t output = job.output;
    for (uint32_t f = 0; f < job.frames; ++f) {
        output = (output + 32) & dmem_mask;
        const uint8_t header = dmem_byte(input);
        const Predictor predictor = read_predictor(codebook + 32 * (header & 0xFu), own_weight);
        const __m128i packed = four_halfwords(input + 1);
        __m128i x = nibble_lanes(packed, first_two, masks, multipliers);
        __m128i y = nibble_lanes(packed, last_two, masks, multipliers);
        // A scale of s multiplies by 0x8000 >> (11 - s) and keeps the upper
        // half: a shift by 12 - s. Larger scales leave the nibbles as they are.
        const uint32_t scale = header >> 4;
        if (scale <= 11) {
            const __m128i shift = _mm_cvtsi32_si128(static_cast<int>(12 - scale));
            x = _mm_sra_epi16(x, shift);
            y = _mm_sra_epi16(y, shift);
        }
        const __m128i first = predict_half(predictor, x, history, output_scale);
        history = predict_half(predictor, y, first, output_scale);
        if (whole_lines && output + 32 <= dmem_size) {
            store_block(output, swap_halfwords(first));
            store_block(output + 16, swap_halfwords(history));
        } else {
            store_quad(to_vector(first), output);
            store_quad(to_vector(history), output + 16);
        }
        input = (input + 9) & dmem_mask;
    }
    *job.history = to_vector(history);
}

// A resampler position's accumulator per lane: `one` times the position
// the block starts from, plus the lane's step times the pitch (the first
// block has steps of its own), plus the lane's fraction offset for the
// fraction. In 64-bit lanes (lanes 0-3, then 4-7) with the clamps to 32
// bits, and in 32-bit lanes for commands whose accumulators never leave
// 32 bits, where the clamps change nothing.
struct PositionLanes {
    __m256i one[2];
    __m256i step_pitch[2];
    __m256i first_step_pitch[2];
    __m256i fraction_offset[2];
    __m256i one_32;
    __m256i step_pitch_32;
    __m256i first_step_pitch_32;
    __m256i fraction_offset_32;
};

[[gnu::target("avx2")]] void widen(__m128i lanes_in_order, __m256i (&wide)[2]) {
    wide[0] = _mm256_cvtepi16_epi64(lanes_in_order);
    wide[1] = _mm256_cvtepi16_epi64(_mm_srli_si128(lanes_in_order, 8));
}

// The low 32 bits of four 64-bit lanes of each of two registers, in order.
[[gnu::target("avx2")]] __m256i low_words(const __m256i (&wide)[2]) {
    const __m256i pick = _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6);
    return _mm256_permute2x128_si256(_mm256_permutevar8x32_epi32(wide[0], pick),
                                     _mm256_permutevar8x32_epi32(wide[1], pick), 0x20);
}

[[gnu::target("avx2")]] PositionLanes position_lanes(const ResampleJob& job) {
    PositionLanes lanes_of;
    const __m128i one = load_vector_lanes(job.one);
    const __m256i pitch = _mm256_set1_epi64x(job.pitch);
    __m256i step[2];
    __m256i first_step[2];
    widen(one, lanes_of.one);
    widen(load_vector_lanes(job.step), step);
    widen(load_vector_lanes(job.first_step), first_step);
    for (int half = 0; half < 2; ++half) {
        lanes_of.step_pitch[half] = _mm256_mul_epi32(step[half], pitch);
        lanes_of.first_step_pitch[half] = _mm256_mul_epi32(first_step[half], pitch);
        const __m256i one_unsigned = _mm256_cvtepu16_epi64(half == 0 ? one : _mm_srli_si128(one, 8));
        lanes_of.fraction_offset[half] = _mm256_mul_epi32(one_unsigned, _mm256_set1_epi64x(job.c50.lane[0]));
    }
    lanes_of.one_32 = low_words(lanes_of.one);
    lanes_of.step_pitch_32 = low_words(lanes_of.step_pitch);
    lanes_of.first_step_pitch_32 = low_words(lanes_of.first_step_pitch);
    lanes_of.fraction_offset_32 = low_words(lanes_of.fraction_offset);
    return lanes_of;
}

[[gnu::target("avx2")]] __m256i clamp_to_32(__m256i acc) {
    const __m256i highest = _mm256_set1_epi64x(INT32_MAX);
    const __m256i lowest = _mm256_set1_epi64x(INT32_MIN);
    acc = _mm256_blendv_epi8(acc, highest, _mm256_cmpgt_epi64(acc, highest));
    return _mm256_blendv_epi8(acc, lowest, _mm256_cmpgt_epi64(lowest, acc));
}

struct Positions {
    __m128i integer;
    __m128i fraction;
};

// Integer parts from accumulators within 32 bits (their upper halves), and
// fractions from their sums with the offsets (the lower halves).
[[gnu::target("avx2")]] Positions split_positions(__m256i integer_words, __m256i fraction_words) {
    integer_words = _mm256_srai_epi32(integer_words, 16);
    fraction_words = _mm256_and_si256(fraction_words, _mm256_set1_epi32(0xFFFF));
    return {_mm_packs_epi32(_mm256_castsi256_si128(integer_words), _mm256_extracti128_si256(integer_words, 1)),
            _mm_packus_epi32(_mm256_castsi256_si128(fraction_words), _mm256_extracti128_si256(fraction_words, 1))};
}

[[gnu::target("avx2")]] Positions step_positions(const PositionLanes& lanes_of, bool first_block, int64_t from,
                                                 bool fit_32_bits) {
    if (fit_32_bits) {
        const __m256i acc =
            _mm256_add_epi32(_mm256_mullo_epi32(lanes_of.one_32, _mm256_set1_epi32(static_cast<int32_t>(from))),
                             first_block ? lanes_of.first_step_pitch_32 : lanes_of.step_pitch_32);
        return split_positions(acc, _mm256_add_epi32(acc, lanes_of.fraction_offset_32));
    }
    const __m256i position = _mm256_set1_epi64x(from);
    __m256i integer[2];
    __m256i fraction[2];
    for (int half = 0; half < 2; ++half) {
        const __m256i acc = _mm256_add_epi64(_mm256_mul_epi32(lanes_of.one[half], position),
                                             first_block ? lanes_of.first_step_pitch[half] : lanes_of.step_pitch[half]);
        integer[half] = clamp_to_32(acc);
        fraction[half] = clamp_to_32(_mm256_add_epi64(acc, lanes_of.fraction_offset[half]));
    }
    return split_positions(low_words(integer), low_words(fraction));
}

[[gnu::target("avx2")]] void resample_blocks(ResampleJob& job) {
    const PositionLanes lanes_of = position_lanes(job);
    const __m128i one = load_vector_lanes(job.one);
    const __m128i origin = _mm_mullo_epi16(one, _mm_set1_epi16(static_cast<int16_t>(job.origin)));
    const __m128i sample_bytes = _mm_set1_epi16(job.c50.lane[2]);
    const __m128i tap_bytes = _mm_set1_epi16(job.c50.lane[4]);
    const __m128i filter_base = _mm_mullo_epi16(one, _mm_set1_epi16(static_cast<int16_t>(filter_table)));

    // Each block starts from lane 7 of the block before: those positions
    // first, so that the blocks do not wait for each other.
    int64_t starts[blocks + 1];
    block_starts(job, starts);
    const bool fit_32_bits = positions_fit_32_bits(job, starts);
    for (uint32_t b = 0; b < blocks; ++b) {
        const Positions positions = step_positions(lanes_of, b == 0, starts[b], fit_32_bits);
        // Addresses keep the low 16 bits of their sums.
        const __m128i samples = _mm_add_epi16(origin, _mm_mullo_epi16(positions.integer, sample_bytes));
        const __m128i taps =
            _mm_add_epi16(filter_base, _mm_mullo_epi16(_mm_srli_epi16(positions.fraction, 10), tap_bytes));
        store_block(resample_input_addresses, swap_halfwords(samples));
        store_block(resample_filter_addresses, swap_halfwords(taps));
        // The words the sixteen reads start in, and their rows of picks.
        const __m128i word_bits = _mm_set1_epi16(0xFFC);
        const __m128i byte_in_word = _mm_set1_epi16(3);
        const __m128i last_word = _mm_set1_epi16(static_cast<int16_t>(dmem_size - 16));
        const __m128i sample_words = _mm_and_si128(samples, word_bits);
        const __m128i tap_words = _mm_and_si128(taps, word_bits);
        const bool inside = _mm_movemask_epi8(_mm_or_si128(_mm_cmpgt_epi16(sample_words, last_word),
                                                           _mm_cmpgt_epi16(tap_words, last_word))) == 0;
        alignas(16) uint16_t sample_at[4][8];
        _mm_store_si128(reinterpret_cast<__m128i*>(sample_at[0]), sample_words);
        _mm_store_si128(reinterpret_cast<__m128i*>(sample_at[1]),
                        _mm_slli_epi16(_mm_and_si128(samples, byte_in_word), 4));
        _mm_store_si128(reinterpret_cast<__m128i*>(sample_at[2]), tap_words);
        _mm_store_si128(reinterpret_cast<__m128i*>(sample_at[3]), _mm_slli_epi16(_mm_and_si128(taps, byte_in_word), 4));
        // Two registers of four outputs each, 2h and 2h + 1 in the low half
        // and 2h + 4 and 2h + 5 in the high half: pair sums then sums of
        // pairs, each clamped, leave the eight outputs in order.
        __m256i products[2];
        for (int h = 0; h < 2; ++h) {
            __m128i four[4];
            __m128i weights[4];
            for (int k = 0; k < 4; ++k) {
                const int output = 2 * h + (k & 1) + (k & 2) * 2;
                if (inside) {
                    four[k] = four_halfwords_at(sample_at[0][output], sample_at[1][output]);
                    weights[k] = four_halfwords_at(sample_at[2][output], sample_at[3][output]);
                } else {
                    four[k] = four_halfwords(static_cast<uint16_t>(sample_at[0][output] | (sample_at[1][output] >> 4)));
                    weights[k] =
                        four_halfwords(static_cast<uint16_t>(sample_at[2][output] | (sample_at[3][output] >> 4)));
                }
            }
            products[h] = fraction_products(
                both_halves(_mm_unpacklo_epi64(four[0], four[1]), _mm_unpacklo_epi64(four[2], four[3])),
                both_halves(_mm_unpacklo_epi64(weights[0], weights[1]), _mm_unpacklo_epi64(weights[2], weights[3])));
        }
        const __m256i pairs = _mm256_hadds_epi16(products[0], products[1]);
        const __m128i outputs = _mm_hadds_epi16(_mm256_castsi256_si128(pairs), _mm256_extracti128_si256(pairs, 1));
        const __m128i gathered =
            job.masks_in_place ? outputs : load_vector_lanes(gather_outputs(to_vector(outputs), job.masks));
        store_block(job.output + 16 * b, swap_halfwords(gathered));
    }
    const Positions next = step_positions(lanes_of, false, starts[blocks], fit_32_bits);
    job.next_address =
        static_cast<uint16_t>(_mm_extract_epi16(_mm_add_epi16(origin, _mm_mullo_epi16(next.integer, sample_bytes)), 0));
    job.next_fraction = static_cast<uint16_t>(_mm_extract_epi16(next.fraction, 0));
}

const Kernels avx2_kernels = {mix_blocks, envelope_blocks, adpcm_frames, resample_blocks};

} // namespace

const Kernels* native_kernels() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? &avx2_kernels : nullptr;
}

} // namespace dideve::rsp::audio
