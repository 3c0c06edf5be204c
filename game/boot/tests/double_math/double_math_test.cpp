// The double-precision math routines on crafted console RAM: domain errors
// through the error report, the quadrants of the arc tangent, conversions
// that truncate on the bits, and the software square root.
#include "boot_test_console.hpp"
#include "library_data.hpp"

#include <boot/console_libraries.hpp>
#include <boot/console_library_names.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

using boot_test::BootConsole;
using boot_test::library_call;
using dideve::memory::word;

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double pi = std::numbers::pi;

// Comparing bit patterns separates -0.0 from 0.0, which compare equal as doubles and would hide a
// wrong sign.
uint64_t bits(double value) { return std::bit_cast<uint64_t>(value); }

class DoubleMath : public testing::Test {
protected:
    // Runs again before each test, so the routines find their constants in console RAM from the
    // first call on.
    void SetUp() override { boot_test::plant_math_constants(rdram()); }

    uint8_t* rdram() { return console.rdram(); }

    // Passes x in f12 and y in f14 and takes the result from f0; a routine of one argument gets y
    // as 0.0. Each call has a fresh register file, while console RAM, and so the error code,
    // carries over to the next call. The check on r29 catches a routine that does not put its
    // stack pointer back.
    double call(dideve_func_t* function, double x, double y = 0.0) {
        dideve_context ctx = library_call(rdram(), {});
        ctx.f12.d = x;
        ctx.f14.d = y;
        function(rdram(), &ctx);
        EXPECT_EQ(static_cast<uint32_t>(ctx.r29), boot_test::test_stack_top);
        return ctx.f0.d;
    }
    int32_t error_code() { return static_cast<int32_t>(word(rdram(), boot::math_error_code)); }

    BootConsole console;
};

struct DomainCase {
    const char* name;
    dideve_func_t* function;
    double x;
    double y;
};

TEST_F(DoubleMath, DomainErrorsReturnZeroAndSetTheErrorCode) {
    // nextafter gives the first double outside the domain, 1 + 2^-52 for the arc sine, so a bound
    // that is off by one bit shows. The root treats -0.0 as a domain error, whereas SquareRoot
    // expects 0.0 to leave the code at zero.
    const DomainCase cases[] = {
        {"arc_sine_above_one", func_80026050, std::nextafter(1.0, 2.0), 0.0},
        {"arc_sine_below_minus_one", func_80026050, std::nextafter(-1.0, -2.0), 0.0},
        {"arc_cosine_above_one", func_80026128, std::nextafter(1.0, 2.0), 0.0},
        {"arc_cosine_below_minus_one", func_80026128, -1.5, 0.0},
        {"arc_tangent_of_the_origin", func_800264A0, 0.0, 0.0},
        {"root_of_minus_zero", func_80026B50, -0.0, 0.0},
        {"root_of_a_negative", func_80026B50, -4.0, 0.0},
    };
    for (const DomainCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Without this the 33 left by the case before would let a routine pass that reports
        // nothing.
        word(rdram(), boot::math_error_code) = 0;
        // The result has to be positive zero; -0.0 fails here, even for the root of -0.0.
        EXPECT_EQ(bits(call(test.function, test.x, test.y)), bits(0.0));
        EXPECT_EQ(error_code(), 33);
    }
}

TEST_F(DoubleMath, ErrorReportCodesByTypeAndReturnsTheRecordsValue) {
    for (const auto& [type, code] : {std::pair{1u, 33}, std::pair{2u, 33}, std::pair{3u, 34}, std::pair{4u, 34}}) {
        word(rdram(), boot::math_error_code) = 0;
        // 0x3FF00000 and 0 are the high and low words of 1.0. The other two doubles follow on the
        // stack from sp + 16, past the 16 bytes kept for the four argument registers. With 1.0,
        // 2.0 and 5.5 all different, a value fetched from the wrong place shows.
        dideve_context ctx = library_call(rdram(), {type, boot::name_square_root, 0x3FF00000, 0});
        boot_test::write_double(rdram(), boot_test::test_stack_top + 16, 2.0);
        boot_test::write_double(rdram(), boot_test::test_stack_top + 24, 5.5);
        func_800274D0(rdram(), &ctx);
        EXPECT_EQ(error_code(), code);
        EXPECT_EQ(ctx.f0.d, 5.5);
    }
}

TEST_F(DoubleMath, ArcSineAndCosineInsideTheirDomain) {
    // 0.125 is exact in binary, so the steps gather no error and the loop ends on exactly 1.0.
    for (double x = -1.0; x <= 1.0; x += 0.125) {
        EXPECT_NEAR(call(func_80026050, x), std::asin(x), 1e-12) << x;
        EXPECT_NEAR(call(func_80026128, x), std::acos(x), 1e-12) << x;
    }
    // Both end points belong to the domain and must not raise the error code.
    EXPECT_EQ(error_code(), 0);
}

