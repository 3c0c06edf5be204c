// The signal processor's vector unit as the audio microcode uses it: eight
// signed 16-bit lanes per register, a 48-bit accumulator per lane and the
// carry and not-equal flags. Each operation reproduces the console's
// rounding and clamping lane for lane, because the game's samples are the
// exact results of these steps. Kept inline: the audio commands run these
// operations hundreds of times per block.
#pragma once

#include "data_memory.hpp"

#include <array>
#include <cstdint>

namespace dideve::rsp {

inline constexpr int lanes = 8;

struct Vector {
    std::array<int16_t, lanes> lane{};
};

struct VectorUnit {
    std::array<Vector, 32> reg{};
    std::array<int64_t, lanes> accumulator{};
    std::array<bool, lanes> carry{};
    std::array<bool, lanes> not_equal{};
};

namespace detail {

// Lane sources of the sixteen operand selectors.
inline constexpr std::array<std::array<uint8_t, lanes>, 16> selector_lanes = {{
    {0, 1, 2, 3, 4, 5, 6, 7},
    {0, 1, 2, 3, 4, 5, 6, 7},
    {0, 0, 2, 2, 4, 4, 6, 6},
    {1, 1, 3, 3, 5, 5, 7, 7},
    {0, 0, 0, 0, 4, 4, 4, 4},
    {1, 1, 1, 1, 5, 5, 5, 5},
    {2, 2, 2, 2, 6, 6, 6, 6},
    {3, 3, 3, 3, 7, 7, 7, 7},
    {0, 0, 0, 0, 0, 0, 0, 0},
    {1, 1, 1, 1, 1, 1, 1, 1},
    {2, 2, 2, 2, 2, 2, 2, 2},
    {3, 3, 3, 3, 3, 3, 3, 3},
    {4, 4, 4, 4, 4, 4, 4, 4},
    {5, 5, 5, 5, 5, 5, 5, 5},
    {6, 6, 6, 6, 6, 6, 6, 6},
    {7, 7, 7, 7, 7, 7, 7, 7},
}};

inline int16_t clamp_signed(int64_t value) {
    if (value > 32767) {
        return 32767;
    }
    if (value < -32768) {
        return -32768;
    }
    return static_cast<int16_t>(value);
}

// The accumulator holds 48 bits; sums wrap there.
inline int64_t wrap_accumulator(int64_t value) {
    return static_cast<int64_t>(static_cast<uint64_t>(value) << 16) >> 16;
}

// Masked rather than cast through uint16_t: GCC 12 vectorises the cast form
// of these lane loops into a sign-extending multiply at -O2.
inline int64_t u(int16_t value) { return static_cast<int64_t>(value) & 0xFFFF; }
inline int64_t s(int16_t value) { return value; }

// The high and middle slices as a clamped signed result.
inline int16_t high_result(int64_t accumulator) { return clamp_signed(accumulator >> 16); }

// The low slice, clamped to its unsigned ends when the accumulator has left
// the signed 32-bit range.
inline int16_t low_result_clamped(int64_t accumulator) {
    if (accumulator > 0x7FFFFFFFll) {
        return static_cast<int16_t>(0xFFFF);
    }
    if (accumulator < -0x80000000ll) {
        return 0;
    }
    return static_cast<int16_t>(accumulator);
}

template <typename Step>
inline Vector each_lane(const Step& step) {
    Vector result;
    for (int i = 0; i < lanes; ++i) {
        result.lane[i] = step(i);
    }
    return result;
}

} // namespace detail

inline Vector select(const Vector& v, int selector) {
    const auto& source = detail::selector_lanes[selector & 15];
    return detail::each_lane([&](int i) { return v.lane[source[i]]; });
}
inline Vector broadcast(const Vector& v, int lane) { return select(v, 8 + lane); }
inline Vector splat(int16_t value) {
    return detail::each_lane([&](int) { return value; });
}

inline Vector vmulf(VectorUnit& vu, const Vector& vs, const Vector& vt) {
    using namespace detail;
    return each_lane([&](int i) {
        vu.accumulator[i] = s(vs.lane[i]) * s(vt.lane[i]) * 2 + 0x8000;
        return high_result(vu.accumulator[i]);
    });
}

inline Vector vmacf(VectorUnit& vu, const Vector& vs, const Vector& vt) {
    using namespace detail;
    return each_lane([&](int i) {
        vu.accumulator[i] = wrap_accumulator(vu.accumulator[i] + s(vs.lane[i]) * s(vt.lane[i]) * 2);
        return high_result(vu.accumulator[i]);
    });
}

inline Vector vmudh(VectorUnit& vu, const Vector& vs, const Vector& vt) {
    using namespace detail;
    return each_lane([&](int i) {
        vu.accumulator[i] = wrap_accumulator(s(vs.lane[i]) * s(vt.lane[i]) * 65536);
        return high_result(vu.accumulator[i]);
    });
}

inline Vector vmadh(VectorUnit& vu, const Vector& vs, const Vector& vt) {
    using namespace detail;
    return each_lane([&](int i) {
        vu.accumulator[i] = wrap_accumulator(vu.accumulator[i] + s(vs.lane[i]) * s(vt.lane[i]) * 65536);
        return high_result(vu.accumulator[i]);
    });
}

inline Vector vmudm(VectorUnit& vu, const Vector& vs, const Vector& vt) {
    using namespace detail;
    return each_lane([&](int i) {
        vu.accumulator[i] = s(vs.lane[i]) * u(vt.lane[i]);
        return static_cast<int16_t>(vu.accumulator[i] >> 16);
    });
}

inline Vector vmadm(VectorUnit& vu, const Vector& vs, const Vector& vt) {
    using namespace detail;
    return each_lane([&](int i) {
        vu.accumulator[i] = wrap_accumulator(vu.accumulator[i] + s(vs.lane[i]) * u(vt.lane[i]));
        return high_result(vu.accumulator[i]);
    });
}

inline Vector vmudn(VectorUnit& vu, const Vector& vs, const Vector& vt) {
    using namespace detail;
    return each_lane([&](int i) {
        vu.accumulator[i] = u(vs.lane[i]) * s(vt.lane[i]);
        return static_cast<int16_t>(vu.accumulator[i]);
    });
}

inline Vector vmadn(VectorUnit& vu, const Vector& vs, const Vector& vt) {
    using namespace detail;
    return each_lane([&](int i) {
        vu.accumulator[i] = wrap_accumulator(vu.accumulator[i] + u(vs.lane[i]) * s(vt.lane[i]));
        return low_result_clamped(vu.accumulator[i]);
    });
}

inline Vector vmudl(VectorUnit& vu, const Vector& vs, const Vector& vt) {
    using namespace detail;
    return each_lane([&](int i) {
        vu.accumulator[i] = (u(vs.lane[i]) * u(vt.lane[i])) >> 16;
        return static_cast<int16_t>(vu.accumulator[i]);
    });
}

inline Vector vaddc(VectorUnit& vu, const Vector& vs, const Vector& vt) {
    using namespace detail;
    return each_lane([&](int i) {
        const int64_t sum = u(vs.lane[i]) + u(vt.lane[i]);
        vu.carry[i] = sum > 0xFFFF;
        vu.not_equal[i] = false;
        return static_cast<int16_t>(sum);
    });
}

inline Vector vadd(VectorUnit& vu, const Vector& vs, const Vector& vt) {
    using namespace detail;
    Vector result = each_lane([&](int i) { return clamp_signed(s(vs.lane[i]) + s(vt.lane[i]) + vu.carry[i]); });
    vu.carry.fill(false);
    vu.not_equal.fill(false);
    return result;
}

inline Vector vsub(VectorUnit& vu, const Vector& vs, const Vector& vt) {
    using namespace detail;
    Vector result = each_lane([&](int i) { return clamp_signed(s(vs.lane[i]) - s(vt.lane[i]) - vu.carry[i]); });
    vu.carry.fill(false);
    vu.not_equal.fill(false);
    return result;
}

inline Vector vlt(VectorUnit& vu, const Vector& vs, const Vector& vt) {
    Vector result = detail::each_lane([&](int i) {
        const bool take_first = vs.lane[i] < vt.lane[i] ||
                                (vs.lane[i] == vt.lane[i] && vu.carry[i] && vu.not_equal[i]);
        return take_first ? vs.lane[i] : vt.lane[i];
    });
    vu.carry.fill(false);
    vu.not_equal.fill(false);
    return result;
}

inline Vector vge(VectorUnit& vu, const Vector& vs, const Vector& vt) {
    Vector result = detail::each_lane([&](int i) {
        const bool take_first = vs.lane[i] > vt.lane[i] ||
                                (vs.lane[i] == vt.lane[i] && !(vu.carry[i] && vu.not_equal[i]));
        return take_first ? vs.lane[i] : vt.lane[i];
    });
    vu.carry.fill(false);
    vu.not_equal.fill(false);
    return result;
}

// Byte k of a register: lanes are big-endian, byte 0 is lane 0's high byte.
inline uint8_t vector_byte(const Vector& v, int k) {
    const auto value = static_cast<uint16_t>(v.lane[k >> 1]);
    return static_cast<uint8_t>((k & 1) ? value : value >> 8);
}
inline void set_vector_byte(Vector& v, int k, uint8_t value) {
    auto lane = static_cast<uint16_t>(v.lane[k >> 1]);
    lane = (k & 1) ? static_cast<uint16_t>((lane & 0xFF00) | value)
                   : static_cast<uint16_t>((lane & 0x00FF) | (value << 8));
    v.lane[k >> 1] = static_cast<int16_t>(lane);
}

// Quad access: from `address` to the end of its 16-byte line, the first
// bytes of the register; the rest of the register (or of the line) is left
// as it was.
inline Vector load_vector(uint32_t address);
inline void store_vector(const Vector& v, uint32_t address);

inline void load_quad(Vector& v, uint32_t address) {
    if ((address & 15) == 0) {
        v = load_vector(address);
        return;
    }
    const int count = 16 - static_cast<int>(address & 15);
    for (int k = 0; k < count; ++k) {
        set_vector_byte(v, k, dmem_byte(address + static_cast<uint32_t>(k)));
    }
}
inline void store_quad(const Vector& v, uint32_t address) {
    if ((address & 15) == 0) {
        store_vector(v, address);
        return;
    }
    const int count = 16 - static_cast<int>(address & 15);
    for (int k = 0; k < count; ++k) {
        dmem_byte(address + static_cast<uint32_t>(k)) = vector_byte(v, k);
    }
}

// Eight lanes from sixteen bytes at any address.
inline Vector load_vector(uint32_t address) {
    return detail::each_lane(
        [&](int i) { return static_cast<int16_t>(read_dmem_half(address + 2 * static_cast<uint32_t>(i))); });
}
inline void store_vector(const Vector& v, uint32_t address) {
    for (int i = 0; i < lanes; ++i) {
        write_dmem_half(address + 2 * static_cast<uint32_t>(i), static_cast<uint16_t>(v.lane[i]));
    }
}

} // namespace dideve::rsp
