// The source-text generator: the text of single operations, and the whole
// translated module written as source text, compiled with the host compiler
// (source_text/), giving the same registers, memory and rounding mode as the
// live generator's code for the same inputs.
#include "translated_module.hpp"

#include <D64Edorid/c_generator.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace {

using d64_test::Case;
using d64_test::FloatMode;
using d64_test::pattern;
using d64_test::TranslatedModule;
using d64_test::word;
using D64Edorid::CGenerator;
using D64Edorid::InstructionContext;
using r4300::InstrId;

// MIPS numbers of the argument registers, used as the register index in a case's gprs and
// pointers.
constexpr int a0 = 4, a1 = 5, a2 = 6, a3 = 7;

// Renders one operation on a fresh stream, so the returned string holds that operation's text and
// nothing from an earlier one.
std::string binary(InstrId id, const InstructionContext& ctx) {
    std::ostringstream text;
    CGenerator(text).process_binary_op(D64Edorid::binary_ops.at(id), ctx);
    return text.str();
}

std::string unary(InstrId id, const InstructionContext& ctx) {
    std::ostringstream text;
    CGenerator(text).process_unary_op(D64Edorid::unary_ops.at(id), ctx);
    return text.str();
}

// Sets the register fields and the shift amount; every other field keeps what InstructionContext
// starts with, so a test adds just the fields its operation reads.
InstructionContext registers(int rd, int rs, int rt, int sa = 0) {
    InstructionContext ctx;
    ctx.rd = rd;
    ctx.rs = rs;
    ctx.rt = rt;
    ctx.sa = sa;
    return ctx;
}

// Takes the raw 16 bits of the instruction. Whether they are signed is up to the operation: 0xFFF0
// is expected as -0X10 from addiu (0xFFF0 - 0x10000) but as 0XFFF0 from ori.
InstructionContext immediate(int rt, int rs, uint16_t value) {
    InstructionContext ctx = registers(0, rs, rt);
    ctx.immediate = value;
    return ctx;
}

