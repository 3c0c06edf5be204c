// The decoder against the MIPS cross objdump, word by word: the assembled
// listing of every instruction, and the generated sweep of every opcode
// class. The text carries the identity and every field, so agreeing on it
// means agreeing on both.
#include <r4300_decoder/instruction.hpp>

#include <velmor_test/objdump_listing.hpp>

#include <gtest/gtest.h>

#include <set>

namespace {

int count_disagreements(const std::vector<velmor_test::ListedInstruction>& listing) {
    int disagreements = 0;
    for (const auto& listed : listing) {
        const r4300::Instruction instruction(listed.word, listed.vram);
        const std::string expected = velmor_test::decoder_text_for(listed.word, listed.text);
        if (instruction.disassemble() != expected) {
            // Report the first few in full; the count tells the rest.
            if (++disagreements <= 20) {
                ADD_FAILURE() << std::hex << "word 0x" << listed.word << " at 0x" << listed.vram << ": decoded \""
                              << instruction.disassemble() << "\", objdump \"" << listed.text << "\"";
            }
        }
    }
    return disagreements;
}

} // namespace

TEST(DecoderAgainstObjdump, EveryAssembledInstruction) {
    const auto listing = velmor_test::read_objdump_listing(MIPS_FIXTURES "/r4300_instructions.objdump");
    EXPECT_EQ(count_disagreements(listing), 0);
}

TEST(DecoderAgainstObjdump, GeneratedWordsOfEveryOpcodeClass) {
    const auto listing = velmor_test::read_objdump_listing(MIPS_FIXTURES "/sweep.objdump");
    EXPECT_EQ(count_disagreements(listing), 0);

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
