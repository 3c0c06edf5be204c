// The vector unit's arithmetic for one lane, as the audio commands combine
// it: fractional products rounded at bit 15, sums that build in the 48-bit
// accumulator and results clamped to 16 bits. Every path of the microcode
// computes its lanes to these values, bit for bit.
#pragma once

#include <cstdint>

namespace dideve::rsp::audio {

inline int16_t clamp_to_16(int64_t value) {
    if (value > 32767) {
        return 32767;
    }
    if (value < -32768) {
        return -32768;
    }
    return static_cast<int16_t>(value);
}

inline int64_t clamp_to_32(int64_t value) {
    if (value > 0x7FFFFFFFll) {
        return 0x7FFFFFFFll;
    }
    if (value < -0x80000000ll) {
        return -0x80000000ll;
    }
    return value;
}

// A fractional multiply: (a * b * 2 + 0x8000) >> 16, clamped (only
// -32768 * -32768 leaves the range). Halved, the sum stays in 32 bits.
inline int16_t fraction_product(int16_t a, int16_t b) { return clamp_to_16((int32_t{a} * b + 0x4000) >> 15); }

// A fractional multiply followed by a fractional multiply-accumulate: the
// old value scaled by `keep` plus the input scaled by `gain`, rounded once:
// (old * keep * 2 + 0x8000 + input * gain * 2) >> 16, clamped. Halved, the
// sum of the products leaves 32 bits only when both are -32768 * -32768;
// it wraps to the lowest value then, which clamps high.
inline int16_t scaled_sum(int16_t old, int16_t keep, int16_t input, int16_t gain) {
    const auto products =
        static_cast<int32_t>(static_cast<uint32_t>(int32_t{old} * keep) + static_cast<uint32_t>(int32_t{input} * gain));
    return products == INT32_MIN ? int16_t{32767} : clamp_to_16((products + 0x4000) >> 15);
}

// The result of an accumulate into the low slice: its 16 bits, or the
// unsigned ends once the accumulator has left the signed 32-bit range,
// which is the low half of the accumulator clamped to 32 bits.
inline uint16_t low_slice_result(int64_t accumulator) { return static_cast<uint16_t>(clamp_to_32(accumulator)); }

// The integer part of a position: the accumulator's upper bits, clamped.
inline int16_t high_slice_result(int64_t accumulator) { return static_cast<int16_t>(clamp_to_32(accumulator) >> 16); }

// A resampler position of one lane, as integer part * 65536 + fraction:
// `one` times the position the block starts from plus the lane's step times
// the pitch; the fraction takes the lane's offset on top.
inline int64_t resample_position(int16_t one, int16_t step, int64_t from, uint16_t pitch, int64_t fraction_offset) {
    const int64_t acc = one * from + int64_t{step} * pitch;
    return int64_t{high_slice_result(acc)} * 65536 + low_slice_result(acc + fraction_offset);
}

} // namespace dideve::rsp::audio