// Compares exact strings, spacing and line ends included, so any change to the generator's wording
// has to be repeated here. Register 0 has two roles: as a source it renders as the literal 0, and
// as a destination it makes the whole statement vanish.
TEST(SourceText, OperationsRenderAsTheirText) {
    EXPECT_EQ(binary(InstrId::addu, registers(2, 4, 0)), "ctx->r2 = ADD32(ctx->r4, 0);\n");
    EXPECT_EQ(binary(InstrId::nor, registers(2, 4, 5)), "ctx->r2 = ~(ctx->r4 | ctx->r5);\n");
    EXPECT_EQ(binary(InstrId::sll, registers(2, 0, 4, 3)), "ctx->r2 = S32(ctx->r4 << 3);\n");
    EXPECT_EQ(binary(InstrId::addiu, immediate(2, 4, 0xFFF0)), "ctx->r2 = ADD32(ctx->r4, -0X10);\n");
    EXPECT_EQ(binary(InstrId::ori, immediate(2, 4, 0xFFF0)), "ctx->r2 = ctx->r4 | 0XFFF0;\n");
    EXPECT_EQ(binary(InstrId::slt, registers(2, 4, 5)), "ctx->r2 = SIGNED(ctx->r4) < SIGNED(ctx->r5) ? 1 : 0;\n");
    EXPECT_EQ(binary(InstrId::addu, registers(0, 4, 5)), "") << "register 0 keeps its zero";

    // Unordered compares hold for a NaN: C's quiet comparisons, negated.
    InstructionContext floats;
    floats.fs = 12;
    floats.ft = 14;
    EXPECT_EQ(binary(InstrId::c_ult_s, floats), "c1cs = !isgreaterequal(ctx->f12.fl, ctx->f14.fl);\n");
    EXPECT_EQ(binary(InstrId::c_ngle_d, floats), "c1cs = isunordered(ctx->f12.d, ctx->f14.d);\n");

    // A single in an odd register has no fixed place in the context, so it is read through f_odd,
    // here at element (3 - 1) * 2 = 4. An even register's low word can be named directly.
    InstructionContext odd;
    odd.rt = 2;
    odd.fs = 3;
    EXPECT_EQ(unary(InstrId::mfc1, odd), "ctx->r2 = (int32_t)ctx->f_odd[(3 - 1) * 2];\n");
    odd.fs = 2;
    EXPECT_EQ(unary(InstrId::mfc1, odd), "ctx->r2 = (int32_t)ctx->f2.u32l;\n");

    // For a relocated lui the section and offset take the place of the immediate, so 0x1234 must
    // not appear in the text. Kind 5 gives the high-half macro, while kind 2 on the same
    // instruction has to be refused with an exception.
    InstructionContext relocated = immediate(2, 0, 0x1234);
    relocated.reloc_kind = 5;
    relocated.reloc_is_reference = true;
    relocated.reloc_section = 3;
    relocated.reloc_offset = 0x1A0;
    EXPECT_EQ(unary(InstrId::lui, immediate(2, 0, 0x8765)), "ctx->r2 = S32(U32(0X8765) << 16);\n")
        << "shifted unsigned, so that the top bit does not overflow a C int";
    EXPECT_EQ(unary(InstrId::lui, relocated), "ctx->r2 = S32(U32(REF_RELOC_HI16(3, 0X1A0)) << 16);\n");
    relocated.reloc_kind = 2;
    EXPECT_THROW(unary(InstrId::lui, relocated), std::runtime_error);

    // These calls append to one stream, so the expected string is their texts joined in call
    // order; moving a call means moving its part of the string.
    std::ostringstream branches;
    const CGenerator generator(branches);
    // The two coprocessor branches test c1cs alone, which is why their register numbers are all
    // zero and leave no trace in the text.
    generator.emit_branch_condition(D64Edorid::conditional_branch_ops.at(InstrId::bc1f), registers(0, 0, 0));
    generator.emit_branch_condition(D64Edorid::conditional_branch_ops.at(InstrId::bc1t), registers(0, 0, 0));
    generator.emit_branch_condition(D64Edorid::conditional_branch_ops.at(InstrId::beq), registers(0, 4, 5));
    generator.emit_trap(0x80001234, 7);
    generator.emit_cop0_status_write(8);
    // With trace_mode set, the return text has to begin with TRACE_RETURN(). It follows the status
    // write without a line break, since that write ends at its semicolon.
    D64Edorid::Context traced;
    traced.trace_mode = true;
    generator.emit_return(traced, 0);
    EXPECT_EQ(branches.str(), "if (!c1cs) {\nif (c1cs) {\nif (ctx->r4 == ctx->r5) {\n"
                              "trap(__FILE__, __func__, 0x80001234, 7);\n"
                              "cop0_status_write(ctx, ctx->r8);TRACE_RETURN()\n    return;\n");
    // The cast makes an operation value by number to reach the generator's error path: it must
    // throw instead of writing a store.
    EXPECT_THROW(generator.process_store_op({static_cast<D64Edorid::StoreOpType>(10), D64Edorid::Operand::GprRt},
                                            registers(0, 4, 5)),
                 std::runtime_error);
}

// The same inputs through both forms of the module, each with console
// memory of its own (the module keeps data there).
void expect_same_as_live(const std::vector<Case>& cases, FloatMode mode) {
    // Data that a function changes outside the scratch area carries over to the next case. Both
    // modules therefore start fresh and run the same cases in the same order, and reordering the
    // list may change what a later case sees.
    TranslatedModule live_module;
    TranslatedModule source_module;
    for (std::size_t i = 0; i < cases.size(); i++) {
        SCOPED_TRACE("case " + std::to_string(i) + " of " + cases[i].function);
        const d64_test::MachineState live = live_module.run(cases[i], mode, TranslatedModule::Code::Live);
        const d64_test::MachineState source = source_module.run(cases[i], mode, TranslatedModule::Code::SourceText);
        // Every register is compared, the stack pointer and return address too, because both forms
        // run with the same addresses and need no exceptions.
        for (int r = 0; r < 32; r++) {
            EXPECT_EQ(source.gpr[r], live.gpr[r]) << "r" << r;
            EXPECT_EQ(source.fpr[r], live.fpr[r]) << "f" << r;
        }
        // This is the rounding field read back from the host after the call, not a full control
        // register.
        EXPECT_EQ(source.fcr31, live.fcr31);
        EXPECT_EQ(source.memory, live.memory);
    }
}

