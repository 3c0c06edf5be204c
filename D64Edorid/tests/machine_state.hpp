// What the translation tests compare between the reference CPU and the
// translated code: the registers, the rounding mode and 256 bytes of scratch
// memory that the fixture functions read and write.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace d64_test {

// FR=0: 32-bit float registers, odd ones the upper halves of even pairs (the
// o32 reference program); FR=1: 32 independent 64-bit registers (n32).
enum class FloatMode { Fr0, Fr1 };

constexpr std::size_t scratch_size = 256;

struct MachineState {
    std::array<uint64_t, 32> gpr{};
    // FR=1: each register's 64 bits; FR=0: each register's raw 32-bit word.
    std::array<uint64_t, 32> fpr{};
    uint32_t fcr31 = 0; // only the rounding mode is compared
    std::array<uint8_t, scratch_size> memory{};
};

// One call of a fixture function. Registers not given start at 0.
struct Case {
    Case(std::string function, std::vector<std::pair<int, uint64_t>> gprs = {})
        : function(std::move(function)), gprs(std::move(gprs)) {}

    std::string function;
    std::vector<std::pair<int, uint64_t>> gprs;
    // Registers whose value is an offset into the scratch memory: each side
    // adds its own scratch address.
    std::vector<std::pair<int, uint32_t>> pointers;
    std::vector<std::pair<int, uint64_t>> fprs;
    uint32_t fcr31 = 0;
    std::vector<uint8_t> memory;
    // Registers that hold addresses of code or data, which differ between
    // the two sides.
    std::set<int> ignored;
    // When not empty, the only registers compared.
    std::set<int> only;
    // Registers whose values the console's rules fix where the reference CPU
    // differs from the console (division by zero).
    std::vector<std::pair<int, uint64_t>> console_values;
};

// A 32-bit value as a register holds it: sign-extended.
inline uint64_t word(int64_t value) { return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(value))); }

// Scratch memory contents that differ from byte to byte.
inline std::vector<uint8_t> pattern(std::size_t size, uint8_t seed) {
    std::vector<uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; i++) {
        bytes[i] = static_cast<uint8_t>(seed + 37 * i);
    }
    return bytes;
}

// The unaligned_words fixture over scratch memory made from `seed`: a0
// points at it, a1 to a3, t2 and t3 hold the words it stores.
inline Case unaligned_words_case(uint8_t seed) {
    Case c{"unaligned_words",
           {{5, word(0x8899AABB)},
            {6, word(0x01234567)},
            {7, word(0xFEDCBA98)},
            {10, word(0x55667788)},
            {11, word(0xCAFEF00D)}}};
    c.pointers = {{4, 0}};
    c.memory = pattern(64, seed);
    return c;
}

} // namespace d64_test