// y stands before x because the routine takes them in that order, y in f12 and x in f14.
struct QuadrantCase {
    const char* name;
    double y;
    double x;
    double angle;
};

// The quadrant constants are planted apart so that each path shows.
TEST_F(DoubleMath, TwoArgumentArcTangentByQuadrant) {
    boot_test::write_double(rdram(), boot::arc_tangent2_half_turn_on_axis, 30.0);
    boot_test::write_double(rdram(), boot::arc_tangent2_quarter_turn, 20.0);
    boot_test::write_double(rdram(), boot::arc_tangent2_minus_quarter_turn, -20.0);
    boot_test::write_double(rdram(), boot::arc_tangent2_half_turn_above, 100.0);
    boot_test::write_double(rdram(), boot::arc_tangent2_half_turn_below, 200.0);
    // On the left the angle of y / x is moved by a planted constant. For (1, -1) the quotient -1
    // gives -pi/4, and 100 is added; for (-1, -1) the quotient 1 gives pi/4, and 200 is
    // subtracted. On the axes the planted constant itself comes back.
    const QuadrantCase cases[] = {
        {"right_half", 1.0, 1.0, pi / 4},
        {"on_the_negative_axis", 0.0, -1.0, 30.0},
        {"above_on_the_left", 1.0, -1.0, -pi / 4 + 100.0},
        {"below_on_the_left", -1.0, -1.0, pi / 4 - 200.0},
        {"straight_up", 3.0, 0.0, 20.0},
        {"straight_down", -3.0, 0.0, -20.0},
    };
    for (const QuadrantCase& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_NEAR(call(func_800264A0, test.y, test.x), test.angle, 1e-12);
    }
}

TEST_F(DoubleMath, ArcTangentSmallArgumentsAndSign) {
    // Tiny arguments come back bit for bit, including the sign of zero, so these checks allow no
    // tolerance.
    EXPECT_EQ(bits(call(func_80026388, -0.0)), bits(-0.0));
    EXPECT_EQ(bits(call(func_80026388, 1e-9)), bits(1e-9));
    EXPECT_EQ(bits(call(func_80026388, -5e-10)), bits(-5e-10));
    for (double x : {0.3, 1.0, 7.5, 1e6})
        EXPECT_NEAR(call(func_80026388, x), std::atan(x), 1e-12) << x;
    // The result's sign bit is flipped, not the angle recomputed.
    EXPECT_EQ(bits(call(func_80026388, -7.5)), bits(call(func_80026388, 7.5)) ^ (uint64_t{1} << 63));
}

TEST_F(DoubleMath, CordicKernelStoresTheAngleOfTheVector) {
    constexpr uint32_t one_high = 0x10000000;
    constexpr uint32_t result = 0x80400000;
    // Each component takes a high and a low word; the fifth argument, on the stack, is the address
    // where the kernel stores its double. Both components are equal, so the angle is pi/4 whatever
    // their scale.
    dideve_context ctx = library_call(rdram(), {one_high, 0, one_high, 0}, {result});
    func_800261D0(rdram(), &ctx);
    EXPECT_NEAR(boot_test::read_double(rdram(), result), pi / 4, 1e-15);
}

struct ToIntegerCase {
    const char* name;
    double value;
    uint64_t integer;
};

TEST_F(DoubleMath, DoubleToIntegerTruncatesOnTheBits) {
    // Truncation goes toward zero, so -3.7 gives -3. From 2^63 upwards, and for both infinities,
    // the result is the single pattern 0x8000000000000000.
    const ToIntegerCase cases[] = {
        {"below_one", 0.999, 0},
        {"negative_fraction", -3.7, static_cast<uint64_t>(-3)},
        {"large_exact", 1e18, 1000000000000000000},
        {"two_to_the_63_wraps", 9223372036854775808.0, 0x8000000000000000},
        {"two_to_the_64", 18446744073709551616.0, 0x8000000000000000},
        {"infinity", infinity, 0x8000000000000000},
        {"minus_infinity", -infinity, 0x8000000000000000},
        {"subnormal", std::numeric_limits<double>::denorm_min(), 0},
    };
    for (const ToIntegerCase& test : cases) {
        SCOPED_TRACE(test.name);
        dideve_context ctx = library_call(rdram(), {});
        ctx.f12.d = test.value;
        func_80027910(rdram(), &ctx);
        // The high word comes back in r2 and the low word in r3: -3 gives 0xFFFFFFFF and
        // 0xFFFFFFFD.
        EXPECT_EQ(static_cast<uint32_t>(ctx.r2), static_cast<uint32_t>(test.integer >> 32));
        EXPECT_EQ(static_cast<uint32_t>(ctx.r3), static_cast<uint32_t>(test.integer));
    }
}

