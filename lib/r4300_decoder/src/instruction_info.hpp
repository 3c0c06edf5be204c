// What the decoder knows of each identity besides its encoding: its mnemonic,
// how its operands are written and its properties.
#pragma once

#include <r4300_decoder/instr_id.hpp>

#include <cstdint>
#include <string_view>

namespace r4300 {

enum class Format : uint8_t {
    None,
    Nop,
    RdRsRt,
    RdRt,
    RdRtSa,
    RdRtRs,
    Rs,
    Rd,
    Jalr,
    RsRt,
    DivRsRt,
    TrapRsRt,
    Syscall,
    Break,
    BranchRsRt,
    BranchRs,
    BranchTarget,
    Jump,
    RtRsSigned,
    RtRsUnsigned,
    RtUnsigned,
    RsImmediate,
    GprMemory,
    FprMemory,
    Cop2Memory,
    Cache,
    GprCop0,
    GprFpr,
    GprCop1Control,
    GprCop2,
    CopOperation,
    FdFsFt,
    FdFs,
    FsFt,
    Invalid,
};

namespace property {
inline constexpr uint8_t Branch = 1;
inline constexpr uint8_t Likely = 2;
inline constexpr uint8_t Jumps = 4;
inline constexpr uint8_t WritesRd = 8;
inline constexpr uint8_t WritesRt = 16;
} // namespace property

struct InstructionInfo {
    std::string_view mnemonic;
    Format format;
    uint8_t properties;
};

const InstructionInfo& instruction_info(InstrId id);

// The identity of a word, from its encoding alone.
InstrId decode_id(uint32_t word);

} // namespace r4300
