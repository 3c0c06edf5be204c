// The operation tables: which instructions have a row in which table, and
// what the rows compute, on instructions assembled by the cross assembler.
#include <D64Edorid/operations.hpp>

#include <r4300_decoder/instruction.hpp>

#include <velmor_test/objdump_listing.hpp>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>

namespace {

using namespace D64Edorid;
using r4300::InstrId;
using r4300::Instruction;

// None stands for an instruction without a row in any of the four tables, so "no row" can be
// expected and compared like the other answers.
enum class Table { Unary, Binary, ConditionalBranch, Store, None };

// The rows each table holds, by mnemonic.
const std::map<std::string, Table>& expected_rows() {
    // Built once, by the lambda called on the spot, and shared by later calls. The reference
    // returned stays good, so an iterator from one call can be compared with end() from another.
    static const std::map<std::string, Table> rows = [] {
        std::map<std::string, Table> result;
        for (const char* name :
             {"lui",       "mthi",      "mtlo",      "mfhi",     "mflo",     "mtc1",      "mfc1",
              "dmtc1",     "dmfc1",     "mov.s",     "mov.d",    "neg.s",    "neg.d",     "abs.s",
              "abs.d",     "sqrt.s",    "sqrt.d",    "cvt.s.w",  "cvt.d.w",  "cvt.w.s",   "cvt.w.d",
              "cvt.d.s",   "cvt.s.d",   "cvt.d.l",   "cvt.s.l",  "cvt.l.d",  "cvt.l.s",   "trunc.w.s",
              "trunc.w.d", "round.w.s", "round.w.d", "ceil.w.s", "ceil.w.d", "floor.w.s", "floor.w.d"}) {
            result[name] = Table::Unary;
        }
        // Loads are listed here with the arithmetic, while stores have a table of their own.
        for (const char* name :
             {"addu",    "add",     "subu",    "sub",      "negu",    "daddu",    "dadd",    "dsubu",   "dsub",
              "addi",    "addiu",   "daddi",   "daddiu",   "and",     "or",       "nor",     "xor",     "andi",
              "ori",     "xori",    "sllv",    "dsllv",    "srlv",    "dsrlv",    "srav",    "dsrav",   "sll",
              "dsll",    "dsll32",  "srl",     "dsrl",     "dsrl32",  "sra",      "dsra",    "dsra32",  "slt",
              "sltu",    "slti",    "sltiu",   "add.s",    "sub.s",   "mul.s",    "div.s",   "add.d",   "sub.d",
              "mul.d",   "div.d",   "c.f.s",   "c.sf.s",   "c.un.s",  "c.ngle.s", "c.eq.s",  "c.seq.s", "c.ueq.s",
              "c.ngl.s", "c.olt.s", "c.lt.s",  "c.ult.s",  "c.nge.s", "c.ole.s",  "c.le.s",  "c.ule.s", "c.ngt.s",
              "c.f.d",   "c.sf.d",  "c.un.d",  "c.ngle.d", "c.eq.d",  "c.seq.d",  "c.ueq.d", "c.ngl.d", "c.olt.d",
              "c.lt.d",  "c.ult.d", "c.nge.d", "c.ole.d",  "c.le.d",  "c.ule.d",  "c.ngt.d", "ld",      "lw",
              "lwu",     "lh",      "lhu",     "lb",       "lbu",     "ldl",      "ldr",     "lwl",     "lwr",
              "lwc1",    "ldc1"}) {
            result[name] = Table::Binary;
        }
        for (const char* name :
             {"beq",  "beql",  "bne",    "bnel",    "bgez",   "bgezl",   "bgtz", "bgtzl", "blez", "blezl",
              "bltz", "bltzl", "bgezal", "bgezall", "bltzal", "bltzall", "bc1f", "bc1fl", "bc1t", "bc1tl"}) {
            result[name] = Table::ConditionalBranch;
        }
        for (const char* name : {"sd", "sdl", "sdr", "sw", "swl", "swr", "sh", "sb", "sdc1", "swc1"}) {
            result[name] = Table::Store;
        }
        return result;
    }();
    return rows;
}

// Asks all four tables instead of stopping at the first match, so that an identity with two rows
// throws. The loop over the decoder's identities in the first test rests on that throw.
Table table_of(InstrId id) {
    std::vector<Table> found;
    if (unary_ops.contains(id)) {
        found.push_back(Table::Unary);
    }
    if (binary_ops.contains(id)) {
        found.push_back(Table::Binary);
    }
    if (conditional_branch_ops.contains(id)) {
        found.push_back(Table::ConditionalBranch);
    }
    if (store_ops.contains(id)) {
        found.push_back(Table::Store);
    }
    if (found.size() > 1) {
        throw std::logic_error("an identity in two tables");
    }
    return found.empty() ? Table::None : found.front();
}

// Reads and decodes the listing anew on each call, in listing order.
std::vector<Instruction> assembled() {
    std::vector<Instruction> instructions;
    for (const auto& listed : velmor_test::read_objdump_listing(MIPS_FIXTURES "/table_operations.objdump")) {
        instructions.emplace_back(listed.word, listed.vram);
    }
    return instructions;
}

// Scans in listing order, so the first instruction with the identity wins. Its registers and
// immediate are those written in the fixture, and the tests below set registers to match: changing
// an operand there changes what they compute. Returns a copy, since the vector scanned ends with
// the loop.
Instruction first(InstrId id) {
    for (const Instruction& instruction : assembled()) {
        if (instruction.id() == id) {
            return instruction;
        }
    }
    throw std::runtime_error("not in the fixture");
}

TEST(OperationTables, EachInstructionHasTheRowOfItsKind) {
    std::map<Table, std::set<InstrId>> seen;
    for (const Instruction& instruction : assembled()) {
        const std::string mnemonic(instruction.opcode_name());
        const auto expected = expected_rows().find(mnemonic);
        // A mnemonic missing from the lists is expected to have no row, so the fixture's other
        // instructions are checked too.
        const Table table = expected == expected_rows().end() ? Table::None : expected->second;
        EXPECT_EQ(table_of(instruction.id()), table) << instruction.disassemble();
        // Filed under the expected table, and a set, so an instruction listed twice counts once. A
        // row without an instruction in the fixture makes its table larger than its set.
        seen[table].insert(instruction.id());
    }
    // The fixture holds one instruction of every row, so the tables hold
    // exactly the rows seen.
    EXPECT_EQ(seen[Table::Unary].size(), unary_ops.size());
    EXPECT_EQ(seen[Table::Binary].size(), binary_ops.size());
    EXPECT_EQ(seen[Table::ConditionalBranch].size(), conditional_branch_ops.size());
    EXPECT_EQ(seen[Table::Store].size(), store_ops.size());
    // The fixed counts match the name lists above. A row lost from both a table and the fixture
    // would still pass the comparisons of sizes.
    EXPECT_EQ(unary_ops.size(), 35u);
    EXPECT_EQ(binary_ops.size(), 92u);
    EXPECT_EQ(conditional_branch_ops.size(), 20u);
    EXPECT_EQ(store_ops.size(), 10u);

    // No identity of the decoder is in two tables.
    for (std::size_t i = 0; i < r4300::instr_id_count; i++) {
        // Covers identities the fixture does not hold. Only the throw for two tables matters here;
        // None is a fine answer.
        EXPECT_NO_THROW(table_of(static_cast<InstrId>(i)));
    }
}

// A reference reading of the rows, from what each operand kind and
// operation means, for the integer cases below.
struct Registers {
    // Starts as zeros. Nothing guards entry 0, so a test must leave it alone for it to read as the
    // zero register.
    std::array<uint64_t, 32> gpr{};
    bool condition = false;
};

struct Value {
    uint64_t bits = 0;
};

// Fetches the raw 64 bits of one source of a row. Signedness and masking come later, in convert.
Value operand(Operand kind, const Instruction& instruction, const Registers& registers) {
    switch (kind) {
    case Operand::GprRs:
        return {registers.gpr[instruction.rs()]};
    case Operand::GprRt:
        return {registers.gpr[instruction.rt()]};
    // Through int16_t, so that bit 15 fills the upper bits: 0xFFFF becomes 0xFFFFFFFFFFFFFFFF,
    // where ImmUnsigned16 keeps 0xFFFF.
    case Operand::ImmSigned16:
        return {static_cast<uint64_t>(static_cast<int64_t>(static_cast<int16_t>(instruction.immediate())))};
    case Operand::ImmUnsigned16:
        return {instruction.immediate()};
    case Operand::ShiftAmount:
        return {static_cast<uint64_t>(instruction.sa())};
    // The flag becomes 1 or 0, so that a row can compare it like any other integer.
    case Operand::CondFlag:
        return {registers.condition ? 1u : 0u};
    case Operand::ConstZero:
        return {0};
    default:
        throw std::logic_error("operand kind not used here");
    }
}

// The bits after conversion, with the signedness that CmpLt needs to order them.
struct Converted {
    uint64_t bits;
    bool is_signed;
};

Converted convert(UnaryOpType conversion, uint64_t bits) {
    switch (conversion) {
    case UnaryOpType::NoOp:
        return {bits, false};
    case UnaryOpType::ZeroExtend32:
        return {bits & 0xFFFFFFFF, false};
    // The two 64-bit conversions leave the bits as they are and differ only in the flag: all ones
    // is -1 under the first and the largest value under the second.
    case UnaryOpType::AsSigned64:
        return {bits, true};
    case UnaryOpType::AsUnsigned64:
        return {bits, false};
    case UnaryOpType::MaskShift5:
        return {bits & 31, false};
    default:
        throw std::logic_error("conversion not used here");
    }
}

uint64_t sign_extend_32(uint64_t bits) {
    return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(bits))));
}

