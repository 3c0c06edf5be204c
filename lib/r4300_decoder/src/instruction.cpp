#include "instruction_info.hpp"

#include <r4300_decoder/instruction.hpp>

namespace r4300 {

Instruction::Instruction(uint32_t word, uint32_t vram) : word_(word), vram_(vram), id_(decode_id(word)) {}

bool Instruction::is_branch() const { return (instruction_info(id_).properties & property::Branch) != 0; }

bool Instruction::is_branch_likely() const { return (instruction_info(id_).properties & property::Likely) != 0; }

uint32_t Instruction::branch_target() const {
    const uint8_t properties = instruction_info(id_).properties;
    if ((properties & property::Branch) != 0) {
        const int32_t offset = static_cast<int16_t>(immediate()) * 4;
        return vram_ + 4 + static_cast<uint32_t>(offset);
    }
    if ((properties & property::Jumps) != 0) {
        // A jump keeps the top four bits of its delay slot's address.
        return ((vram_ + 4) & 0xF0000000) | ((word_ & 0x03FFFFFF) << 2);
    }
    return 0;
}

bool Instruction::modifies_rd() const { return (instruction_info(id_).properties & property::WritesRd) != 0; }

bool Instruction::modifies_rt() const { return (instruction_info(id_).properties & property::WritesRt) != 0; }

std::string_view Instruction::opcode_name() const { return instruction_info(id_).mnemonic; }

} // namespace r4300
