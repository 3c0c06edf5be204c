// The compiler's 64-bit division, remainder and product routines and the
// C library's ldiv and lldiv: their register results, the edges of signed
// division and the break trap on a zero divisor.
#include "boot_test_console.hpp"
#include "library_data.hpp"

#include <boot/console_libraries.hpp>

#include <gtest/gtest.h>

namespace {

using boot_test::BootConsole;
using boot_test::library_call;
using dideve::memory::word;

uint32_t high(uint64_t value) { return static_cast<uint32_t>(value >> 32); }
uint32_t low(uint64_t value) { return static_cast<uint32_t>(value); }
// Both registers are cut to 32 bits first, since they may be sign-extended: a low word of
// 0xFFFFFFFF80000000 would otherwise fill the high half with ones. With a high word of 1 the
// result is 0x180000000.
uint64_t pair(uint64_t high_register, uint64_t low_register) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(high_register)) << 32) | static_cast<uint32_t>(low_register);
}

class Integer64 : public testing::Test {
protected:
    uint8_t* rdram() { return console.rdram(); }

    // Each 64-bit operand is passed as two words, high word first. The whole context is returned
    // for tests that look at registers other than the result pair.
    dideve_context call(dideve_func_t* function, uint64_t a, uint64_t b) {
        dideve_context ctx = library_call(rdram(), {high(a), low(a), high(b), low(b)});
        function(rdram(), &ctx);
        return ctx;
    }
    // For routines that return 64 bits with the high word in r2 and the low word in r3.
    uint64_t result(dideve_func_t* function, uint64_t a, uint64_t b) {
        const dideve_context ctx = call(function, a, b);
        return pair(ctx.r2, ctx.r3);
    }

    BootConsole console;
};

struct DivisionCase {
    const char* name;
    int64_t dividend;
    int64_t divisor;
    int64_t quotient;
    int64_t remainder;
};

TEST_F(Integer64, SignedDivisionTruncatesAndTheRemainderTakesTheDividendsSign) {
    // Quotients round toward zero: -7 / 2 gives -3, which leaves -7 - (-3 * 2) = -1. For INT64_MIN
    // / -1 the true quotient 2^63 does not fit, and the expected result wraps to INT64_MIN with
    // remainder 0, without a trap. In the last case 2^40 / 2^33 is 128, so the 5 left over keeps
    // the dividend's minus sign.
    const DivisionCase cases[] = {
        {"negative_by_positive", -7, 2, -3, -1},
        {"positive_by_negative", 7, -2, -3, 1},
        {"both_negative", -7, -2, 3, -1},
        {"most_negative_by_minus_one", INT64_MIN, -1, INT64_MIN, 0},
        {"most_negative_by_one", INT64_MIN, 1, INT64_MIN, 0},
        {"large_divisor", -(int64_t{1} << 40) - 5, int64_t{1} << 33, -128, -5},
    };
    for (const DivisionCase& test : cases) {
        SCOPED_TRACE(test.name);
        const auto a = static_cast<uint64_t>(test.dividend);
        const auto b = static_cast<uint64_t>(test.divisor);
        // Quotient and remainder come from two separate routines, so each case runs both on the
        // same operands.
        EXPECT_EQ(static_cast<int64_t>(result(__divdi3_dideve, a, b)), test.quotient);
        EXPECT_EQ(static_cast<int64_t>(result(func_800277F0, a, b)), test.remainder);
    }
}

struct UnsignedCase {
    const char* name;
    uint64_t dividend;
    uint64_t divisor;
    uint64_t quotient;
    uint64_t remainder;
};

TEST_F(Integer64, UnsignedDivisionThroughBothKernels) {
    // The divisors 10 and 3 fit in one word while the others have bits in the high word, so both
    // sizes are covered. All ones is 2^64 - 1 = (2^32 + 1) * (2^32 - 1), hence the quotient
    // 0xFFFFFFFF with nothing left over.
    const UnsignedCase cases[] = {
        {"remainder_below_the_divisor", (uint64_t{1} << 40) + 5, uint64_t{1} << 33, 128, 5},
        {"all_ones_by_two_to_the_32_plus_one", ~uint64_t{0}, 0x100000001, 0xFFFFFFFF, 0},
        {"divisor_above_the_dividend", 5, uint64_t{1} << 40, 0, 5},
        {"equal", uint64_t{1} << 40, uint64_t{1} << 40, 1, 0},
        {"word_divisor", 0x123456789ABCDEF7, 10, 0x1D208A5A912E318, 7},
        {"top_bit_set_by_small", 0x8000000000000001, 3, 0x2AAAAAAAAAAAAAAB, 0},
    };
    for (const UnsignedCase& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(result(__udivdi3_dideve, test.dividend, test.divisor), test.quotient);
        EXPECT_EQ(result(__umoddi3_dideve, test.dividend, test.divisor), test.remainder);
    }
}