// Integer and memory functions, run in one float mode; the parameterized test further down covers
// both modes. The operands include INT32_MIN, INT64_MIN together with -1, and a zero second
// operand, where plain C arithmetic could overflow or divide by zero.
TEST(SourceText, TheWrittenModuleComputesWhatTheLiveModuleComputes) {
    std::vector<Case> cases = {
        {"arith_mix", {{a0, word(0x12345678)}, {a1, word(0x87654321)}, {a2, word(0x7FFFFFFF)}, {a3, 5}}},
        {"arith_mix", {{a0, word(INT32_MIN)}, {a1, 0}, {a2, word(0x80000001)}, {a3, 31}}},
        {"delay_slots", {{a0, 1}, {a1, 5}}},
        {"likely_branches", {{a0, 1}, {a1, 2}, {a2, word(-3)}, {a3, 7}}},
        {"likely_branches", {{a0, 5}, {a1, 5}, {a2, 4}, {a3, word(-1)}}},
        {"tail_calls", {{a0, 1}, {a1, 1}}},
        {"calls_inner", {{a0, word(-200)}, {a1, 7}}},
        {"products_quotients", {{a0, word(-100)}, {a1, 7}}},
        {"products_quotients", {{a0, word(-5)}, {a1, 0}}},
        {"doubleword_products", {{a0, 0x123456789ABCDEF}, {a1, static_cast<uint64_t>(-0xFEDCBA987)}}},
        {"doubleword_products", {{a0, static_cast<uint64_t>(INT64_MIN)}, {a1, static_cast<uint64_t>(-1)}}},
        {"doubleword_products", {{a0, static_cast<uint64_t>(-9)}, {a1, 0}}},
        {"doubleword_arith", {{a0, 0x123456789ABCDEF0}, {a1, static_cast<uint64_t>(-0x1122334455667788)}, {a2, 3}}},
        {"control_register_round_trip", {{a0, 0x01000003}}},
    };
    // Nine cases, -1 through 7, so a negative argument is run as well as the small positive ones.
    for (int x = -1; x <= 7; x++) {
        cases.push_back({"pick", {{a0, word(x)}}});
    }
    cases.push_back({"twice", {{a0, 3}, {a1, 13}}});
    for (const uint8_t seed : {0x11, 0x9C}) {
        cases.push_back(d64_test::unaligned_words_case(seed));
        Case doublewords{
            "doubleword_memory",
            {{a1, 0x0123456789ABCDEF}, {a2, 0x8877665544332211}, {a3, static_cast<uint64_t>(-0x55AA55AA55AA55A)}}};
        // A pointer entry is an offset into the scratch area, not an address: run() adds the
        // scratch address, so offset 0 makes a0 point at the first pattern byte.
        doublewords.pointers = {{a0, 0}};
        doublewords.memory = pattern(80, seed);
        cases.push_back(doublewords);
    }
    // The pointer sits 64 bytes into 96 bytes of pattern, so there is known data on both sides of
    // it, 64 bytes below and 32 from it upward. The low byte of 0x7F80 is negative as a signed
    // byte although the halfword is positive, which tells the two widths apart.
    Case loads{"loads_stores", {{a1, word(0x89ABCDEF)}, {a2, 0x7F80}}};
    loads.pointers = {{a0, 64}};
    loads.memory = pattern(96, 0x42);
    cases.push_back(loads);
    expect_same_as_live(cases, FloatMode::Fr1);
}

class SourceTextFloats : public testing::TestWithParam<FloatMode> {};

