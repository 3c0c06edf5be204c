// Fixture functions translated at load time give the registers and memory
// that the same code gives on the reference CPU, for tables of inputs.
// Where the console's rules fix a result that the reference CPU computes
// differently (division by zero), the console's value is expected instead.
#include "reference_cpu.hpp"
#include "translated_module.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace {

using d64_test::Case;
using d64_test::FloatMode;
using d64_test::pattern;
using d64_test::word;

constexpr int v0 = 2, v1 = 3, a0 = 4, a1 = 5, a2 = 6, a3 = 7;
constexpr int t0 = 8, t1 = 9, t2 = 10, t3 = 11, t4 = 12, t5 = 13, t9 = 25;

uint64_t dword(int64_t value) { return static_cast<uint64_t>(value); }

void run_cases(const std::vector<Case>& cases, FloatMode mode) {
    const d64_test::ReferenceCpu reference(mode);
    const std::vector<d64_test::MachineState> expected = reference.run(cases);
    d64_test::TranslatedModule module;
    for (std::size_t i = 0; i < cases.size(); i++) {
        SCOPED_TRACE("case " + std::to_string(i) + " of " + cases[i].function);
        d64_test::expect_same_state(cases[i], module.run(cases[i], mode), expected[i], reference.scratch_address(),
                                    mode);
    }
}

TEST(TranslatedAgainstReferenceCpu, IntegerArithmeticAndControlFlow) {
    std::vector<Case> cases = {
        {"arith_mix", {{a0, word(0x12345678)}, {a1, word(0x87654321)}, {a2, word(0x7FFFFFFF)}, {a3, 5}}},
        {"arith_mix", {{a0, word(INT32_MIN)}, {a1, 0}, {a2, word(0x80000001)}, {a3, 31}}},
        {"arith_mix", {{a0, 1}, {a1, word(-1)}, {a2, word(-8)}, {a3, 36}}},
        {"delay_slots", {{a0, 0}, {a1, 0}}},
        {"delay_slots", {{a0, 1}, {a1, 5}}},
        {"delay_slots", {{a0, 6}, {a1, 0}}},
        {"likely_branches", {{a0, 1}, {a1, 1}, {a2, 0}, {a3, 0}}},
        {"likely_branches", {{a0, 1}, {a1, 2}, {a2, word(-3)}, {a3, 7}}},
        {"likely_branches", {{a0, 5}, {a1, 5}, {a2, 4}, {a3, word(-1)}}},
        {"tail_calls", {{a0, 1}, {a1, 0}}},
        {"tail_calls", {{a0, 1}, {a1, 1}}},
    };
    // Calls within the module, into the game and through a register, which
    // holds an address that differs between the two sides.
    for (const auto& [first, second] : {std::pair{4, 9}, std::pair{-200, 7}}) {
        Case c{"calls_inner", {{a0, word(first)}, {a1, word(second)}}};
        c.ignored = {t9};
        cases.push_back(c);
    }
    run_cases(cases, FloatMode::Fr1);
}

TEST(TranslatedAgainstReferenceCpu, UnalignedWordsAndMemoryWidths) {
    std::vector<Case> cases;
    for (const uint8_t seed : {0x11, 0x9C}) {
        cases.push_back(d64_test::unaligned_words_case(seed));
    }
    // More busy registers than host registers to keep them in: the
    // unaligned accesses and the shift borrow registers that hold values.
    for (const uint8_t seed : {0x3D, 0xC4}) {
        Case c{"crowded_loop", {{a1, word(0x12345678)}, {a2, seed % 32u}, {a3, word(0x0F0F0F0F)}}};
        c.pointers = {{a0, 0}};
        c.memory = pattern(64, seed);
        cases.push_back(c);
    }
    for (const int64_t value : {int64_t{0x89ABCDEF}, int64_t{0x1234}}) {
        Case c{"loads_stores", {{a1, word(value)}, {a2, 0x7F80}}};
        c.pointers = {{a0, 64}};
        c.memory = pattern(96, 0x42);
        c.ignored = {t5}; // the upper half of a data address
        cases.push_back(c);
    }
    run_cases(cases, FloatMode::Fr1);
}

