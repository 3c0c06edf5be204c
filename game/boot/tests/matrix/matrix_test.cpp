// Matrices and trigonometry on crafted console RAM: the fixed-point form and
// its truncation, products in the stated order, the twins' own constants,
// the perspective normaliser and the sine's and cosine's special paths.
#include "boot_test_console.hpp"
#include "library_data.hpp"

#include <boot/console_libraries.hpp>
#include <boot/console_library_names.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

using boot_test::BootConsole;
using boot_test::float_bits;
using boot_test::library_call;
using dideve::memory::half;
using dideve::memory::word;

// Calls the console's matrix and trigonometry functions on values placed in console RAM and
// compares the words or floats they leave. The fixture plants the constants first; write_matrix
// puts operands in, call passes addresses and float bits as argument words, and read_matrix or
// element takes the result out. call_float serves the functions that take and return one float in
// registers. Several tests overwrite a planted constant with a telling value, so that the result
// shows which constant or path was used.
constexpr uint32_t matrix_a = 0x80400000;
constexpr uint32_t matrix_b = 0x80400040;
constexpr uint32_t matrix_r = 0x80400080;
// A fixed-point matrix takes 64 bytes like a float one: eight words of integer halves, then eight
// of fraction halves from byte 32 on. Both kinds can therefore stand 0x40 apart without overlap.
constexpr uint32_t fixed = 0x80400100;
constexpr uint32_t fixed_b = 0x80400140;
constexpr uint32_t outputs = 0x80400200;

class Matrices : public testing::Test {
protected:
    // The functions read their constants from this RAM, so planting must come before the first
    // call.
    void SetUp() override { boot_test::plant_trigonometry_constants(rdram()); }

    uint8_t* rdram() { return console.rdram(); }

    // Row-major order: element (r, c) lies at 16r + 4c. The vector must hold 16 values, as the
    // index is not checked.
    void write_matrix(uint32_t address, const std::vector<float>& values) {
        for (uint32_t i = 0; i < 16; ++i)
            boot_test::write_float(rdram(), address + 4 * i, values[i]);
    }
    std::vector<float> read_matrix(uint32_t address) {
        std::vector<float> values(16);
        for (uint32_t i = 0; i < 16; ++i)
            values[i] = boot_test::read_float(rdram(), address + 4 * i);
        return values;
    }
    // Element (3, 2), for example, is read at matrix + 56.
    float element(uint32_t matrix, uint32_t row, uint32_t column) {
        return boot_test::read_float(rdram(), matrix + 16 * row + 4 * column);
    }

    // Arguments are raw words, so a float argument must go through float_bits; the fifth and later
    // ones are stack words. The check on r29 catches a function that returns without restoring the
    // stack pointer it was given.
    void call(dideve_func_t* function, std::initializer_list<uint32_t> arguments,
              std::initializer_list<uint32_t> stack_words = {}) {
        dideve_context ctx = library_call(rdram(), arguments, stack_words);
        function(rdram(), &ctx);
        EXPECT_EQ(static_cast<uint32_t>(ctx.r29), boot_test::test_stack_top);
    }
    // Unlike call, this passes x in f12 and takes the answer from f0, and it does not check the
    // stack pointer.
    float call_float(dideve_func_t* function, float x) {
        dideve_context ctx = library_call(rdram(), {});
        ctx.f12.fl = x;
        function(rdram(), &ctx);
        return ctx.f0.fl;
    }

    BootConsole console;
};

const std::vector<float> identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

TEST_F(Matrices, IdentityConvertsToItsFixedWordsAndBackExactly) {
    call(guMtxIdent, {fixed});
    // Each word packs two neighbouring elements. Word 0 is row 0's (1, 0), giving 0x00010000,
    // while word 2 is row 1's (0, 1), giving 0x00000001. The last eight words are fractions, zero
    // for whole numbers.
    EXPECT_EQ(console.ram().read_words(fixed, 16), (std::vector<uint32_t>{0x00010000, 0, 0x00000001, 0, 0, 0x00010000,
                                                                          0, 0x00000001, 0, 0, 0, 0, 0, 0, 0, 0}));
    call(guMtxL2F, {matrix_a, fixed});
    EXPECT_EQ(read_matrix(matrix_a), identity);
}

