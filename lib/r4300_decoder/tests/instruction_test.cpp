// Identities, fields and predicates of decoded instructions, on words that
// the cross assembler produced; expected values follow the R4300's encoding
// rules and the decoder's choice of pseudo-instructions.
#include <r4300_decoder/instruction.hpp>

#include <velmor_test/mips_elf.hpp>
#include <velmor_test/objdump_listing.hpp>

#include <gtest/gtest.h>

#include <map>

namespace {

using r4300::InstrId;
using r4300::Instruction;

// Gives the tests real words to decode: the ELF file turns a label into an address, and the
// objdump listing supplies the word at that address. Both fixtures must come from the same
// assembly, or labels would lead to the wrong instructions.
class AssembledInstructions : public ::testing::Test {
protected:
    // Runs once for the whole suite; the tests share the loaded fixtures and only read them.
    static void SetUpTestSuite() {
        elf = new velmor_test::MipsElf(MIPS_FIXTURES "/r4300_instructions.elf");
        listing = new std::vector<velmor_test::ListedInstruction>(
            velmor_test::read_objdump_listing(MIPS_FIXTURES "/r4300_instructions.objdump"));
    }
    static void TearDownTestSuite() {
        delete elf;
        delete listing;
    }

    static uint32_t address_of(const std::string& label) { return elf->symbol(label).value().value; }

    // Decodes the listed instruction whose address equals the label's. A label without one throws,
    // so the test fails instead of passing on nothing.
    static Instruction at_label(const std::string& label) {
        const uint32_t address = address_of(label);
        for (const auto& listed : *listing) {
            if (listed.vram == address) {
                return Instruction(listed.word, listed.vram);
            }
        }
        throw std::runtime_error("no instruction at " + label);
    }

    // The first assembled instruction that objdump names `mnemonic`.
    static Instruction first_named(const std::string& mnemonic) {
        for (const auto& listed : *listing) {
            // The space keeps a mnemonic from matching a longer one: "add" must not find "addu",
            // nor "j" find "jal".
            if (listed.text == mnemonic || listed.text.starts_with(mnemonic + ' ')) {
                return Instruction(listed.word, listed.vram);
            }
        }
        throw std::runtime_error("no " + mnemonic + " in the fixture");
    }

