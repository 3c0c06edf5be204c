// The identity of a decoded instruction: one value per instruction of the
// console's CPU that the decoder tells apart, plus `invalid`.
#pragma once

#include <cstddef>
#include <cstdint>

namespace r4300 {

enum class InstrId : uint16_t {
#define R4300_INSTRUCTION(identity, mnemonic, format, properties) identity,
#include <r4300_decoder/instructions.def>
#undef R4300_INSTRUCTION
};

// The number of identities, for tables indexed by identity.
inline constexpr std::size_t instr_id_count = static_cast<std::size_t>(InstrId::invalid) + 1;

} // namespace r4300