// One conversion case: two neighbouring elements, which share one integer word and one fraction
// word.
struct FixedCase {
    const char* name;
    float even;            // element (0, 0)
    float odd;             // element (0, 1)
    uint32_t integer_word; // word 0
    uint32_t fraction_word;
};

// e = 65536·element truncated toward zero; the integer word holds the high
// halves, the fraction word the low halves, the even column first. An
// element the word cannot hold converts to 0x7FFFFFFF, the console FPU's
// result of an invalid conversion.
TEST_F(Matrices, FloatToFixedTruncatesEachElementTowardZero) {
    // First case: 1.5 · 65536 is 0x00018000 and −2.25 · 65536 is 0xFFFDC000; the high halves pack
    // to 0x0001FFFD, the low ones to 0x8000C000. In the second, ±0.655 becomes 0, where rounding
    // down would turn the negative one into −1. Just below two gives ±0x1FFFF, and −0x1FFFF is
    // 0xFFFE0001. 40000 · 65536 is past 2^31, hence the 0x7FFFFFFF split over both words.
    const FixedCase cases[] = {
        {"halves_and_quarters", 1.5f, -2.25f, 0x0001FFFD, 0x8000C000},
        {"below_one_unit_rounds_to_zero_not_down", -0.00001f, 0.00001f, 0, 0},
        {"just_below_two", 1.99999988f, -1.99999988f, 0x0001FFFE, 0xFFFF0001},
        {"too_large_for_the_word", 40000.0f, 0.0f, 0x7FFF0000, 0xFFFF0000},
    };
    for (const FixedCase& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<float> values = identity;
        values[0] = test.even;
        values[1] = test.odd;
        write_matrix(matrix_a, values);
        call(guMtxF2L, {matrix_a, fixed});
        EXPECT_EQ(word(rdram(), fixed), test.integer_word);
        // Word 8 holds the fractions of the pair whose integer halves are in word 0.
        EXPECT_EQ(word(rdram(), fixed + 32), test.fraction_word);
    }
}

TEST_F(Matrices, FixedToFloatOfANegativeHalf) {
    console.ram().write_words(fixed, std::vector<uint32_t>(16, 0));
    // −0.5 · 65536 is −32768, or 0xFFFF8000. Its halves go to two words, 0xFFFF here and 0x8000 32
    // bytes on, so the value reads as −1 + 0.5.
    word(rdram(), fixed) = 0xFFFF0000;
    word(rdram(), fixed + 32) = 0x80000000;
    call(guMtxL2F, {matrix_a, fixed});
    EXPECT_EQ(element(matrix_a, 0, 0), -0.5f);
    EXPECT_EQ(element(matrix_a, 0, 1), 0.0f);
}

TEST_F(Matrices, ProductIsTrueWhenTheResultIsAnOperand) {
    const std::vector<float> a = {1, 2, 0, 0, 0, 1, 0, 0, 0, 0, 2, 0, 3, 4, 5, 1};
    const std::vector<float> b = {2, 0, 0, 0, 0, 3, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1};
    // a·b worked out by hand.
    const std::vector<float> product = {2, 6, 0, 0, 0, 3, 0, 0, 2, 0, 2, 0, 11, 12, 5, 1};
    write_matrix(matrix_a, a);
    write_matrix(matrix_b, b);
    // The result goes over the first operand. A product stored element by element without a copy
    // would feed finished elements into later sums, and row 3, for example, would no longer give
    // 11 = 3·2 + 5·1.
    call(guMtxCatF, {matrix_a, matrix_b, matrix_a});
    EXPECT_EQ(read_matrix(matrix_a), product);
    // The first call left the product in matrix_a, so the operand has to be written again before
    // the second operand becomes the target.
    write_matrix(matrix_a, a);
    call(guMtxCatF, {matrix_a, matrix_b, matrix_b});
    EXPECT_EQ(read_matrix(matrix_b), product);
}