// Takes the operation and its inputs apart from the row, so that binary rows (kind) and branch
// rows (test) share it. Each source is fetched, then converted, then combined. An operation not
// listed throws instead of giving a wrong value.
uint64_t evaluate(BinaryOpType kind, const BinaryOperands& inputs, const Instruction& instruction,
                  const Registers& registers) {
    const Value first = operand(inputs.sources[0], instruction, registers);
    const Value second = operand(inputs.sources[1], instruction, registers);
    const Converted lhs = convert(inputs.conversions[0], first.bits);
    const Converted rhs = convert(inputs.conversions[1], second.bits);
    // The left side's signedness decides for both; the right side's flag is not looked at.
    const auto less = [&] {
        return lhs.is_signed ? static_cast<int64_t>(lhs.bits) < static_cast<int64_t>(rhs.bits) : lhs.bits < rhs.bits;
    };
    switch (kind) {
    // Subtracting in 64 bits gives the same low word as a 32-bit subtraction, and the extension
    // drops the rest: 0 - 5 keeps 0xFFFFFFFB and yields 0xFFFFFFFFFFFFFFFB.
    case BinaryOpType::SubWord:
        return sign_extend_32(lhs.bits - rhs.bits);
    // Shift counts must stay below 64, where C++ defines the shift; a five-bit amount or
    // MaskShift5 ensures that.
    case BinaryOpType::SllWord:
        return sign_extend_32(lhs.bits << rhs.bits);
    // The upper half goes before the shift, or its bits would move down into the result.
    case BinaryOpType::SrlWord:
        return sign_extend_32((lhs.bits & 0xFFFFFFFF) >> rhs.bits);
    // Shifts all 64 bits as a signed value, so bits 32 and up do move down into the word.
    case BinaryOpType::SraWord:
        return sign_extend_32(static_cast<uint64_t>(static_cast<int64_t>(lhs.bits) >> rhs.bits));
    case BinaryOpType::CmpLt:
        return less() ? 1 : 0;
    case BinaryOpType::CmpEq:
        return lhs.bits == rhs.bits ? 1 : 0;
    case BinaryOpType::CmpNe:
        return lhs.bits != rhs.bits ? 1 : 0;
    case BinaryOpType::ConstFalse:
        return 0;
    default:
        throw std::logic_error("operation not used here");
    }
}