TEST(TranslatedAgainstReferenceCpu, ProductsAndQuotients) {
    std::vector<Case> cases = {
        {"products_quotients", {{a0, 100}, {a1, 7}}},
        {"products_quotients", {{a0, word(-100)}, {a1, 7}}},
        {"products_quotients", {{a0, word(INT32_MIN)}, {a1, word(-1)}}},
        {"products_quotients", {{a0, word(0x7FFFFFFF)}, {a1, word(INT32_MIN)}}},
    };
    // Division by zero: hi keeps the dividend; lo is -1, or 1 for a negative
    // signed dividend (the reference CPU divides by 1 instead).
    Case positive{"products_quotients", {{a0, 5}, {a1, 0}}};
    positive.console_values = {{v0, word(-1)}, {v1, 5}, {t0, word(-1)}, {t1, 5}};
    Case negative{"products_quotients", {{a0, word(-5)}, {a1, 0}}};
    negative.console_values = {{v0, 1}, {v1, word(-5)}, {t0, word(-1)}, {t1, word(-5)}};
    cases.push_back(positive);
    cases.push_back(negative);

    cases.push_back({"doubleword_products", {{a0, dword(0x123456789ABCDEF)}, {a1, dword(-0xFEDCBA987)}}});
    cases.push_back({"doubleword_products", {{a0, dword(-1)}, {a1, dword(-1)}}});
    cases.push_back({"doubleword_products", {{a0, dword(INT64_MIN)}, {a1, dword(-1)}}});
    Case wide_zero{"doubleword_products", {{a0, dword(0x123456789)}, {a1, 0}}};
    wide_zero.console_values = {{t2, dword(-1)}, {t3, dword(0x123456789)}, {t4, dword(-1)}, {t5, dword(0x123456789)}};
    Case wide_negative_zero{"doubleword_products", {{a0, dword(-9)}, {a1, 0}}};
    wide_negative_zero.console_values = {{t2, 1}, {t3, dword(-9)}, {t4, dword(-1)}, {t5, dword(-9)}};
    cases.push_back(wide_zero);
    cases.push_back(wide_negative_zero);
    run_cases(cases, FloatMode::Fr1);
}

TEST(TranslatedAgainstReferenceCpu, DoublewordsThroughTheByteOrder) {
    std::vector<Case> cases;
    for (const uint8_t seed : {0x01, 0xF3}) {
        Case c{"doubleword_memory",
               {{a1, dword(0x0123456789ABCDEF)},
                {a2, dword(0x8877665544332211)},
                {a3, dword(-0x55AA55AA55AA55A)},
                {t2, dword(0x1122334455667788)},
                {t3, dword(-2)}}};
        c.pointers = {{a0, 0}};
        c.memory = pattern(80, seed);
        cases.push_back(c);
    }
    for (const auto& [x, y, shift] :
         {std::tuple{dword(0x123456789ABCDEF0), dword(-0x1122334455667788), 3},
          std::tuple{dword(INT64_MIN), dword(1), 63}, std::tuple{dword(7), dword(-7), 70}}) {
        cases.push_back({"doubleword_arith", {{a0, x}, {a1, y}, {a2, dword(shift)}}});
    }
    run_cases(cases, FloatMode::Fr1);
}

// A 32-bit result is sign-extended wherever the value goes: into another
// register, home to the register file, into a doubleword operation, a
// comparison or memory.
TEST(TranslatedAgainstReferenceCpu, WordResultsAreWholeWhereverTheyGo) {
    for (const auto& [first, second] : {std::pair{0x7FFFFFF0, 0x20}, std::pair{-5, 3}}) {
        Case c{"word_results", {{a0, word(first)}, {a1, word(second)}}};
        c.pointers = {{a2, 0}};
        c.memory = pattern(16, 0x5A);
        run_cases({c, Case{"word_products", {{a0, word(first)}, {a1, word(second)}}}}, FloatMode::Fr1);
    }
}

// Float register inputs for either mode: a double takes an even register
// (and, in FR=0, the odd one above it for its upper word).
struct FloatInputs {
    FloatMode mode;
    std::vector<std::pair<int, uint64_t>> registers;