// Sums run k = 0 to 3 in single precision: 1e8 + 1 is 1e8 before −1e8
// arrives, so the element is 0, not the exact 1.
TEST_F(Matrices, ProductAndTransformRoundInTheStatedOrder) {
    std::vector<float> a(16, 0.0f);
    a[0] = 1e8f;
    a[1] = 1.0f;
    a[2] = -1e8f;
    std::vector<float> b(16, 0.0f);
    // Ones in column 0 of rows 0 to 2 make element (0, 0) the plain sum a[0] + a[1] + a[2]. Floats
    // near 1e8 are 8 apart, which is why the 1 is lost.
    b[0] = b[4] = b[8] = 1.0f;
    write_matrix(matrix_a, a);
    write_matrix(matrix_b, b);
    call(guMtxCatF, {matrix_a, matrix_b, matrix_r});
    EXPECT_EQ(element(matrix_r, 0, 0), 0.0f);

    // x' = ((x·m00 + y·m10) + z·m20) + m30.
    write_matrix(matrix_a, identity);
    // The point is (1e8, 1, −1e8). With the identity, y and z are multiplied by zero in x', so x
    // comes back unchanged.
    call(guMtxXFMF, {matrix_a, float_bits(1e8f), float_bits(1.0f), float_bits(-1e8f)},
         {outputs, outputs + 4, outputs + 8});
    EXPECT_EQ(boot_test::read_float(rdram(), outputs), 1e8f);
    std::vector<float> folding = identity;
    folding[4] = 1.0f; // y adds to x'
    folding[8] = 1.0f; // and z
    write_matrix(matrix_a, folding);
    // Now x' is ((1e8 + 1) − 1e8) + 0. Adding z before y would give 1 instead of 0.
    call(guMtxXFMF, {matrix_a, float_bits(1e8f), float_bits(1.0f), float_bits(-1e8f)},
         {outputs, outputs + 4, outputs + 8});
    EXPECT_EQ(boot_test::read_float(rdram(), outputs), 0.0f);
}

TEST_F(Matrices, FixedPointProductAndTransformGoThroughFloats) {
    call(guTranslate, {fixed, float_bits(1.5f), float_bits(-2.25f), float_bits(100.0f)});
    // Row 3: (1.5, −2.25) and (100, 1) in fixed point.
    EXPECT_EQ(word(rdram(), fixed + 24), 0x0001FFFDu);
    // Integer halves 0x0064 and 0x0001 are z = 100 and the corner element 1; both are whole, so
    // their fraction word is zero.
    EXPECT_EQ(word(rdram(), fixed + 28), 0x00640001u);
    EXPECT_EQ(word(rdram(), fixed + 56), 0x8000C000u);
    EXPECT_EQ(word(rdram(), fixed + 60), 0u);
    call(guScale, {fixed_b, float_bits(2.0f), float_bits(2.0f), float_bits(2.0f)});
    // The result address is also the second operand, the same overlap as in the float product
    // test.
    call(guMtxCatL, {fixed, fixed_b, fixed_b});
    call(guMtxL2F, {matrix_r, fixed_b});
    // Translation times a scale of 2 doubles row 3 as well: (1.5, −2.25, 100) becomes (3, −4.5,
    // 200).
    EXPECT_EQ(element(matrix_r, 3, 0), 3.0f);
    EXPECT_EQ(element(matrix_r, 3, 1), -4.5f);
    EXPECT_EQ(element(matrix_r, 3, 2), 200.0f);
    EXPECT_EQ(element(matrix_r, 0, 0), 2.0f);
    // The matrix at fixed is still the plain translation, since the product went to fixed_b. The
    // point (1, 1, 1) moves to (2.5, −1.25, 101).
    call(guMtxXFML, {fixed, float_bits(1.0f), float_bits(1.0f), float_bits(1.0f)}, {outputs, outputs + 4, outputs + 8});
    EXPECT_EQ(console.ram().read_words(outputs, 3),
              (std::vector<uint32_t>{float_bits(2.5f), float_bits(-1.25f), float_bits(101.0f)}));
}

