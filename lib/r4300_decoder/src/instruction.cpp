/*
 * Decodes a word once, at construction, and keeps its identity and properties, so that the
 * predicates need no table lookup.
 */
#include "instruction_info.hpp"

#include <r4300_decoder/instruction.hpp>

namespace r4300 {

static_assert(Instruction::branch_property == property::Branch && Instruction::likely_property == property::Likely &&
              Instruction::jumps_property == property::Jumps && Instruction::writes_rd_property == property::WritesRd &&
              Instruction::writes_rt_property == property::WritesRt);

// Members initialize in declaration order, so `id_` must stay declared before `properties_`.
Instruction::Instruction(uint32_t word, uint32_t vram)
    : word_(word), vram_(vram), id_(decode_id(word)), properties_(instruction_info(id_).properties) {}

std::string_view Instruction::opcode_name() const { return instruction_info(id_).mnemonic; }

} // namespace r4300