// Computes what the row of `id` gives for the fixture's instruction. The value is returned and
// `registers` is left unchanged, so a test can run several instructions on one setup.
uint64_t run_binary(InstrId id, const Registers& registers) {
    const Instruction instruction = first(id);
    const BinaryOp& row = binary_ops.at(id);
    return evaluate(row.kind, row.inputs, instruction, registers);
}

TEST(OperationTables, NeguSubtractsFromTheZeroRegister) {
    // negu v0,a1: rs is the zero register.
    const Instruction negu = first(InstrId::negu);
    // The row may read rs like any subtraction only because it names register 0, which Registers
    // holds as 0.
    EXPECT_EQ(negu.rs(), 0);
    Registers registers;
    registers.gpr[5] = 5;
    EXPECT_EQ(run_binary(InstrId::negu, registers), 0xFFFFFFFFFFFFFFFBu);
    registers.gpr[5] = 0xFFFFFFFF80000000; // the 32-bit minimum wraps to itself
    EXPECT_EQ(run_binary(InstrId::negu, registers), 0xFFFFFFFF80000000u);
}

TEST(OperationTables, SltiuComparesTheSignExtendedImmediateUnsigned) {
    // sltiu v0,a0,-1: below the all-ones value, everything.
    Registers registers;
    // A signed comparison would fail on the first three values, which are positive in 64 bits and
    // so not below -1. A zero-extended immediate, 0xFFFF, would fail on all but 0.
    for (const uint64_t value :
         {uint64_t{0}, uint64_t{0x7FFFFFFF}, uint64_t{0xFFFFFFFF}, uint64_t{0xFFFFFFFFFFFFFFFE}}) {
        registers.gpr[4] = value;
        EXPECT_EQ(run_binary(InstrId::sltiu, registers), 1u) << std::hex << value;
    }
    registers.gpr[4] = 0xFFFFFFFFFFFFFFFF;
    // Equal operands: the comparison is strict.
    EXPECT_EQ(run_binary(InstrId::sltiu, registers), 0u);
    // slti compares signed: -1 is not below -1, 0 is not below -1.
    registers.gpr[4] = 0;
    EXPECT_EQ(run_binary(InstrId::slti, registers), 0u);
}

