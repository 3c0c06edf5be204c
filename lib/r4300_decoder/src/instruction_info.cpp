/*
 * Expands the instruction list into a constant table and answers lookups by indexing it.
 */
#include "instruction_info.hpp"

#include <array>

namespace r4300 {

namespace {

using namespace property;

// `InstrId` expands the same list in the same order, so an identity's value is its index here.
constexpr std::array<InstructionInfo, instr_id_count> infos = {{
#define R4300_INSTRUCTION(identity, mnemonic, format, properties) {mnemonic, Format::format, properties},
#include <r4300_decoder/instructions.def>
#undef R4300_INSTRUCTION
}};

} // namespace

const InstructionInfo& instruction_info(InstrId id) { return infos[static_cast<std::size_t>(id)]; }

std::string_view instr_id_name(InstrId id) { return instruction_info(id).mnemonic; }

} // namespace r4300