TEST_F(Matrices, ScaleAndTranslateStartFromTheIdentity) {
    // Filling with 7 first makes an element that the function fails to write show up in the
    // comparison.
    write_matrix(matrix_a, std::vector<float>(16, 7.0f));
    call(guScaleF, {matrix_a, float_bits(2.0f), float_bits(3.0f), float_bits(4.0f)});
    EXPECT_EQ(read_matrix(matrix_a), (std::vector<float>{2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1}));
    // The scale matrix is still in place, so the diagonal must be set back to 1 and not just row 3
    // filled in.
    call(guTranslateF, {matrix_a, float_bits(5.0f), float_bits(6.0f), float_bits(7.0f)});
    EXPECT_EQ(read_matrix(matrix_a), (std::vector<float>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1}));
    call(guMtxIdentF, {matrix_a});
    EXPECT_EQ(read_matrix(matrix_a), identity);
}

TEST_F(Matrices, NormaliseWritesBackInPlace) {
    boot_test::write_float(rdram(), outputs, 3.0f);
    boot_test::write_float(rdram(), outputs + 4, 4.0f);
    boot_test::write_float(rdram(), outputs + 8, 0.0f);
    // The three addresses are both input and output.
    call(guNormalize, {outputs, outputs + 4, outputs + 8});
    // l = 5, i = 1/5 in single precision, then i·x.
    const float inverse = 1.0f / 5.0f;
    // The expected value repeats the rounding steps, reciprocal first and product second, because
    // the comparison is exact.
    EXPECT_EQ(boot_test::read_float(rdram(), outputs), inverse * 3.0f);
    EXPECT_EQ(boot_test::read_float(rdram(), outputs + 4), inverse * 4.0f);
    EXPECT_EQ(boot_test::read_float(rdram(), outputs + 8), 0.0f);
    EXPECT_EQ(call_float(_nsqrtf, 2.0f), std::sqrt(2.0f));
}

TEST_F(Matrices, RandomFollowsItsRecurrence) {
    word(rdram(), boot::gu_random_state) = 0;
    dideve_context ctx = library_call(rdram(), {});
    // The same context serves all three calls; what links them is the state word in RAM.
    guRandom(rdram(), &ctx);
    EXPECT_EQ(static_cast<uint32_t>(ctx.r2), 1u);
    // x = 1: (6·7) >> 2.
    guRandom(rdram(), &ctx);
    EXPECT_EQ(static_cast<uint32_t>(ctx.r2), 10u);
    // The returned value is also the next state.
    EXPECT_EQ(word(rdram(), boot::gu_random_state), 10u);
    // The product wraps at 2^32: x = 0x40000000 gives (2·3) >> 2.
    word(rdram(), boot::gu_random_state) = 0x40000000;
    // Four times 0x40000000 is 2^32 and wraps to 0, so this state gives the same value as state 0.
    guRandom(rdram(), &ctx);
    EXPECT_EQ(static_cast<uint32_t>(ctx.r2), 1u);
}

TEST_F(Matrices, SineSpecialPaths) {
    // No sine can be 7, so getting it back proves the result was read from this constant. The
    // payload 0x123 in the next word marks the planted NaN in the same way.
    boot_test::write_float(rdram(), boot::sine_constants.out_of_range, 7.0f);
    word(rdram(), boot::trigonometry_not_a_number) = 0x7FC00123;
    // Compared as bits, since −0.0f == 0.0f would hide a lost sign.
    EXPECT_EQ(float_bits(call_float(__sinf_dideve, -0.0f)), 0x80000000u);
    // Magnitudes below 2^-12 come back unchanged to the last bit, with either sign. The last value
    // lies just under that bound.
    for (float tiny : {std::ldexp(1.0f, -13), -std::ldexp(1.0f, -13), 1e-30f, std::ldexp(1.0f, -12) * 0.99999f})
        EXPECT_EQ(float_bits(call_float(__sinf_dideve, tiny)), float_bits(tiny));
    EXPECT_EQ(call_float(__sinf_dideve, std::numeric_limits<float>::infinity()), 7.0f);
    EXPECT_EQ(call_float(__sinf_dideve, -std::numeric_limits<float>::infinity()), 7.0f);
    // 2^28 is finite, yet it takes the same path as the infinities.
    EXPECT_EQ(call_float(__sinf_dideve, std::ldexp(1.0f, 28)), 7.0f);
    EXPECT_EQ(float_bits(call_float(__sinf_dideve, std::numeric_limits<float>::quiet_NaN())), 0x7FC00123u);
}