    FloatInputs& single(int reg, float value) {
        registers.emplace_back(reg, std::bit_cast<uint32_t>(value));
        return *this;
    }
    FloatInputs& double_(int reg, double value) {
        const uint64_t bits = std::bit_cast<uint64_t>(value);
        if (mode == FloatMode::Fr1) {
            registers.emplace_back(reg, bits);
        } else {
            registers.emplace_back(reg, static_cast<uint32_t>(bits));
            registers.emplace_back(reg + 1, bits >> 32);
        }
        return *this;
    }
};

class FloatAgainstReferenceCpu : public testing::TestWithParam<FloatMode> {};

TEST_P(FloatAgainstReferenceCpu, ArithmeticConversionsAndCompares) {
    const FloatMode mode = GetParam();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<Case> cases;
    for (const auto& [x, y, p, q] : {std::tuple{1.5f, 0.1f, 2.75, 0.3}, std::tuple{-1e10f, 3.0f, 1e-300, 7.0}}) {
        Case c{"float_arith", {{a0, word(-7)}, {a1, 123456789}}};
        c.fprs = FloatInputs{mode, {}}.single(12, x).single(14, y).double_(16, p).double_(18, q).registers;
        cases.push_back(c);
    }
    for (const auto& [x, y, p, q] :
         {std::tuple{1.0f, 2.0f, 3.0, 3.0}, std::tuple{2.0f, 1.0f, 3.0, 4.0},
          std::tuple{nan, 1.0f, static_cast<double>(nan), 1.0}, std::tuple{1.0f, 1.0f, -0.0, 0.0}}) {
        Case c{"float_compares", {}};
        c.fprs = FloatInputs{mode, {}}.single(12, x).single(14, y).double_(16, p).double_(18, q).registers;
        cases.push_back(c);
    }
    run_cases(cases, mode);
}

// The CPU's rule for a compare: bit 0 of the 4-bit condition code accepts
// unordered inputs (a NaN on either side), bit 1 equal ones and bit 2 less
// ones; codes 8-15 are the signalling forms, with the same flags. Bit k of
// the result is the flag of condition k.
uint32_t condition_flags(double x, double y) {
    const bool unordered = std::isnan(x) || std::isnan(y);
    uint32_t flags = 0;
    for (uint32_t code = 0; code < 16; code++) {
        const bool holds = ((code & 1) != 0 && unordered) || ((code & 2) != 0 && !unordered && x == y) ||
                           ((code & 4) != 0 && !unordered && x < y);
        flags |= holds ? 1u << code : 0u;
    }
    return flags;
}

TEST_P(FloatAgainstReferenceCpu, EveryCompareConditionWithNaNSignedZerosAndInfinities) {
    const FloatMode mode = GetParam();
    const double inf = std::numeric_limits<double>::infinity();
    const double values[] = {std::numeric_limits<double>::quiet_NaN(), 0.0, -0.0, inf, -inf, 1.0};
    std::vector<Case> cases;
    std::vector<uint32_t> expected;
    for (const double x : values) {
        for (const double y : values) {
            Case c{"compare_conditions", {}};
            c.fprs = FloatInputs{mode, {}}
                         .single(12, static_cast<float>(x))
                         .single(14, static_cast<float>(y))
                         .double_(16, x)
                         .double_(18, y)
                         .registers;
            c.only = {v0, v1};
            cases.push_back(c);
            expected.push_back(condition_flags(x, y));
        }
    }
    run_cases(cases, mode);
    d64_test::TranslatedModule module;
    for (std::size_t i = 0; i < cases.size(); i++) {
        const d64_test::MachineState state = module.run(cases[i], mode);
        EXPECT_EQ(state.gpr[v0], expected[i]) << "singles, case " << i;
        EXPECT_EQ(state.gpr[v1], expected[i]) << "doubles, case " << i;
    }
}

TEST_P(FloatAgainstReferenceCpu, RoundingModesFromTheControlRegister) {
    const FloatMode mode = GetParam();
    std::vector<Case> cases;
    for (uint32_t rounding = 0; rounding < 4; rounding++) {
        for (const auto& [x, y] : {std::pair{2.5f, -1.5}, std::pair{-2.5f, 2.5}, std::pair{3.7f, -0.5}}) {
            Case c{"rounding_modes", {{a0, rounding}}};
            c.fprs = FloatInputs{mode, {}}.single(12, x).double_(14, y).double_(16, 0.1).single(18, 1e-8f).registers;
            cases.push_back(c);
        }
    }
    run_cases(cases, mode);
}