TEST(OperationTables, ArithmeticShiftsUseTheWholeRegister) {
    // sra/srav shift the full 64-bit value, then keep the low 32 bits
    // sign-extended; srl/srlv shift only the low 32 bits.
    Registers registers;
    // Bit 32 tells the two kinds of shift apart: by 4, the whole register gives 0x18000000 and the
    // low word alone 0x08000000.
    registers.gpr[4] = 0x0000000180000000; // a0
    // 36 & 31 is 4, the amount the expected results need from the immediate forms too, so each
    // pair shares one result.
    registers.gpr[5] = 36;                 // a1: masked to 4
    EXPECT_EQ(run_binary(InstrId::sra, registers), 0x18000000u);
    EXPECT_EQ(run_binary(InstrId::srav, registers), 0x18000000u);
    EXPECT_EQ(run_binary(InstrId::srl, registers), 0x08000000u);
    EXPECT_EQ(run_binary(InstrId::srlv, registers), 0x08000000u);
    registers.gpr[4] = 0xFFFFFFFF80000000;
    EXPECT_EQ(run_binary(InstrId::sra, registers), 0xFFFFFFFFF8000000u);
    EXPECT_EQ(run_binary(InstrId::srl, registers), 0x08000000u);
    // The low word's only set bit is bit 31, which a left shift by 4 pushes out.
    EXPECT_EQ(run_binary(InstrId::sll, registers), 0u);
}

TEST(OperationTables, ConditionFlagBranches) {
    Registers registers;
    for (const bool flag : {false, true}) {
        registers.condition = flag;
        // The likely forms test the same condition as the plain ones; what sets them apart is the
        // is_likely flag.
        for (const auto& [id, taken] : {std::pair{InstrId::bc1t, flag}, std::pair{InstrId::bc1tl, flag},
                                        std::pair{InstrId::bc1f, !flag}, std::pair{InstrId::bc1fl, !flag}}) {
            const ConditionalBranchOp& row = conditional_branch_ops.at(id);
            EXPECT_EQ(evaluate(row.test, row.inputs, first(id), registers), taken ? 1u : 0u);
        }
    }
    EXPECT_TRUE(conditional_branch_ops.at(InstrId::bgezall).is_call);
    EXPECT_TRUE(conditional_branch_ops.at(InstrId::bgezall).is_likely);
    EXPECT_FALSE(conditional_branch_ops.at(InstrId::bgezal).is_likely);
}

TEST(OperationTables, SixtyFourBitRoundingHasNoRow) {
    // Asked by identity and not through the fixture, so the answer does not depend on what was
    // assembled.
    for (const InstrId id : {InstrId::trunc_l_s, InstrId::trunc_l_d, InstrId::round_l_s, InstrId::round_l_d,
                             InstrId::ceil_l_s, InstrId::ceil_l_d, InstrId::floor_l_s, InstrId::floor_l_d}) {
        EXPECT_EQ(table_of(id), Table::None) << r4300::instr_id_name(id);
    }
}

} // namespace
