// Integer operations, comparisons, products and quotients against their
// definitions, for every operand form the emitter accepts and under both
// calling conventions.
#include "emitter_harness.hpp"

#include <bit>
#include <vector>

namespace {

using namespace native_emitter;
using emitter_test::Harness;

// The host's 128-bit integers supply the reference for the wide products; __extension__ keeps
// pedantic builds from warning about the non-standard type.
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

// The parameter is the calling convention, passed to the harness at the start of each test.
class IntegerOperations : public testing::TestWithParam<CallingConvention> {};

// An operation added here also needs a case in both switches of expected, or its reference value
// falls through to the final 0.
constexpr IntOp all_ops[] = {IntOp::Add, IntOp::Sub, IntOp::And, IntOp::Or,  IntOp::Xor,
                             IntOp::Shl, IntOp::Shr, IntOp::Sar, IntOp::Rol, IntOp::Mul};

// What each operation means: 32-bit forms work on the low halves and leave
// the upper half zero; shift amounts count modulo the width.
uint64_t expected(IntOp op, Width width, uint64_t a, uint64_t b) {
    // Both inputs are cut to their low halves before anything else, so garbage above bit 31 cannot
    // reach a 32-bit result. Adding 0xFFFFFFFF80000000 and 0xFFFFFFFFFFFFFFFF here means
    // 0x80000000 + 0xFFFFFFFF, which wraps to 0x7FFFFFFF.
    if (width == Width::W32) {
        const uint32_t x = static_cast<uint32_t>(a);
        const uint32_t y = static_cast<uint32_t>(b);
        // A count of 36 shifts a 32-bit value by 4. Masking also keeps the host's own shifts
        // within the range C++ defines.
        const int s = static_cast<int>(y & 31);
        switch (op) {
        case IntOp::Add:
            return static_cast<uint32_t>(x + y);
        case IntOp::Sub:
            return static_cast<uint32_t>(x - y);
        case IntOp::And:
            return x & y;
        case IntOp::Or:
            return x | y;
        case IntOp::Xor:
            return x ^ y;
        case IntOp::Shl:
            return static_cast<uint32_t>(x << s);
        case IntOp::Shr:
            return x >> s;
        case IntOp::Sar:
            // The shift copies the sign bit within 32 bits, and the cast back to unsigned stops it
            // from spreading further: 0x80000000 shifted by 31 gives 0xFFFFFFFF with a zero upper
            // half.
            return static_cast<uint32_t>(static_cast<int32_t>(x) >> s);
        case IntOp::Rol:
            return std::rotl(x, s);
        case IntOp::Mul:
            return static_cast<uint32_t>(x * y);
        }
    }
    // The 64-bit count keeps six bits, so 36 stays 36 and 65 becomes 1.
    const int s = static_cast<int>(b & 63);
    switch (op) {
    case IntOp::Add:
        return a + b;
    case IntOp::Sub:
        return a - b;
    case IntOp::And:
        return a & b;
    case IntOp::Or:
        return a | b;
    case IntOp::Xor:
        return a ^ b;
    case IntOp::Shl:
        return a << s;
    case IntOp::Shr:
        return a >> s;
    case IntOp::Sar:
        // The signed cast is what makes the shift arithmetic; on the unsigned value zeros would
        // come in from the top.
        return static_cast<uint64_t>(static_cast<int64_t>(a) >> s);
    case IntOp::Rol:
        return std::rotl(a, s);
    case IntOp::Mul:
        return a * b;
    }
    return 0;
}

struct Pair {
    uint64_t a;
    uint64_t b;
};

// The values aim at width and immediate edges. 0x7FFFFFFF + 1 sets bit 31, which must not be
// sign-extended in the 32-bit form. The count 36 means 4 in one width and 36 in the other, and 65
// means 1 in both. 0x0000000100000004 does not fit a 32-bit immediate, yet its low half is a plain
// 4.
const std::vector<Pair> pairs = {
    {5, 3},
    {0xFFFFFFFF80000000ull, 0xFFFFFFFFFFFFFFFFull},
    {0x7FFFFFFFull, 1},
    {0x123456789ABCDEF0ull, 36},
    {0x8000000000000001ull, 65},
    {0xFFFFFFFFFFFFFFF0ull, 0x0000000100000004ull},
    {0xFFFFFFFF80000001ull, 0}, // x op 0: most operations leave x
};

// The forms of the inputs: both in memory; both in registers with the
// right one also the destination; an immediate on the right; the
// destination register itself with an immediate.
enum class Form { Memory, RegisterIntoRhs, Immediate, InPlace };

TEST_P(IntegerOperations, EveryOperationWidthAndForm) {
    Harness h(GetParam());
    struct Case {
        IntOp op;
        Width width;
        Form form;
        Pair pair;
        Label entry;
    };
    // Ten operations, two widths, four forms and seven pairs give 560 small functions, all emitted
    // before the first one runs.
    std::vector<Case> cases;
    for (const IntOp op : all_ops) {
        for (const Width width : {Width::W32, Width::W64}) {
            for (const Form form : {Form::Memory, Form::RegisterIntoRhs, Form::Immediate, Form::InPlace}) {
                for (const Pair& pair : pairs) {
                    // begin_function is called while the case is being built, so the instructions
                    // emitted by the switch below belong to this case's label.
                    Case c{op, width, form, pair, h.begin_function()};
                    Emitter& e = h.emitter;
                    switch (form) {
                    case Form::Memory:
                        e.operate(op, width, Reg::R2, Operand::mem(Reg::S1, 0), Operand::mem(Reg::S1, 8));
                        break;
                    case Form::RegisterIntoRhs:
                        e.load(Reg::R0, Operand::mem(Reg::S1, 0), Access::U64);
                        e.load(Reg::R2, Operand::mem(Reg::S1, 8), Access::U64);
                        // R2 enters as b and leaves as the result. With {5, 3} a subtraction must
                        // give 2; copying R0 into R2 first would lose the 3 and give 0.
                        e.operate(op, width, Reg::R2, Operand::reg(Reg::R0), Operand::reg(Reg::R2));
                        break;
                    case Form::Immediate:
                        // The right input is built into the instruction, which is why every pair
                        // needs a function of its own and not just new data. The cast keeps the
                        // bits: 0xFFFFFFFFFFFFFFFF is passed as -1.
                        e.operate(op, width, Reg::R2, Operand::mem(Reg::S1, 0),
                                  Operand::imm(static_cast<int64_t>(pair.b)));
                        break;
                    case Form::InPlace:
                        e.load(Reg::R2, Operand::mem(Reg::S1, 0), Access::U64);
                        // The left input already sits in the destination, so no copy is needed
                        // before the operation.
                        e.operate(op, width, Reg::R2, Operand::reg(Reg::R2),
                                  Operand::imm(static_cast<int64_t>(pair.b)));
                        break;
                    }
                    // All 64 bits are stored even for the 32-bit forms, so leftovers in the upper
                    // half make the comparison fail.
                    e.store(Operand::mem(Reg::S1, 16), Operand::reg(Reg::R2), StoreSize::B64);
                    e.return_from_function();
                    cases.push_back(c);
                }
            }
        }
    }
    h.finish();
    for (const Case& c : cases) {
        // The third element starts with a filler, so that a function that stores nothing is
        // noticed.
        uint64_t values[3] = {c.pair.a, c.pair.b, 0xDEAD};
        h.run(c.entry, nullptr, values);
        // The operation, width and form are printed as enum numbers, enough to find the failing
        // case among the hundreds.
        EXPECT_EQ(values[2], expected(c.op, c.width, c.pair.a, c.pair.b))
            << "op " << static_cast<int>(c.op) << " width " << static_cast<int>(c.width) << " form "
            << static_cast<int>(c.form) << " a " << std::hex << c.pair.a << " b " << c.pair.b;
    }
}

TEST_P(IntegerOperations, ComparisonsSetAndJump) {
    Harness h(GetParam());
    constexpr Condition conditions[] = {Condition::Equal,     Condition::NotEqual,   Condition::Less,
                                        Condition::LessEqual, Condition::Greater,    Condition::GreaterEqual,
                                        Condition::Below,     Condition::BelowEqual, Condition::Above,
                                        Condition::AboveEqual};
    // The Less and Greater families compare as signed, Below and Above as unsigned. For a = -1 and
    // b = 1, Less holds, while Below does not, since the same bits are the largest unsigned value.
    const auto holds = [](Condition c, uint64_t a, uint64_t b) {
        const int64_t sa = static_cast<int64_t>(a);
        const int64_t sb = static_cast<int64_t>(b);
        switch (c) {
        case Condition::Equal:
            return a == b;
        case Condition::NotEqual:
            return a != b;
        case Condition::Less:
            return sa < sb;
        case Condition::LessEqual:
            return sa <= sb;
        case Condition::Greater:
            return sa > sb;
        case Condition::GreaterEqual:
            return sa >= sb;
        case Condition::Below:
            return a < b;
        case Condition::BelowEqual:
            return a <= b;
        case Condition::Above:
            return a > b;
        case Condition::AboveEqual:
            return a >= b;
        }
        return false;
    };
    // Equal, smaller and larger pairs come first; the two with -1 are those where signed and
    // unsigned order disagree.
    const std::vector<Pair> compared = {
        {1, 1}, {1, 2}, {2, 1}, {static_cast<uint64_t>(-1), 1}, {1, static_cast<uint64_t>(-1)}};
    struct Case {
        Condition condition;
        Pair pair;
        Label entry;
    };
    std::vector<Case> cases;
    Emitter& e = h.emitter;
    for (const Condition condition : conditions) {
        for (const Pair& pair : compared) {
            Case c{condition, pair, h.begin_function()};
            // values[2] from set_if; values[3] from a jump over a store.
            e.set_if(condition, Reg::R1, Operand::mem(Reg::S1, 0), Operand::mem(Reg::S1, 8));
            e.store(Operand::mem(Reg::S1, 16), Operand::reg(Reg::R1), StoreSize::B64);
            // Each case needs a label of its own, because its position is bound inside that case's
            // function.
            const Label taken = e.new_label();
            // The 0 is written before the jump, so the path that falls through only has to return.
            // If the jump is taken, the store at the label replaces it with 1.
            e.store(Operand::mem(Reg::S1, 24), Operand::imm(0), StoreSize::B64);
            e.load(Reg::R0, Operand::mem(Reg::S1, 0), Access::U64);
            // Compares a register with an immediate, where set_if above compared two memory
            // operands, so one case covers two operand forms of the condition.
            e.jump_if(condition, Operand::reg(Reg::R0), Operand::imm(static_cast<int64_t>(pair.b)), taken);
            e.return_from_function();
            // Bound after the return, so the store of 1 can be reached only through the jump.
            e.bind(taken);
            e.store(Operand::mem(Reg::S1, 24), Operand::imm(1), StoreSize::B64);
            e.return_from_function();
            cases.push_back(c);
        }
    }
    h.finish();
    for (const Case& c : cases) {
        // The 7s are neither 0 nor 1, so a result that was never stored fails whichever answer is
        // wanted.
        uint64_t values[4] = {c.pair.a, c.pair.b, 7, 7};
        h.run(c.entry, nullptr, values);
        const uint64_t want = holds(c.condition, c.pair.a, c.pair.b) ? 1 : 0;
        EXPECT_EQ(values[2], want) << "condition " << static_cast<int>(c.condition) << " " << c.pair.a << " "
                                   << c.pair.b;
        EXPECT_EQ(values[3], want) << "jump on condition " << static_cast<int>(c.condition);
    }
}

TEST_P(IntegerOperations, LoadsStoresAndExtensions) {
    Harness h(GetParam());
    Emitter& e = h.emitter;
    const Label entry = h.begin_function();
    // S0 points at the bytes; results go to the context words 0-9.
    constexpr Access accesses[] = {Access::U8,  Access::S8,  Access::U16, Access::S16,
                                   Access::U32, Access::S32, Access::U64};
    // The seven loads read the same address at growing widths. In little-endian order the bytes F0
    // FF 80 80 give 0xF0, 0xFFF0 and 0x8080FFF0. The top bit is set at 8, 16 and 32 bits, so the
    // signed and unsigned loads must differ.
    for (int i = 0; i < 7; i++) {
        e.load(Reg::R0, Operand::mem(Reg::S0, 0), accesses[i]);
        e.store(Operand::mem(Reg::S1, 8 * i), Operand::reg(Reg::R0), StoreSize::B64);
    }
    // A sign extension straight from memory; it must agree with the S32 load stored in results[5].
    e.extend(Reg::R1, Operand::mem(Reg::S0, 0), Extension::SignExtend32);
    e.store(Operand::mem(Reg::S1, 56), Operand::reg(Reg::R1), StoreSize::B64);
    e.move(Reg::R3, Operand::imm(0x1122334455667788));
    // Source and destination are the same register, so the upper half 0x11223344 has to be cleared
    // in place.
    e.extend(Reg::R3, Operand::reg(Reg::R3), Extension::ZeroExtend32);
    e.store(Operand::mem(Reg::S1, 64), Operand::reg(Reg::R3), StoreSize::B64);
    e.move(Reg::R0, Operand::imm(2));
    // An address operand gives the sum S0 + 4 itself, not the memory there. With the index 2 in
    // R0, the next store lands on bytes[6].
    e.move(Reg::R1, Operand::address(Reg::S0, 4));
    // This changes a byte that the U64 load covers, so it has to stay after the loads; results[6]
    // expects the original 0x03 there.
    e.store(Operand::mem(Reg::R1, Reg::R0, 0), Operand::imm(0xAB), StoreSize::B8);
    // -2 cut to 16 bits is 0xFFFE, low byte first: 0xFE in bytes[8] and 0xFF in bytes[9].
    e.store(Operand::mem(Reg::S0, 8), Operand::imm(-2), StoreSize::B16);
    e.store(Operand::mem(Reg::S0, 10), Operand::imm(0x1234), StoreSize::B16);
    // This constant is not a sign-extended 32-bit value, so x86-64 has no single store instruction
    // that can hold it as an immediate.
    e.store(Operand::mem(Reg::S0, 16), Operand::imm(0x7766554433221100), StoreSize::B64);
    e.return_from_function();
    h.finish();

    uint8_t bytes[24] = {0xF0, 0xFF, 0x80, 0x80, 0x01, 0x02, 0x03, 0x04};
    uint64_t results[9] = {};
    h.run(entry, bytes, results);
    EXPECT_EQ(results[0], 0xF0u);
    EXPECT_EQ(results[1], 0xFFFFFFFFFFFFFFF0u);
    EXPECT_EQ(results[2], 0xFFF0u);
    EXPECT_EQ(results[3], 0xFFFFFFFFFFFFFFF0u);
    EXPECT_EQ(results[4], 0x8080FFF0u);
    EXPECT_EQ(results[5], 0xFFFFFFFF8080FFF0u);
    EXPECT_EQ(results[6], 0x040302018080FFF0u);
    EXPECT_EQ(results[7], 0xFFFFFFFF8080FFF0u);
    EXPECT_EQ(results[8], 0x55667788u);
    EXPECT_EQ(bytes[6], 0xAB);
    EXPECT_EQ(bytes[8], 0xFE);
    EXPECT_EQ(bytes[9], 0xFF);
    EXPECT_EQ(bytes[10], 0x34);
    EXPECT_EQ(bytes[11], 0x12);
    EXPECT_EQ(bytes[16], 0x00);
    EXPECT_EQ(bytes[23], 0x77);
}

TEST_P(IntegerOperations, WideProductsAndQuotients) {
    Harness h(GetParam());
    Emitter& e = h.emitter;
    const Label entry = h.begin_function();
    // The first register receives the low half of the 128-bit product and the second the high
    // half, as the checks of v[2] and v[3] show.
    e.multiply_wide(Signedness::Signed, Reg::S2, Reg::S3, Operand::mem(Reg::S1, 0), Operand::mem(Reg::S1, 8));
    e.store(Operand::mem(Reg::S1, 16), Operand::reg(Reg::S2), StoreSize::B64);
    e.store(Operand::mem(Reg::S1, 24), Operand::reg(Reg::S3), StoreSize::B64);
    e.multiply_wide(Signedness::Unsigned, Reg::R0, Reg::R1, Operand::mem(Reg::S1, 0), Operand::mem(Reg::S1, 8));
    e.store(Operand::mem(Reg::S1, 32), Operand::reg(Reg::R0), StoreSize::B64);
    e.store(Operand::mem(Reg::S1, 40), Operand::reg(Reg::R1), StoreSize::B64);
    // The quotient goes to the first register and the remainder to the second.
    e.divide(Signedness::Signed, Reg::R2, Reg::R3, Operand::mem(Reg::S1, 0), Operand::mem(Reg::S1, 8));
    e.store(Operand::mem(Reg::S1, 48), Operand::reg(Reg::R2), StoreSize::B64);
    e.store(Operand::mem(Reg::S1, 56), Operand::reg(Reg::R3), StoreSize::B64);
    // x86-64 division takes no immediate operand, so a constant divisor is a form of its own to
    // test.
    e.divide(Signedness::Unsigned, Reg::R2, Reg::R3, Operand::mem(Reg::S1, 0), Operand::imm(7));
    e.store(Operand::mem(Reg::S1, 64), Operand::reg(Reg::R2), StoreSize::B64);
    e.store(Operand::mem(Reg::S1, 72), Operand::reg(Reg::R3), StoreSize::B64);
    // A divisor and a factor in C3, which the operations clobber.
    e.move(Reg::C3, Operand::mem(Reg::S1, 8));
    e.divide(Signedness::Signed, Reg::R2, Reg::R3, Operand::mem(Reg::S1, 0), Operand::reg(Reg::C3));
    e.store(Operand::mem(Reg::S1, 80), Operand::reg(Reg::R2), StoreSize::B64);
    // C3 is loaded again because the division before it may have overwritten the factor.
    e.move(Reg::C3, Operand::mem(Reg::S1, 8));
    // Only the high half is stored from this product; it has to match v[5], computed from memory
    // operands.
    e.multiply_wide(Signedness::Unsigned, Reg::R0, Reg::R1, Operand::mem(Reg::S1, 0), Operand::reg(Reg::C3));
    e.store(Operand::mem(Reg::S1, 88), Operand::reg(Reg::R1), StoreSize::B64);
    e.return_from_function();
    h.finish();

    // None of the pairs divides by zero or takes the smallest integer by -1, which would overflow
    // both here and in the emitted code. Signed results truncate toward zero: -1000 by 7 gives
    // -142 with remainder -6.
    for (const Pair pair : {Pair{0x123456789ABCDEFull, 0xFEDCBA987ull}, Pair{static_cast<uint64_t>(-1000), 7},
                            Pair{0x8000000000000000ull, static_cast<uint64_t>(-3)}}) {
        uint64_t v[12] = {pair.a, pair.b};
        h.run(entry, nullptr, v);
        // Each factor is first made signed 64-bit and then widened, so the sign fills the upper
        // bits and the multiplication itself cannot overflow.
        const Int128 signed_product = static_cast<Int128>(static_cast<int64_t>(pair.a)) * static_cast<int64_t>(pair.b);
        const UInt128 unsigned_product = static_cast<UInt128>(pair.a) * pair.b;
        EXPECT_EQ(v[2], static_cast<uint64_t>(signed_product));
        EXPECT_EQ(v[3], static_cast<uint64_t>(signed_product >> 64));
        EXPECT_EQ(v[4], static_cast<uint64_t>(unsigned_product));
        EXPECT_EQ(v[5], static_cast<uint64_t>(unsigned_product >> 64));
        EXPECT_EQ(static_cast<int64_t>(v[6]), static_cast<int64_t>(pair.a) / static_cast<int64_t>(pair.b));
        EXPECT_EQ(static_cast<int64_t>(v[7]), static_cast<int64_t>(pair.a) % static_cast<int64_t>(pair.b));
        EXPECT_EQ(v[8], pair.a / 7);
        EXPECT_EQ(v[9], pair.a % 7);
        // With the divisor in C3 the quotient must equal the one from the memory form, which was
        // already checked against the host.
        EXPECT_EQ(v[10], v[6]);
        EXPECT_EQ(v[11], v[5]);
    }
}

INSTANTIATE_TEST_SUITE_P(Conventions, IntegerOperations, EMITTER_CONVENTIONS);

} // namespace