// The odd registers' raw words follow the float mode, which the module's
// own status-register write switched before each case.
TEST_P(FloatAgainstReferenceCpu, RawWordsFollowTheFloatMode) {
    const FloatMode mode = GetParam();
    Case c{"float_words", {{a0, 0x3FF00000}, {a1, 0x40000000}}};
    c.pointers = {{a2, 0}};
    c.memory = pattern(64, 0x30);
    c.fprs = {{0, 0x1111111122222222}, {1, 0x3333333344444444}, {4, 0x5555555566666666},
              {5, 0x7777777788888888}, {6, 0x99999999AAAAAAAA}, {10, 0xBBBBBBBBCCCCCCCC}};
    if (mode == FloatMode::Fr0) {
        for (auto& entry : c.fprs) {
            entry.second &= 0xFFFFFFFF;
        }
    }
    run_cases({c}, mode);
}

// Functions of the module share registers across their calls: a callee
// finds what its caller left and its caller what it changed, down a
// recursion and across a leaf that calls nothing, floats included.
TEST_P(FloatAgainstReferenceCpu, CallsWithinTheModuleSeeEveryRegister) {
    const FloatMode mode = GetParam();
    std::vector<Case> cases;
    for (const int levels : {0, 1, 12}) {
        cases.push_back({"recursive_sum", {{a0, word(levels)}, {t1, 100}}});
    }
    for (const auto& [x, y] : {std::pair{1.25, -3.5}, std::pair{1e100, 7.0}}) {
        Case c{"calls_clobbering", {{a0, word(40)}, {a1, word(-9)}, {a3, word(0x55AA)}}};
        c.fprs = FloatInputs{mode, {}}.double_(12, x).double_(14, y).registers;
        cases.push_back(c);
    }
    for (const auto& [first, second, depth] : {std::tuple{3, 5, 4}, std::tuple{-20, 1, 9}}) {
        cases.push_back({"calls_busy_leaf", {{a0, word(first)}, {a1, word(second)}, {a3, word(depth)}}});
    }
    run_cases(cases, mode);
}

INSTANTIATE_TEST_SUITE_P(FloatModes, FloatAgainstReferenceCpu, testing::Values(FloatMode::Fr0, FloatMode::Fr1),
                         [](const testing::TestParamInfo<FloatMode>& info) {
                             return std::string(info.param == FloatMode::Fr0 ? "FR0" : "FR1");
                         });

// Compiled switches become jump tables; only the result is compared, since
// the register that fetched a table entry holds the entry's address in the
// translated code.
TEST(TranslatedAgainstReferenceCpu, CompiledJumpTables) {
    std::vector<Case> cases;
    for (int x = -1; x <= 7; x++) {
        cases.emplace_back("pick", std::vector<std::pair<int, uint64_t>>{{a0, word(x)}});
    }
    for (const auto& [x, y] :
         {std::pair{0, 10}, std::pair{3, 13}, std::pair{5, 15}, std::pair{6, 12}, std::pair{1, 9}}) {
        cases.emplace_back("twice", std::vector<std::pair<int, uint64_t>>{{a0, word(x)}, {a1, word(y)}});
    }
    for (Case& c : cases) {
        c.only = {v0};
    }
    run_cases(cases, FloatMode::Fr0);
}

} // namespace

namespace {

// Only the rounding mode survives a write of the float control register:
// the flush-to-zero bit and the flags read back as 0 (the reference CPU
// keeps them).
TEST(TranslatedRules, TheFloatControlRegisterKeepsOnlyTheRoundingMode) {
    d64_test::TranslatedModule module;
    for (const auto& [written, read] : {std::pair{0x01000003u, 3u}, std::pair{0x0000007Eu, 2u}, std::pair{1u, 1u}}) {
        const Case c("control_register_round_trip", {{a0, written}});
        const d64_test::MachineState state = module.run(c, FloatMode::Fr1);
        EXPECT_EQ(state.gpr[v0], read) << std::hex << written;
        EXPECT_EQ(state.fcr31, 0u);
    }
}

} // namespace