// With a zero polynomial both reduce to float(d) with the sign of n's
// parity, which shows the reduction itself.
TEST_F(Matrices, ReductionByMultiplesOfPi) {
    // Four doubles, 8 bytes apart, are the polynomial of each function. Zeroing them drops the
    // correction term and leaves the reduced argument d itself.
    for (const boot::ReducedArgumentConstants& constants : {boot::sine_constants, boot::cosine_constants}) {
        for (uint32_t i = 0; i < 4; ++i)
            boot_test::write_double(rdram(), constants.coefficients + 8 * i, 0.0);
    }
    using boot_test::pi_high;
    using boot_test::pi_low;
    // 1/π + 1/2 is about 0.82 and truncates to n = 0, so nothing is subtracted and the sign stays.
    EXPECT_EQ(call_float(__sinf_dideve, 1.0f), 1.0f);
    // 3/π + 1/2 truncates to n = 1 (odd).
    EXPECT_EQ(call_float(__sinf_dideve, 3.0f), -static_cast<float>((3.0 - pi_high) - pi_low));
    // −3/π − 1/2 truncates to −1 (odd).
    EXPECT_EQ(call_float(__sinf_dideve, -3.0f), -static_cast<float>((-3.0 + pi_high) + pi_low));
    // Cosine of 2: t = 2/π + 1/2, n = trunc(t + 1/2) = 1 (odd), e = 1/2.
    EXPECT_EQ(call_float(__cosf_dideve, 2.0f), -static_cast<float>((2.0 - 0.5 * pi_high) - 0.5 * pi_low));
}

TEST_F(Matrices, SineAndCosineFollowTheirFunctionsInEveryQuadrant) {
    // The sweep reaches past six multiples of π on both sides. Its step of 0.37 is well under a
    // quarter turn, so no quadrant is skipped.
    for (float x = -20.0f; x <= 20.0f; x += 0.37f) {
        // The tolerance is absolute because relative error has no useful meaning near the zero
        // crossings.
        EXPECT_NEAR(call_float(__sinf_dideve, x), std::sin(static_cast<double>(x)), 1e-5) << x;
        EXPECT_NEAR(call_float(__cosf_dideve, x), std::cos(static_cast<double>(x)), 1e-5) << x;
    }
}

TEST_F(Matrices, CosineIsEvenAndHasItsSpecialValues) {
    // About forty magnitudes from 0.001 up to 1e6, compared bit for bit, so the sign of x must not
    // affect even the rounding.
    for (float x = 0.001f; x < 1e6f; x *= 1.7f)
        EXPECT_EQ(float_bits(call_float(__cosf_dideve, -x)), float_bits(call_float(__cosf_dideve, x))) << x;
    // As with the sine, 3 lies outside the function's range and so identifies the constant.
    boot_test::write_float(rdram(), boot::cosine_constants.out_of_range, 3.0f);
    EXPECT_EQ(call_float(__cosf_dideve, std::numeric_limits<float>::infinity()), 3.0f);
    EXPECT_EQ(call_float(__cosf_dideve, -std::numeric_limits<float>::infinity()), 3.0f);
    EXPECT_EQ(float_bits(call_float(__cosf_dideve, std::numeric_limits<float>::quiet_NaN())), 0x7FC00000u);
}

TEST_F(Matrices, PerspectiveElementsAndScale) {
    const float scale = 2.0f;
    // The second argument is the address for the normaliser; 0 is passed because this test looks
    // at the matrix alone. The other values are a 90° field of view, aspect 2, near 1, far 3 and
    // scale 2.
    call(guPerspectiveF, {matrix_a, 0, float_bits(90.0f), float_bits(2.0f)},
         {float_bits(1.0f), float_bits(3.0f), float_bits(scale)});
    // (near + far) / (near − far) = −2, ((near + near)·far) / (near − far) = −3.
    EXPECT_EQ(element(matrix_a, 2, 2), -2.0f * scale);
    EXPECT_EQ(element(matrix_a, 3, 2), -3.0f * scale);
    EXPECT_EQ(element(matrix_a, 2, 3), -1.0f * scale);
    EXPECT_EQ(element(matrix_a, 3, 3), 0.0f);
    // The aspect ratio divides element (0, 0) alone. Halving is exact in binary, so the two can be
    // compared exactly.
    EXPECT_EQ(element(matrix_a, 0, 0) * 2.0f, element(matrix_a, 1, 1));
    // The cotangent of half of 90° is 1, times the scale 2. It is compared with a tolerance as it
    // comes from the approximated sine and cosine.
    EXPECT_NEAR(element(matrix_a, 1, 1), 2.0f, 1e-4);
    // The fixed twin is its float matrix through guMtxF2L.
    call(guMtxF2L, {matrix_a, fixed_b});
    call(guPerspective, {fixed, 0, float_bits(90.0f), float_bits(2.0f)},
         {float_bits(1.0f), float_bits(3.0f), float_bits(scale)});
    EXPECT_EQ(console.ram().read_words(fixed, 16), console.ram().read_words(fixed_b, 16));
}