struct ToDoubleCase {
    const char* name;
    int64_t integer;
    double value;
};

TEST_F(DoubleMath, IntegerToDoubleDropsTheBitsBelowTheSignificand) {
    // INT64_MAX tells truncation from rounding: to the nearest it would become 2^63, but with the
    // low bits dropped it is 2^63 - 1024. 2^53 + 1 needs 54 bits and loses its last one.
    const ToDoubleCase cases[] = {
        {"zero", 0, 0.0},
        {"minus_one", -1, -1.0},
        {"two_to_the_53_plus_one", (int64_t{1} << 53) + 1, 9007199254740992.0},
        {"largest_truncates_down", INT64_MAX, 9223372036854774784.0},
        {"most_negative", INT64_MIN, -9223372036854775808.0},
        {"small", 3, 3.0},
    };
    for (const ToDoubleCase& test : cases) {
        SCOPED_TRACE(test.name);
        const auto integer = static_cast<uint64_t>(test.integer);
        dideve_context ctx =
            library_call(rdram(), {static_cast<uint32_t>(integer >> 32), static_cast<uint32_t>(integer)});
        func_80027A30(rdram(), &ctx);
        EXPECT_EQ(bits(ctx.f0.d), bits(test.value));
    }
}

TEST_F(DoubleMath, SquareRoot) {
    // The smallest subnormal gives zero without an error, unlike the negative arguments in the
    // domain test.
    EXPECT_EQ(bits(call(func_80026B50, std::numeric_limits<double>::denorm_min())), bits(0.0));
    EXPECT_EQ(bits(call(func_80026B50, 0.0)), bits(0.0));
    EXPECT_EQ(call(func_80026B50, infinity), infinity);
    for (double x : {1.0, 2.0, 4.0, 0.3, 1e-300, 123456.789, 1e300, 0.5}) {
        const double root = call(func_80026B50, x);
        // The roots run from 1e-150 to 1e150, so the tolerance scales with the root; it leaves
        // room for at least one unit in the last place.
        EXPECT_NEAR(root, std::sqrt(x), std::sqrt(x) * 4e-16) << x;
    }
    EXPECT_EQ(error_code(), 0);
}

struct RoundingCase {
    const char* name;
    dideve_func_t* function;
    double x;
    double result;
};

TEST_F(DoubleMath, TruncationFloorAndCeiling) {
    // Results are compared by bits, so -0.5 must truncate, and round up, to positive zero, where
    // std::trunc and std::ceil give -0.0. In 2^32 + 0.75 the fraction lies in the low word beside
    // bits of the integer part, so only part of that word may be cleared.
    const RoundingCase cases[] = {
        {"truncate_minus_half_to_plus_zero", func_800266D0, -0.5, 0.0},
        {"truncate_two_to_the_60", func_800266D0, 1152921504606846976.0, 1152921504606846976.0},
        {"truncate_minus_two_and_a_half", func_800266D0, -2.5, -2.0},
        {"truncate_with_low_word_bits", func_800266D0, 4294967296.75, 4294967296.0},
        {"floor_minus_half", func_80026830, -0.5, -1.0},
        {"floor_of_an_integer", func_80026830, -2.0, -2.0},
        {"floor_positive", func_80026830, 2.75, 2.0},
        {"ceiling_minus_half_to_plus_zero", func_800267B4, -0.5, 0.0},
        {"ceiling_half", func_800267B4, 0.5, 1.0},
        {"ceiling_of_an_integer", func_800267B4, 3.0, 3.0},
    };
    for (const RoundingCase& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(bits(call(test.function, test.x)), bits(test.result));
    }
    // NaN has many bit patterns, so these cases ask only whether the result is one.
    EXPECT_TRUE(std::isnan(call(func_800267B4, std::numeric_limits<double>::quiet_NaN())));
    EXPECT_TRUE(std::isnan(call(func_800266D0, std::numeric_limits<double>::quiet_NaN())));
}

TEST_F(DoubleMath, RemainderTruncatesTheQuotient) {
    // A zero divisor yields positive zero. Otherwise the sign follows the dividend: -7.5 / 2
    // truncates to -3, which leaves -7.5 + 6 = -1.5.
    EXPECT_EQ(bits(call(func_80026758, 7.5, 0.0)), bits(0.0));
    EXPECT_EQ(call(func_80026758, 7.5, 2.0), 1.5);
    EXPECT_EQ(call(func_80026758, -7.5, 2.0), -1.5);
    EXPECT_EQ(call(func_80026758, 7.5, -2.0), 1.5);
}

} // namespace
