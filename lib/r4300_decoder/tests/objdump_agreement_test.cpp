// The decoder against the MIPS cross objdump, word by word: the assembled
// listing of every instruction, and the generated sweep of every opcode
// class. The text carries the identity and every field, so agreeing on it
// means agreeing on both.
#include <r4300_decoder/instruction.hpp>

#include <velmor_test/decoder_check.hpp>

#include <gtest/gtest.h>

#include <set>

namespace {

void expect_agreement(const std::vector<velmor_test::ListedInstruction>& listing) {
    const auto disagreements = velmor_test::decoder_disagreements(listing);
    // The first few in full; the count tells the rest.
    for (std::size_t i = 0; i < disagreements.size() && i < 20; i++) {
        ADD_FAILURE() << disagreements[i];
    }
    EXPECT_EQ(disagreements.size(), 0u);
}

} // namespace

TEST(DecoderAgainstObjdump, EveryAssembledInstruction) {
    expect_agreement(velmor_test::read_objdump_listing(MIPS_FIXTURES "/r4300_instructions.objdump"));
}

TEST(DecoderAgainstObjdump, GeneratedWordsOfEveryOpcodeClass) {
    const auto listing = velmor_test::read_objdump_listing(MIPS_FIXTURES "/sweep.objdump");
    expect_agreement(listing);

    // The sweep reaches every identity, so every one was compared.
    std::set<r4300::InstrId> seen;
    for (const auto& listed : listing) {
        seen.insert(r4300::Instruction(listed.word, listed.vram).id());
    }
    for (std::size_t i = 0; i < r4300::instr_id_count; i++) {
        const auto id = static_cast<r4300::InstrId>(i);
        EXPECT_TRUE(seen.contains(id)) << r4300::instr_id_name(id);
    }
}