TEST_F(Integer64, KernelsLeaveTheirRemainderInRegisters) {
    // 7·2^32 + 3 holds 2·2^32 three times and leaves 2^32 + 3. The quotient is in r2 and r3, the
    // remainder in r4 and r5.
    const dideve_context wide = call(func_80027578, (uint64_t{7} << 32) + 3, (uint64_t{2} << 32));
    EXPECT_EQ(pair(wide.r2, wide.r3), 3u);
    EXPECT_EQ(pair(wide.r4, wide.r5), (uint64_t{1} << 32) + 3);
    // 100 = 14 * 7 + 2; with this one-word divisor the remainder is found in r9 instead.
    const dideve_context narrow = call(func_80027674, 100, 7);
    EXPECT_EQ(pair(narrow.r2, narrow.r3), 14u);
    EXPECT_EQ(static_cast<uint32_t>(narrow.r9), 2u);
}

TEST_F(Integer64, ProductOfLowWordFirstOperands) {
    // x = 3·2^32 + 5, y = 2·2^32 + 7, both given low word first.
    dideve_context ctx = library_call(rdram(), {5, 3, 7, 2});
    // The full product is 6·2^64 + 31·2^32 + 35. The first term falls outside 64 bits, in the
    // routine as in the host's x * y, and r8 is left with the sum of the cross products, 21 + 10 =
    // 31.
    func_80027544(rdram(), &ctx);
    const uint64_t x = (uint64_t{3} << 32) + 5;
    const uint64_t y = (uint64_t{2} << 32) + 7;
    EXPECT_EQ(pair(ctx.r2, ctx.r3), x * y);
    EXPECT_EQ(static_cast<uint32_t>(ctx.r8), 3u * 7u + 2u * 5u);
}

TEST_F(Integer64, LongDivisionRecords) {
    constexpr uint32_t record = 0x80400000;
    // The first argument is the address the result is written to, quotient before remainder, and
    // the same address comes back in r2.
    dideve_context ctx = library_call(rdram(), {record, static_cast<uint32_t>(-7), 2});
    ldiv_dideve(rdram(), &ctx);
    EXPECT_EQ(static_cast<uint32_t>(ctx.r2), record);
    EXPECT_EQ(console.ram().read_words(record, 2),
              (std::vector<uint32_t>{static_cast<uint32_t>(-3), static_cast<uint32_t>(-1)}));
    const auto dividend = static_cast<uint64_t>(INT64_MIN);
    const auto divisor = static_cast<uint64_t>(int64_t{-1});
    // The zero after the record address is padding: it puts the 64-bit dividend in the third and
    // fourth argument words, which leaves the divisor for the second list.
    ctx = library_call(rdram(), {record, 0, high(dividend), low(dividend)}, {high(divisor), low(divisor)});
    lldiv_dideve(rdram(), &ctx);
    EXPECT_EQ(static_cast<uint32_t>(ctx.r2), record);
    EXPECT_EQ(console.ram().read_words(record, 4), (std::vector<uint32_t>{0x80000000, 0, 0, 0}));
}

// The break trap ends the process with status 1.
TEST(Integer64Death, ZeroDivisorsAndTheWordOverflowBreak) {
    // In this style the child process runs the test program anew up to the death statement,
    // instead of going on from a fork of the running one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The console is created inside the statement, so it lives in the child process. The second
    // list supplies the zero divisor for lldiv; the other routines get theirs from the first list.
    auto divide = [](dideve_func_t* function, std::initializer_list<uint32_t> arguments) {
        BootConsole console;
        dideve_context ctx = library_call(console.rdram(), arguments, {0, 0});
        function(console.rdram(), &ctx);
    };
    EXPECT_EXIT(divide(__divdi3_dideve, {0, 5, 0, 0}), testing::ExitedWithCode(1), "");
    // The dividend here is 2^32 + 5, so the zero divisor is also met with a non-zero high word.
    EXPECT_EXIT(divide(__udivdi3_dideve, {1, 5, 0, 0}), testing::ExitedWithCode(1), "");
    EXPECT_EXIT(divide(__umoddi3_dideve, {0, 5, 0, 0}), testing::ExitedWithCode(1), "");
    EXPECT_EXIT(divide(func_800277F0, {0, 5, 0, 0}), testing::ExitedWithCode(1), "");
    EXPECT_EXIT(divide(lldiv_dideve, {0x80400000, 0, 0, 5}), testing::ExitedWithCode(1), "");
    EXPECT_EXIT(divide(ldiv_dideve, {0x80400000, 5, 0}), testing::ExitedWithCode(1), "");
    // -2^31 / -1 would be 2^31, which does not fit in a word. ldiv traps on it, whereas the 64-bit
    // division above wraps for INT64_MIN / -1.
    EXPECT_EXIT(divide(ldiv_dideve, {0x80400000, 0x80000000, 0xFFFFFFFF}), testing::ExitedWithCode(1), "");
}

} // namespace