// Runs the same float inputs with the registers laid out either as 32 full doubles or as even and
// odd halves. The cases are built inside the test because the placement of a double depends on the
// mode.
TEST_P(SourceTextFloats, FloatsInEitherModeMatchTheLiveModule) {
    const FloatMode mode = GetParam();
    // The float's bits go in the low word and the high word stays zero.
    const auto single = [](float value) { return static_cast<uint64_t>(std::bit_cast<uint32_t>(value)); };
    // Places a double the way the mode expects it. In Fr1 one register takes all 64 bits;
    // otherwise reg takes the low word and reg + 1 the high word, so reg must be even. For -1.5,
    // 0xBFF8000000000000, at register 14 that gives f14 = 0 and f15 = 0xBFF80000.
    const auto double_ = [&](std::vector<std::pair<int, uint64_t>>& registers, int reg, double value) {
        const uint64_t bits = std::bit_cast<uint64_t>(value);
        if (mode == FloatMode::Fr1) {
            registers.emplace_back(reg, bits);
        } else {
            registers.emplace_back(reg, static_cast<uint32_t>(bits));
            registers.emplace_back(reg + 1, bits >> 32);
        }
    };
    std::vector<Case> cases;
    // The mode number goes in as the argument a0, not through the case's fcr31. The ties separate
    // the modes: 2.5 becomes 2 to nearest and 3 upward, while -2.5 becomes -2 toward zero and -3
    // downward.
    for (uint32_t rounding = 0; rounding < 4; rounding++) {
        for (const auto& [x, y] : {std::pair{2.5f, -1.5}, std::pair{-2.5f, 2.5}, std::pair{3.7f, -0.5}}) {
            Case c{"rounding_modes", {{a0, rounding}}};
            c.fprs = {{12, single(x)}, {18, single(1e-8f)}};
            double_(c.fprs, 14, y);
            double_(c.fprs, 16, 0.1);
            cases.push_back(c);
        }
    }
    // The second set goes past the narrower types: -1e10 does not fit a 32-bit integer and 1e-300
    // is below the range of a float.
    for (const auto& [x, y, p, q] : {std::tuple{1.5f, 0.1f, 2.75, 0.3}, std::tuple{-1e10f, 3.0f, 1e-300, 7.0}}) {
        Case arith{"float_arith", {{a0, word(-7)}, {a1, 123456789}}};
        arith.fprs = {{12, single(x)}, {14, single(y)}};
        double_(arith.fprs, 16, p);
        double_(arith.fprs, 18, q);
        cases.push_back(arith);
        Case compares{"float_compares", {}};
        // The comparisons reuse the registers of the arithmetic case, so values added there are
        // compared here too.
        compares.fprs = arith.fprs;
        cases.push_back(compares);
    }
    // Puts a NaN in f12 and another in the double at 18, beside negative zero and infinity, so
    // that conditions which differ just for unordered operands are told apart.
    Case conditions{"compare_conditions", {}};
    conditions.fprs = {{12, single(std::numeric_limits<float>::quiet_NaN())}, {14, single(-0.0f)}};
    double_(conditions.fprs, 16, std::numeric_limits<double>::infinity());
    double_(conditions.fprs, 18, std::numeric_limits<double>::quiet_NaN());
    cases.push_back(conditions);
    Case words{"float_words", {{a0, 0x3FF00000}, {a1, 0x40000000}}};
    words.pointers = {{a2, 0}};
    words.memory = pattern(64, 0x30);
    // These are single words in even registers, so they need no split and mean the same in both
    // modes.
    words.fprs = {{0, 0x22222222}, {4, 0x66666666}, {6, 0xAAAAAAAA}};
    cases.push_back(words);
    expect_same_as_live(cases, mode);
}

INSTANTIATE_TEST_SUITE_P(FloatModes, SourceTextFloats, testing::Values(FloatMode::Fr0, FloatMode::Fr1),
                         [](const testing::TestParamInfo<FloatMode>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter's name, and each name must be unique within the suite.
                             return std::string(info.param == FloatMode::Fr0 ? "FR0" : "FR1");
                         });

} // namespace
