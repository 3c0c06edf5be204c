#pragma once

#include <cstdint>

namespace spirv_opnames {

// The opcode's name as the SPIR-V grammar spells it ("OpIAdd"), or "Unknown".
const char* SpvOpToString(uint32_t opcode);

} // namespace spirv_opnames
