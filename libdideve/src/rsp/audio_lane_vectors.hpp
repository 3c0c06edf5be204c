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

inline WordLanes widen(HalfwordLanes v) { return __builtin_convertvector(v, WordLanes); }
inline WordLanes widen_unsigned(HalfwordLanes v) {
    return __builtin_convertvector(reinterpret_cast<UnsignedHalfwordLanes&>(v), WordLanes);
}

inline HalfwordLanes lowest_of(HalfwordLanes a, HalfwordLanes b) { return a < b ? a : b; }
inline HalfwordLanes highest_of(HalfwordLanes a, HalfwordLanes b) { return a > b ? a : b; }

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

// Eight 32-bit lanes as two registers of four (lanes 0-3, then 4-7): a
// sum built over many products stays in registers this way, where an
// eight-lane vector wider than the CPU's registers goes through memory.
using WordQuad = uint32_t __attribute__((vector_size(16)));

struct WordOctet {
    WordQuad lanes_0_3;
    WordQuad lanes_4_7;
};

// The full products of 16-bit lanes, each 32-bit lane its low half then its
// high half (the order of a little-endian word).
inline WordOctet full_products(HalfwordLanes a, HalfwordLanes b) {
    const HalfwordLanes low = as_signed(low_halves(a, b));
    const HalfwordLanes high = high_halves(a, b);
    return {reinterpret_cast<WordQuad>(__builtin_shufflevector(low, high, 0, 8, 1, 9, 2, 10, 3, 11)),
            reinterpret_cast<WordQuad>(__builtin_shufflevector(low, high, 4, 12, 5, 13, 6, 14, 7, 15))};
}

// Sums that wrap at 32 bits.
inline WordOctet wrapping_add(WordOctet a, WordOctet b) {
    return {a.lanes_0_3 + b.lanes_0_3, a.lanes_4_7 + b.lanes_4_7};
}

// The upper and lower halves of each 32-bit lane, back in 16-bit lanes.
inline HalfwordLanes upper_halves(WordOctet v) {
    return __builtin_shufflevector(reinterpret_cast<HalfwordLanes>(v.lanes_0_3),
                                   reinterpret_cast<HalfwordLanes>(v.lanes_4_7), 1, 3, 5, 7, 9, 11, 13, 15);
}
inline HalfwordLanes lower_halves(WordOctet v) {
    return __builtin_shufflevector(reinterpret_cast<HalfwordLanes>(v.lanes_0_3),
                                   reinterpret_cast<HalfwordLanes>(v.lanes_4_7), 0, 2, 4, 6, 8, 10, 12, 14);
}

// Each 32-bit lane clamped to 16 bits: the lower half where the upper one
// is its sign, else the end of the upper half's sign.
inline HalfwordLanes clamp_to_16(WordOctet v) {
    const HalfwordLanes upper = upper_halves(v);
    const HalfwordLanes lower = lower_halves(v);
    const HalfwordLanes fits = upper == (lower >> 15);
    return (lower & fits) | (((upper >> 15) ^ every_lane(32767)) & ~fits);
}

// A 32-bit value per lane as its two halves.
struct SplitWords {
    HalfwordLanes high;
    UnsignedHalfwordLanes low;
};

inline SplitWords split_products(HalfwordLanes a, HalfwordLanes b) { return {high_halves(a, b), low_halves(a, b)}; }

// a + b clamped to 16 bits: a sum of two of one sign that comes out of the
// other sign has left the range, and stops at that sign's end.
inline HalfwordLanes saturating_sums(HalfwordLanes a, HalfwordLanes b) {
    const HalfwordLanes sum = as_signed(as_unsigned(a) + as_unsigned(b));
    const HalfwordLanes overflowed = ((a ^ sum) & (b ^ sum)) < 0;
    const HalfwordLanes end = (a >> 15) ^ every_lane(32767);
    return (sum & ~overflowed) | (end & overflowed);
}

// fraction_product in every lane: bits 15-30 of the product rounded at bit
// 14, that is the upper half doubled plus bits 14 and 15 of the lower half
// halved with rounding. Only -32768 * -32768 leaves the range, to 32768,
// which the 16 bits hold as -32768; its upper half alone is above 0x3FFF,
// and turning every bit over gives the clamped 32767.
inline HalfwordLanes fraction_products(HalfwordLanes a, HalfwordLanes b) {
    const SplitWords p = split_products(a, b);
    const UnsignedHalfwordLanes rounding = ((p.low >> 14) + 1) >> 1;
    const HalfwordLanes rounded = as_signed((as_unsigned(p.high) << 1) + rounding);
    return rounded ^ (p.high > every_lane(0x3FFF));
}

// scaled_sum in every lane: the wrapped sum of the products, rounded at bit
// 14 and shifted by 15, which leaves it in [-65536, 65535], then clamped.
// Out of range, its lower half is in [0x8000, 0xFFFF] where it came out
// high and in [2, 0x7FFF] where it came out low; the one wrapped sum,
// -2^31, leaves -65536, with a lower half of 0, and clamps high. So the
// end is the low one exactly where the lower half is above zero.
inline HalfwordLanes scaled_sums(HalfwordLanes old, HalfwordLanes keep, HalfwordLanes input, HalfwordLanes gain) {
    using SignedWordQuad = int32_t __attribute__((vector_size(16)));
    const WordOctet sum = wrapping_add(full_products(old, keep), full_products(input, gain));
    const WordQuad round = WordQuad{} + 0x4000;
    const WordOctet shifted = {
        reinterpret_cast<WordQuad>(reinterpret_cast<SignedWordQuad>(sum.lanes_0_3 + round) >> 15),
        reinterpret_cast<WordQuad>(reinterpret_cast<SignedWordQuad>(sum.lanes_4_7 + round) >> 15)};
    const HalfwordLanes upper = upper_halves(shifted);
    const HalfwordLanes lower = lower_halves(shifted);
    const HalfwordLanes fits = upper == (lower >> 15);
    const HalfwordLanes end = every_lane(32767) ^ (lower > HalfwordLanes{});
    return (lower & fits) | (end & ~fits);
}

} // namespace dideve::rsp::audio
