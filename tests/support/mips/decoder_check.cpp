#include <velmor_test/decoder_check.hpp>

#include <r4300_decoder/instruction.hpp>

#include <cstdio>

namespace velmor_test {

std::vector<std::string> decoder_disagreements(const std::vector<ListedInstruction>& listing) {
    std::vector<std::string> disagreements;
    for (const ListedInstruction& listed : listing) {
        const r4300::Instruction instruction(listed.word, listed.vram);
        const std::string decoded = instruction.disassemble();
        if (decoded == decoder_text_for(listed.word, listed.text)) {
            continue;
        }
        char where[40];
        std::snprintf(where, sizeof where, "word 0x%08x at 0x%08x: ", listed.word, listed.vram);
        disagreements.push_back(where + ("decoded \"" + decoded + "\", objdump \"" + listed.text + "\""));
    }
    return disagreements;
}

} // namespace velmor_test