    static inline velmor_test::MipsElf* elf = nullptr;
    static inline std::vector<velmor_test::ListedInstruction>* listing = nullptr;
};

// Fixes which special forms the decoder recognizes. Only `nop`, `b` and `negu` replace the plain
// instruction; other uses of the zero register, such as `or` with zero or `sub` from zero, keep
// their own identity.
TEST_F(AssembledInstructions, PseudoInstructionChoices) {
    const std::map<std::string, InstrId> cases = {
        {"nop_word", InstrId::nop},        {"sll_zero_by_one", InstrId::sll}, {"b_always", InstrId::b},
        {"beq_to_zero", InstrId::beq},     {"bne_to_zero", InstrId::bne},     {"or_with_zero", InstrId::or_},
        {"addu_with_zero", InstrId::addu}, {"nor_with_zero", InstrId::nor},   {"bgezal_zero", InstrId::bgezal},
        {"subu_from_zero", InstrId::negu}, {"sub_from_zero", InstrId::sub},
    };
    for (const auto& [label, id] : cases) {
        EXPECT_EQ(at_label(label).id(), id) << label << ": " << at_label(label).disassemble();
    }
    // negu keeps its fields: rd = 0 - rt, with rs the zero register.
    const Instruction negu = at_label("subu_from_zero");
    EXPECT_EQ(negu.rs(), 0);
    EXPECT_EQ(negu.rt(), 4);
    EXPECT_EQ(negu.rd(), 2);
    EXPECT_EQ(negu.disassemble(), "negu v0,a0");
    // The space after the "b" tells it from "beq" and "bne".
    EXPECT_EQ(at_label("b_always").disassemble().substr(0, 2), "b ");
}

TEST_F(AssembledInstructions, FieldsAndImmediates) {
    const Instruction mfc0 = at_label("mfc0_status");
    EXPECT_EQ(mfc0.id(), InstrId::mfc0);
    EXPECT_EQ(mfc0.rt(), 12);
    EXPECT_EQ(mfc0.cop0_register(), 12);

    const Instruction cfc1 = at_label("cfc1_status");
    EXPECT_EQ(cfc1.id(), InstrId::cfc1);
    EXPECT_EQ(cfc1.rt(), 6);
    // Control register 31 is the float control/status register, which the disassembler writes as
    // "c1_fcsr".
    EXPECT_EQ(cfc1.cop1_control_register(), 31);

    const Instruction addiu = at_label("addiu_negative");
    EXPECT_EQ(addiu.rs(), 29);
    EXPECT_EQ(addiu.rt(), 29);
    // `immediate()` returns the raw 16 bits without sign extension; read as signed, this is -32.
    EXPECT_EQ(addiu.immediate(), 0xFFE0);

    const Instruction add_s = at_label("add_s_fields");
    EXPECT_EQ(add_s.id(), InstrId::add_s);
    // Three different numbers, so that an exchange of two fields would show.
    EXPECT_EQ(add_s.fd(), 6);
    EXPECT_EQ(add_s.fs(), 8);
    EXPECT_EQ(add_s.ft(), 10);

    const Instruction shift = first_named("dsra32");
    // The field as encoded; the instruction itself shifts by 32 more, 63 in all.
    EXPECT_EQ(shift.sa(), 31);
}

TEST_F(AssembledInstructions, BranchesAndTheirTargets) {
    struct Case {
        std::string mnemonic;
        bool likely;
        std::string target;
    };
    // The expected targets are labels, so the offset arithmetic is checked against addresses the
    // toolchain assigned rather than against the decoder's own formula. Each mnemonic is looked up
    // by its first occurrence in the listing.
    const Case branches[] = {
        {"beq", false, "back"},  {"bne", false, "ahead"},  {"blez", false, "back"},   {"bgtz", false, "ahead"},
        {"bltz", false, "back"}, {"bgez", false, "ahead"}, {"bltzal", false, "back"}, {"bgezal", false, "ahead"},
        {"beql", true, "back"},  {"bnel", true, "ahead"},  {"blezl", true, "back"},   {"bgtzl", true, "ahead"},
        {"bltzl", true, "back"}, {"bgezl", true, "ahead"}, {"bltzall", true, "back"}, {"bgezall", true, "ahead"},
        {"bc1f", false, "back"}, {"bc1t", false, "ahead"}, {"bc1fl", true, "back"},   {"bc1tl", true, "ahead"},
    };
    for (const Case& branch : branches) {
        const Instruction instruction = first_named(branch.mnemonic);
        EXPECT_TRUE(instruction.is_branch()) << branch.mnemonic;
        EXPECT_EQ(instruction.is_branch_likely(), branch.likely) << branch.mnemonic;
        EXPECT_EQ(instruction.branch_target(), address_of(branch.target)) << branch.mnemonic;
    }
    EXPECT_TRUE(at_label("b_always").is_branch());
    // `b` has an identity of its own, so it needs its own check that it still counts as a branch
    // and has a target.
    EXPECT_EQ(at_label("b_always").branch_target(), address_of("back"));

    // Jumps are no branches, but j and jal have targets.
    for (const char* jump : {"j", "jal", "jr", "jalr"}) {
        EXPECT_FALSE(first_named(jump).is_branch()) << jump;
    }
    EXPECT_EQ(first_named("j").branch_target(), address_of("back"));
    EXPECT_EQ(first_named("jal").branch_target(), address_of("ahead"));
    // `jr` goes to an address held in a register, which the word does not contain, so the answer
    // is 0.
    EXPECT_EQ(first_named("jr").branch_target(), 0u);
}

TEST_F(AssembledInstructions, JumpTargetsTakeTheRegionOfTheDelaySlot) {
    const Instruction here = at_label("j_across_region");
    // The target field is all ones, which shifted left by two gives 0x0FFFFFFC; the leading 8
    // comes from the address of the delay slot.
    EXPECT_EQ(here.branch_target(), 0x8FFFFFFCu);
    // The same word as the last word of a 256 MiB region: its delay slot,
    // and so its target, lie in the next region.
    EXPECT_EQ(Instruction(here.word(), 0x8FFFFFFC).branch_target(), 0x9FFFFFFCu);
    // A branch reaches back across zero without losing bits.
    EXPECT_EQ(Instruction(0x1000FFFF, 0x00000000).branch_target(), 0x00000000u);
    // The most negative offset, -32768 words or -0x20000 bytes: 0x10004 - 0x20000 wraps around to
    // 0xFFFF0004 in unsigned arithmetic.
    EXPECT_EQ(Instruction(0x10008000, 0x00010000).branch_target(), 0xFFFF0004u);
}

// Covers both flags for each mnemonic, so a register that is only read must give false. `sc`
// counts as writing rt because it stores its success flag there, while `mtc1`, `ctc1` and `sw`
// only read rt.
TEST_F(AssembledInstructions, WrittenRegisterFields) {
    struct Case {
        std::string mnemonic;
        bool rd;
        bool rt;
    };
    // Only general registers count: float and coprocessor destinations, hi,
    // lo and the link register of jal and the linking branches do not.
    const Case cases[] = {
        {"addu", true, false},     {"sll", true, false},     {"jalr", true, false},   {"mfhi", true, false},
        {"dsra32", true, false},   {"lw", false, true},      {"lui", false, true},    {"addiu", false, true},
        {"ldl", false, true},      {"ll", false, true},      {"sc", false, true},     {"mfc1", false, true},
        {"dmfc1", false, true},    {"cfc1", false, true},    {"mfc0", false, true},   {"mtc1", false, false},
        {"ctc1", false, false},    {"mtc0", false, false},   {"lwc1", false, false},  {"ldc1", false, false},
        {"sw", false, false},      {"jr", false, false},     {"jal", false, false},   {"mult", false, false},
        {"mthi", false, false},    {"bgezal", false, false}, {"add.s", false, false}, {"tge", false, false},
        {"syscall", false, false},
    };
    for (const Case& c : cases) {
        const Instruction instruction = first_named(c.mnemonic);
        EXPECT_EQ(instruction.modifies_rd(), c.rd) << c.mnemonic;
        EXPECT_EQ(instruction.modifies_rt(), c.rt) << c.mnemonic;
    }
    // The all-zero word has the encoding of a shift into rd, but as `nop` it must not report a
    // write.
    EXPECT_FALSE(at_label("nop_word").modifies_rd());
}

TEST(Instruction, UnknownWordsAreInvalid) {
    // One word for each way to fail: opcode 31, function code 1 under opcode 0, opcode 19, `lui`
    // with rs = 1, and `jr` with rd = 31.
    for (const uint32_t word : {0x7C000000u, 0x00000001u, 0x4C000000u, 0x3C200000u, 0x00A0F808u}) {
        const Instruction instruction(word, 0x80000000);
        EXPECT_FALSE(instruction.is_valid()) << std::hex << word;
        // An invalid word still has a mnemonic, so it can be printed as data.
        EXPECT_EQ(instruction.opcode_name(), ".word");
    }
}

} // namespace