// One case of the perspective normaliser. The numerator is planted as a constant, so quotients can
// be reached that the usual value would not give.
struct NormaliserCase {
    const char* name;
    float near;
    float far;
    double numerator;
    uint16_t normaliser;
};

// q = N / (near + far), the low 16 bits of its unsigned truncation.
TEST_F(Matrices, PerspectiveNormaliser) {
    // A near + far of 2 or less stores 0xFFFF: at exactly 2 the quotient would be 65536, whose low
    // 16 bits are zero. 131072 / 4 is 0x8000, and 131072 / 3 = 43690.67 drops its fraction. 524288
    // / 8 is 0x10000, whose zero low half is stored as 1. 8589934592 / 3 is 0xAAAAAAAA, too large
    // for a signed word, and keeps 0xAAAA.
    const NormaliserCase cases[] = {
        {"sum_at_the_bound", 0.5f, 1.5f, 131072.0, 0xFFFF},
        {"sum_below_the_bound", 0.25f, 0.5f, 131072.0, 0xFFFF},
        {"plain_quotient", 1.0f, 3.0f, 131072.0, 0x8000},
        {"fraction_truncated", 1.0f, 2.0f, 131072.0, 43690},
        {"low_bits_zero_store_one", 1.0f, 7.0f, 524288.0, 1},
        {"quotient_past_bit_31", 1.0f, 2.0f, 8589934592.0, 0xAAAA},
    };
    constexpr uint32_t normaliser = 0x80400300;
    for (const NormaliserCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Each twin reads its own numerator, so both must be planted for the case to hold in both
        // calls.
        for (const boot::PerspectiveConstants& constants :
             {boot::perspective_float_constants, boot::perspective_fixed_constants})
            boot_test::write_double(rdram(), constants.normaliser_numerator, test.numerator);
        // 0x1234 is no case's expected value, so a call that stores nothing fails.
        half(rdram(), normaliser) = 0x1234;
        call(guPerspectiveF, {matrix_a, normaliser, float_bits(60.0f), float_bits(1.0f)},
             {float_bits(test.near), float_bits(test.far), float_bits(1.0f)});
        EXPECT_EQ(half(rdram(), normaliser), test.normaliser);
        // The mark is set again because the float twin has just left the right answer here.
        half(rdram(), normaliser) = 0x1234;
        call(guPerspective, {fixed, normaliser, float_bits(60.0f), float_bits(1.0f)},
             {float_bits(test.near), float_bits(test.far), float_bits(1.0f)});
        EXPECT_EQ(half(rdram(), normaliser), test.normaliser);
    }
}

TEST_F(Matrices, LookAtBuildsAnOrthonormalViewWithEachTwinsConstants) {
    // These six words are arguments five to ten, the target point and then the up vector; the eye
    // (0, 0, 10) goes in registers.
    const std::initializer_list<uint32_t> target_and_up = {float_bits(0.0f), float_bits(0.0f), float_bits(0.0f),
                                                           float_bits(0.0f), float_bits(1.0f), float_bits(0.0f)};
    call(guLookAtF, {matrix_a, float_bits(0.0f), float_bits(0.0f), float_bits(10.0f)}, target_and_up);
    // L = (0, 0, −10)·float(−1/10) = (0, 0, 1); R = u × L = (1, 0, 0); U = L × R.
    EXPECT_EQ(read_matrix(matrix_a), (std::vector<float>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -10, 1}));
    // Changing k1 for the fixed twin from −1 to −2 doubles its look vector to (0, 0, 2). Element
    // (3, 2) follows as −(10 · 2) = −20, while the side vector is normalised on its own and stays
    // at length 1.
    boot_test::write_double(rdram(), boot::look_at_fixed_constants.k1, -2.0);
    call(guLookAt, {fixed, float_bits(0.0f), float_bits(0.0f), float_bits(10.0f)}, target_and_up);
    call(guMtxL2F, {matrix_r, fixed});
    EXPECT_EQ(element(matrix_r, 2, 2), 2.0f);
    EXPECT_EQ(element(matrix_r, 3, 2), -20.0f);
    EXPECT_EQ(element(matrix_r, 0, 0), 1.0f);
}

