// Float arithmetic, sign operations, conversions and ordered comparisons
// against the host's own single and double arithmetic.
#include "emitter_harness.hpp"

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

namespace {

using namespace native_emitter;
using emitter_test::Harness;

// The parameter is the calling convention handed to the harness, so each TEST_P body below emits
// and runs its code anew for every convention the suite is instantiated with.
class FloatOperations : public testing::TestWithParam<CallingConvention> {};

// The emitted code reaches these fields by byte offset from S1, which carries the third argument
// of run. The doubles start at 0, the singles at 32 and the integers at 48, so s[1] is offset 36
// and i[2] is offset 64. Reordering or resizing an array means changing the offsets in the tests
// that use it.
struct Slots {
    double d[4];
    float s[4];
    int64_t i[6];
};

TEST_P(FloatOperations, ArithmeticInBothPrecisions) {
    Harness h(GetParam());
    Emitter& e = h.emitter;
    constexpr FloatOp ops[] = {FloatOp::Add, FloatOp::Sub, FloatOp::Mul, FloatOp::Div};
    Label entries[4];
    // Each operation gets a function of its own in the same harness. All four are emitted before
    // finish, and they are run only after it.
    for (int k = 0; k < 4; k++) {
        entries[k] = h.begin_function();
        // d[2] = d[0] op d[1]; s[2] = s[0] op s[1]; s[3] = s[1] op FR0.
        e.float_operate(ops[k], Precision::Double, Operand::mem(Reg::S1, 16), Operand::mem(Reg::S1, 0),
                        Operand::mem(Reg::S1, 8));
        // Here the result goes to FR0 instead of memory, so together with the double form above
        // both kinds of destination are covered.
        e.float_operate(ops[k], Precision::Single, Operand::fr0(), Operand::mem(Reg::S1, 32),
                        Operand::mem(Reg::S1, 36));
        // s[2] has to be stored now, because the next move reuses FR0 for s[0].
        e.float_move(Precision::Single, Operand::mem(Reg::S1, 40), Operand::fr0());
        e.float_move(Precision::Single, Operand::fr0(), Operand::mem(Reg::S1, 32));
        // FR0 is both the right input and the destination. Subtraction and division show whether
        // the order survives: s[1] - s[0] is 3.0f - 0.1f, and an emitter that copied the left
        // input into FR0 first would lose the 0.1f.
        e.float_operate(ops[k], Precision::Single, Operand::fr0(), Operand::mem(Reg::S1, 36), Operand::fr0());
        e.float_move(Precision::Single, Operand::mem(Reg::S1, 44), Operand::fr0());
        e.return_from_function();
    }
    h.finish();
    // A generic lambda, so the host computes in the type of its arguments: two doubles give a
    // double result and two floats a float one. That keeps each expected value in the precision
    // under test.
    const auto apply = [](FloatOp op, auto a, auto b) {
        switch (op) {
        case FloatOp::Add:
            return a + b;
        case FloatOp::Sub:
            return a - b;
        case FloatOp::Mul:
            return a * b;
        case FloatOp::Div:
            return a / b;
        }
        // The four cases above all return, so this line only serves an operation value outside
        // them.
        return a;
    };
    for (int k = 0; k < 4; k++) {
        // 1/3 and 0.1f have no exact binary form, so rounding takes part in the results. The
        // elements not listed start as zero.
        Slots slots{{1.0 / 3.0, -2.75}, {0.1f, 3.0f}, {}};
        h.run(entries[k], nullptr, &slots);
        // The comparison is exact, with no tolerance: the emitted code must round as the host
        // does, to the last bit.
        EXPECT_EQ(slots.d[2], apply(ops[k], 1.0 / 3.0, -2.75));
        EXPECT_EQ(slots.s[2], apply(ops[k], 0.1f, 3.0f));
        EXPECT_EQ(slots.s[3], apply(ops[k], 3.0f, 0.1f));
    }
}

TEST_P(FloatOperations, SignsConversionsAndTruncation) {
    Harness h(GetParam());
    Emitter& e = h.emitter;
    const Label entry = h.begin_function();
    // float_unary names no destination; its result is taken from FR0 by the move that follows. The
    // conversions below work the same way, so each one needs its store before the next overwrites
    // FR0.
    e.float_unary(FloatUnary::Negate, Precision::Double, Operand::mem(Reg::S1, 0));
    e.float_move(Precision::Double, Operand::mem(Reg::S1, 16), Operand::fr0());
    e.float_unary(FloatUnary::Abs, Precision::Single, Operand::mem(Reg::S1, 32));
    e.float_move(Precision::Single, Operand::mem(Reg::S1, 36), Operand::fr0());
    e.float_from_integer(Precision::Double, Width::W32, Operand::mem(Reg::S1, 48));
    e.float_move(Precision::Double, Operand::mem(Reg::S1, 24), Operand::fr0());
    // The source is i[1], -2^40, whose low 32 bits are all zero. Reading it at the wrong width
    // would give 0. As a power of two it is exact in single precision, so the expected value
    // involves no rounding.
    e.float_from_integer(Precision::Single, Width::W64, Operand::mem(Reg::S1, 56));
    e.float_move(Precision::Single, Operand::mem(Reg::S1, 40), Operand::fr0());
    // The precision given to float_convert is that of the result: here the double d[1] becomes a
    // single, while the later call with Precision::Double reads the single s[0].
    e.float_convert(Precision::Single, Operand::mem(Reg::S1, 8));
    e.float_move(Precision::Single, Operand::mem(Reg::S1, 44), Operand::fr0());
    e.float_truncate(Width::W32, Precision::Double, Reg::R0, Operand::mem(Reg::S1, 8));
    // The whole register is stored although the truncation was 32 bits wide, so that i[2] also
    // shows what happened to the upper half.
    e.store(Operand::mem(Reg::S1, 64), Operand::reg(Reg::R0), StoreSize::B64);
    e.float_convert(Precision::Double, Operand::mem(Reg::S1, 32));
    // Takes its input from FR0, where the conversion just above left -1.5 as a double, so nothing
    // that writes FR0 may come between the two.
    e.float_truncate(Width::W64, Precision::Double, Reg::R1, Operand::fr0());
    e.store(Operand::mem(Reg::S1, 72), Operand::reg(Reg::R1), StoreSize::B64);
    e.return_from_function();
    h.finish();

    // The two 99s are the starting values of the truncation results, so a store that did not
    // happen cannot pass for a correct answer.
    Slots slots{{2.5, -7.75}, {-1.5f}, {static_cast<int64_t>(0xFFFFFFFF80000000ull), -(int64_t{1} << 40), 99, 99}};
    h.run(entry, nullptr, &slots);
    EXPECT_EQ(slots.d[2], -2.5);
    EXPECT_EQ(slots.s[1], 1.5f);
    EXPECT_EQ(slots.d[3], -2147483648.0); // only the low 32 bits count
    EXPECT_EQ(slots.s[2], -1099511627776.0f);
    EXPECT_EQ(slots.s[3], -7.75f);
    // A sign-extended result would be -7 as a 64-bit number and would fail here; the expected
    // value is 4294967289.
    EXPECT_EQ(slots.i[2], 0xFFFFFFF9); // -7 as a 32-bit result: upper half zero
    // Rounding down instead of toward zero would give -2.
    EXPECT_EQ(slots.i[3], -1);         // -1.5 toward zero
}

// Results into float registers: in place, into a third register and into
// the register of the second input; a single keeps the rest of its
// register (the other word of a slot kept whole), whatever its inputs.
TEST_P(FloatOperations, IntoFloatRegisters) {
    Harness h(GetParam());
    Emitter& e = h.emitter;
    const Operand f1 = Operand::float_register(1);
    const Operand f2 = Operand::float_register(2);
    const Operand f3 = Operand::float_register(3);
    const Operand f4 = Operand::float_register(4);
    const Label entry = h.begin_function();
    e.float_move(Precision::Double, f1, Operand::mem(Reg::S1, 0));
    e.float_move(Precision::Double, f2, Operand::mem(Reg::S1, 8));
    // From here on f1 holds 5.5 and the loaded 1.5 is gone, so the next two operations depend on
    // this one.
    e.float_operate(FloatOp::Add, Precision::Double, f1, f1, f2); // 1.5 + 4 = 5.5
    e.float_operate(FloatOp::Sub, Precision::Double, f3, f2, f1); // 4 - 5.5 = -1.5
    // The destination is also the right input. It must come after the subtraction, which still
    // needs the 4 in f2.
    e.float_operate(FloatOp::Mul, Precision::Double, f2, f1, f2); // 5.5 * 4 = 22
    e.float_move(Precision::Double, Operand::mem(Reg::S1, 16), f1);
    e.float_move(Precision::Double, Operand::mem(Reg::S1, 24), f3);
    e.float_move(Precision::Double, Operand::mem(Reg::S1, 32), f2);
    // Two singles side by side in f4 and in f3; each changes only its low one.
    e.move_bits_to_float(f4, Operand::mem(Reg::S1, 40), Width::W64);
    // f3 and f4 both start as the 64-bit pair {2.0f, 7.0f}, with 2.0f in the low word and 7.0f as
    // the word that has to survive.
    e.move_bits_to_float(f3, Operand::mem(Reg::S1, 40), Width::W64);
    e.float_operate(FloatOp::Add, Precision::Single, f4, f4, Operand::mem(Reg::S1, 48));
    // The left input comes from memory and the right one is the low word of the destination: 0.25
    // - 2.0 = -1.75. Loading the left input straight into f3 would destroy the 2.0 before it is
    // used.
    e.float_operate(FloatOp::Sub, Precision::Single, f3, Operand::mem(Reg::S1, 48), f3);
    // Moving all 64 bits out brings the untouched upper word along with the result, so both can be
    // checked.
    e.move_bits_from_float(Reg::R0, f4, Width::W64);
    e.store(Operand::mem(Reg::S1, 56), Operand::reg(Reg::R0), StoreSize::B64);
    e.move_bits_from_float(Reg::R0, f3, Width::W64);
    e.store(Operand::mem(Reg::S1, 64), Operand::reg(Reg::R0), StoreSize::B64);
    // Square roots, and conversions in the current (nearest-even) mode.
    e.float_sqrt(Precision::Double, Operand::mem(Reg::S1, 32));
    // The root's input is offset 32, out[2], which this same function filled with 22 a few
    // instructions earlier.
    e.float_move(Precision::Double, Operand::mem(Reg::S1, 72), Operand::fr0());
    // The input is -2.5, a tie: nearest-even gives -2, where rounding ties away from zero would
    // give -3. The 3.5f below gives 4, which truncation would turn into 3.
    e.float_round(Width::W64, Precision::Double, Reg::R1, Operand::mem(Reg::S1, 80));
    e.store(Operand::mem(Reg::S1, 88), Operand::reg(Reg::R1), StoreSize::B64);
    e.float_move(Precision::Single, f1, Operand::mem(Reg::S1, 96));
    e.float_round(Width::W32, Precision::Single, Reg::R1, f1);
    // A 32-bit store, since single_rounded is the last four bytes of the struct; a 64-bit one at
    // offset 100 would write past its end.
    e.store(Operand::mem(Reg::S1, 100), Operand::reg(Reg::R1), StoreSize::B32);
    e.return_from_function();
    h.finish();

    // The field order fixes the offsets used above. pad keeps sum_pair at 56 instead of 52, so
    // that each 64-bit store of a pair covers just that pair.
    struct {
        double in[2];
        double out[3];
        float pair[2];
        float addend;
        float pad;
        float sum_pair[2];
        float difference_pair[2];
        double root;
        double to_round;
        int64_t rounded;
        float single;
        int32_t single_rounded;
    } slots{{1.5, 4.0}, {}, {2.0f, 7.0f}, 0.25f, 0, {}, {}, 0, -2.5, 0, 3.5f, 0};
    h.run(entry, nullptr, &slots);
    EXPECT_EQ(slots.out[0], 5.5);
    EXPECT_EQ(slots.out[1], -1.5);
    EXPECT_EQ(slots.out[2], 22.0);
    EXPECT_EQ(slots.sum_pair[0], 2.25f);
    EXPECT_EQ(slots.sum_pair[1], 7.0f);
    EXPECT_EQ(slots.difference_pair[0], -1.75f);
    EXPECT_EQ(slots.difference_pair[1], 7.0f);
    EXPECT_EQ(slots.root, std::sqrt(22.0));
    EXPECT_EQ(slots.rounded, -2);
    EXPECT_EQ(slots.single_rounded, 4);
}

// Ordered comparisons are false for a NaN input, unordered ones true.
TEST_P(FloatOperations, ComparisonsWithAndWithoutNaN) {
    Harness h(GetParam());
    Emitter& e = h.emitter;
    // The order matters: the ordered table further down is indexed in step with this one, and from
    // index 3 on the conditions are those that hold for a NaN.
    constexpr FloatCondition conditions[] = {FloatCondition::Equal,
                                             FloatCondition::Less,
                                             FloatCondition::LessEqual,
                                             FloatCondition::Unordered,
                                             FloatCondition::UnorderedEqual,
                                             FloatCondition::UnorderedLess,
                                             FloatCondition::UnorderedLessEqual};
    constexpr int count = static_cast<int>(std::size(conditions));
    Label entries[count];
    for (int k = 0; k < count; k++) {
        entries[k] = h.begin_function();
        e.float_set_if(conditions[k], Precision::Double, Reg::R0, Operand::mem(Reg::S1, 0), Operand::mem(Reg::S1, 8));
        e.store(Operand::mem(Reg::S1, 16), Operand::reg(Reg::R0), StoreSize::B64);
        // The single form takes its right input from FR0, so a register operand is tested beside
        // the memory operands of the double form.
        e.float_move(Precision::Single, Operand::fr0(), Operand::mem(Reg::S1, 36));
        e.float_set_if(conditions[k], Precision::Single, Reg::R1, Operand::mem(Reg::S1, 32), Operand::fr0());
        e.store(Operand::mem(Reg::S1, 24), Operand::reg(Reg::R1), StoreSize::B64);
        e.return_from_function();
    }
    h.finish();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The numbers are small integers, exact as singles too, so one expectation serves both
    // precisions. NaN appears on the left, on the right and on both sides.
    const double values[][2] = {{1, 1}, {1, 2}, {2, 1}, {nan, 1}, {1, nan}, {nan, nan}};
    for (int k = 0; k < count; k++) {
        for (const auto& v : values) {
            // Elements 0 and 1 are the double inputs, 2 and 3 receive the flags, and the two
            // singles are packed into element 4, at byte offsets 32 and 36.
            double slots[6] = {v[0], v[1]};
            float singles[2] = {static_cast<float>(v[0]), static_cast<float>(v[1])};
            std::memcpy(&slots[4], singles, sizeof(singles));
            h.run(entries[k], nullptr, slots);
            const bool unordered = std::isnan(v[0]) || std::isnan(v[1]);
            const bool ordered[] = {v[0] == v[1], v[0] < v[1], v[0] <= v[1], false,
                                    v[0] == v[1], v[0] < v[1], v[0] <= v[1]};
            // For {nan, 1}, Less (k = 1) is false because the host comparison is false, while
            // UnorderedLess (k = 5) is true through the second half. Entry 3 of the table is
            // false, so Unordered rests on that half alone.
            const bool holds = ordered[k] || (k >= 3 && unordered);
            uint64_t double_flag;
            uint64_t single_flag;
            // The flags were stored as 64-bit integers in an array of doubles, so their bytes are
            // copied out; converting the double would give a different number.
            std::memcpy(&double_flag, &slots[2], 8);
            std::memcpy(&single_flag, &slots[3], 8);
            EXPECT_EQ(double_flag, holds ? 1u : 0u) << k << " " << v[0] << " " << v[1];
            EXPECT_EQ(single_flag, holds ? 1u : 0u) << k << " " << v[0] << " " << v[1];
        }
    }
}

// Without this line the TEST_P bodies above would have no parameter values to run with.
INSTANTIATE_TEST_SUITE_P(Conventions, FloatOperations, EMITTER_CONVENTIONS);

} // namespace
