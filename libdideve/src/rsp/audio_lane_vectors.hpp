// Eight lanes at once in the compiler's generic vectors, for the portable
// kernel set: they become the CPU's own vector instructions wherever it has
// them (SSE2 on every x86-64, NEON on arm64) without the code naming any.
// The arithmetic is that of audio_lane_math.hpp, lane for lane: products
// are taken in 32-bit lanes, and sums that may wrap in unsigned ones.
#pragma once

#include "data_memory.hpp"

#include <cstdint>
#include <cstring>

namespace dideve::rsp::audio {

using HalfwordLanes = int16_t __attribute__((vector_size(16)));
using UnsignedHalfwordLanes = uint16_t __attribute__((vector_size(16)));
using WordLanes = int32_t __attribute__((vector_size(32)));
using UnsignedWordLanes = uint32_t __attribute__((vector_size(32)));

// Sixteen bytes of data memory as they lie: a block that starts on a
// 16-byte line holds its lanes with the halfwords swapped in pairs, which
// lane-wise work can ignore.
inline HalfwordLanes load_lanes(uint32_t address) {
    HalfwordLanes v;
    std::memcpy(&v, dmem + address, sizeof v);
    return v;
}
inline void store_lanes(uint32_t address, HalfwordLanes v) { std::memcpy(dmem + address, &v, sizeof v); }

// The pair swap between data memory's order and lane order.
inline HalfwordLanes swap_halfword_pairs(HalfwordLanes v) {
    return __builtin_shufflevector(v, v, 1, 0, 3, 2, 5, 4, 7, 6);
}

inline HalfwordLanes every_lane(int16_t value) { return HalfwordLanes{} + value; }
inline WordLanes every_word_lane(int32_t value) { return WordLanes{} + value; }

inline WordLanes widen(HalfwordLanes v) { return __builtin_convertvector(v, WordLanes); }
inline WordLanes widen_unsigned(HalfwordLanes v) {
    return __builtin_convertvector(reinterpret_cast<UnsignedHalfwordLanes&>(v), WordLanes);
}
// The low 16 bits of each lane.
inline HalfwordLanes narrow(WordLanes v) { return __builtin_convertvector(v, HalfwordLanes); }

inline WordLanes lowest_of(WordLanes a, WordLanes b) { return a < b ? a : b; }
inline WordLanes highest_of(WordLanes a, WordLanes b) { return a > b ? a : b; }
inline HalfwordLanes lowest_of(HalfwordLanes a, HalfwordLanes b) { return a < b ? a : b; }
inline HalfwordLanes highest_of(HalfwordLanes a, HalfwordLanes b) { return a > b ? a : b; }

inline HalfwordLanes clamp_to_16(WordLanes v) {
    return narrow(highest_of(lowest_of(v, every_word_lane(32767)), every_word_lane(-32768)));
}

// Sums that wrap at 32 bits, as the accumulator's slices do.
inline WordLanes wrapping_add(WordLanes a, WordLanes b) {
    return reinterpret_cast<WordLanes>(reinterpret_cast<UnsignedWordLanes&>(a) +
                                       reinterpret_cast<UnsignedWordLanes&>(b));
}

// The full products of 16-bit lanes. Written as a loop over the lanes, the
// compiler finds its widening multiply in it (the low and high halves of
// each product at once); a product of two widened vectors would multiply
// whole 32-bit lanes, which SSE2 has no instruction for.
inline WordLanes products(HalfwordLanes a, HalfwordLanes b) {
    WordLanes p;
    for (int i = 0; i < 8; ++i) {
        p[i] = int32_t{a[i]} * b[i];
    }
    return p;
}

// The two halves of each product, kept in 16-bit lanes: narrowing 32-bit
// lanes back costs more than the arithmetic itself where the CPU has no
// instruction for it (SSE2 has none).
inline UnsignedHalfwordLanes as_unsigned(HalfwordLanes v) { return reinterpret_cast<UnsignedHalfwordLanes&>(v); }
inline HalfwordLanes as_signed(UnsignedHalfwordLanes v) { return reinterpret_cast<HalfwordLanes&>(v); }

inline HalfwordLanes high_halves(HalfwordLanes a, HalfwordLanes b) {
    HalfwordLanes high;
    for (int i = 0; i < 8; ++i) {
        high[i] = static_cast<int16_t>((int32_t{a[i]} * b[i]) >> 16);
    }
    return high;
}
inline UnsignedHalfwordLanes low_halves(HalfwordLanes a, HalfwordLanes b) { return as_unsigned(a) * as_unsigned(b); }

// A 32-bit value per lane as its two halves.
struct SplitWords {
    HalfwordLanes high;
    UnsignedHalfwordLanes low;
};

inline SplitWords split_products(HalfwordLanes a, HalfwordLanes b) { return {high_halves(a, b), low_halves(a, b)}; }

// The sum of two 32-bit values, wrapping; the carry of the low halves is
// where their sum came out below one of them (a compare gives all ones).
inline SplitWords add_split(SplitWords a, SplitWords b) {
    const UnsignedHalfwordLanes low = a.low + b.low;
    const UnsignedHalfwordLanes carry = as_unsigned(low < a.low);
    return {as_signed(as_unsigned(a.high) + as_unsigned(b.high) - carry), low};
}

// a + b clamped to 16 bits: a sum of two of one sign that comes out of the
// other sign has left the range, and stops at that sign's end.
inline HalfwordLanes saturating_sums(HalfwordLanes a, HalfwordLanes b) {
    const HalfwordLanes sum = as_signed(as_unsigned(a) + as_unsigned(b));
    const HalfwordLanes overflowed = ((a ^ sum) & (b ^ sum)) < 0;
    const HalfwordLanes end = (a >> 15) ^ every_lane(32767);
    return (sum & ~overflowed) | (end & overflowed);
}

// fraction_product in every lane: bits 15-30 of the product rounded at bit
// 14. Only -32768 * -32768 leaves the range, to 32768, which the 16 bits
// hold as -32768: turning every bit over gives the clamped 32767.
inline HalfwordLanes fraction_products(HalfwordLanes a, HalfwordLanes b) {
    const SplitWords p = split_products(a, b);
    const UnsignedHalfwordLanes round_bit = (p.low >> 14) & (UnsignedHalfwordLanes{} + 1);
    const UnsignedHalfwordLanes rounded = (as_unsigned(p.high) << 1) + (p.low >> 15) + round_bit;
    const HalfwordLanes lowest = every_lane(INT16_MIN);
    return as_signed(rounded) ^ ((a == lowest) & (b == lowest));
}

// scaled_sum in every lane: the wrapped sum of the products, rounded at bit
// 14 and shifted by 15, clamped where its upper half leaves the range that
// shift keeps in 16 bits; the one wrapped sum, -2^31, clamps high.
inline HalfwordLanes scaled_sums(HalfwordLanes old, HalfwordLanes keep, HalfwordLanes input, HalfwordLanes gain) {
    const SplitWords sum = add_split(split_products(old, keep), split_products(input, gain));
    const SplitWords rounded = add_split(sum, {HalfwordLanes{}, UnsignedHalfwordLanes{} + 0x4000});
    const HalfwordLanes shifted = as_signed((as_unsigned(rounded.high) << 1) + (rounded.low >> 15));
    const HalfwordLanes above = rounded.high > every_lane(16383);
    const HalfwordLanes below = rounded.high < every_lane(-16384);
    const HalfwordLanes wrapped = (sum.high == every_lane(INT16_MIN)) & (sum.low == 0);
    const HalfwordLanes clamped =
        (shifted & ~(above | below)) | (every_lane(32767) & above) | (every_lane(INT16_MIN) & below);
    return (clamped & ~wrapped) | (every_lane(32767) & wrapped);
}

} // namespace dideve::rsp::audio