TEST_F(Matrices, RotationNormalisesTheAxisInTheArgumentWords) {
    constexpr uint32_t sp = boot_test::test_stack_top;
    // A turn of 90° about (0, 0, 2): the axis's x and y are in registers and its z is the first
    // stack word.
    call(guRotateF, {matrix_a, float_bits(90.0f), float_bits(0.0f), float_bits(0.0f)}, {float_bits(2.0f)});
    // The argument slots of a2 and a3 are sp + 8 and sp + 12, next to the stack word at sp + 16.
    // The normalised axis is left there, its z of 2 now 1.
    EXPECT_EQ(console.ram().read_words(sp + 8, 3),
              (std::vector<uint32_t>{float_bits(0.0f), float_bits(0.0f), float_bits(1.0f)}));
    EXPECT_EQ(element(matrix_a, 2, 2), 1.0f);
    EXPECT_NEAR(element(matrix_a, 0, 1), 1.0f, 1e-5);
    EXPECT_NEAR(element(matrix_a, 1, 0), -1.0f, 1e-5);
    EXPECT_NEAR(element(matrix_a, 0, 0), 0.0f, 1e-5);
    EXPECT_EQ(element(matrix_a, 3, 3), 1.0f);
    EXPECT_EQ(element(matrix_a, 3, 0), 0.0f);
    call(guMtxF2L, {matrix_a, fixed_b});
    call(guRotate, {fixed, float_bits(90.0f), float_bits(0.0f), float_bits(0.0f)}, {float_bits(2.0f)});
    EXPECT_EQ(console.ram().read_words(fixed, 16), console.ram().read_words(fixed_b, 16));
}

TEST_F(Matrices, PositionScalesTheRotationAndPlacesTheOrigin) {
    // Roll and pitch are 0 and heading is 90°; the stack words are the scale 2 and the origin (1,
    // 2, 3).
    call(guPositionF, {matrix_a, float_bits(0.0f), float_bits(0.0f), float_bits(90.0f)},
         {float_bits(2.0f), float_bits(1.0f), float_bits(2.0f), float_bits(3.0f)});
    // Heading 90°: x turns into y.
    EXPECT_NEAR(element(matrix_a, 0, 1), 2.0f, 1e-4);
    EXPECT_NEAR(element(matrix_a, 1, 0), -2.0f, 1e-4);
    EXPECT_NEAR(element(matrix_a, 2, 2), 2.0f, 1e-4);
    // This compares by value, so a positive zero passes too.
    EXPECT_EQ(element(matrix_a, 0, 2), -0.0f);
    // The origin stays (1, 2, 3): the scale of 2 applies to the rotation part and not to row 3.
    EXPECT_EQ((std::vector<float>{element(matrix_a, 3, 0), element(matrix_a, 3, 1), element(matrix_a, 3, 2),
                                  element(matrix_a, 3, 3)}),
              (std::vector<float>{1, 2, 3, 1}));
    // The fixed twin must give the same words as its float matrix after conversion, hence the
    // exact comparison.
    call(guMtxF2L, {matrix_a, fixed_b});
    call(guPosition, {fixed, float_bits(0.0f), float_bits(0.0f), float_bits(90.0f)},
         {float_bits(2.0f), float_bits(1.0f), float_bits(2.0f), float_bits(3.0f)});
    EXPECT_EQ(console.ram().read_words(fixed, 16), console.ram().read_words(fixed_b, 16));
}

} // namespace
