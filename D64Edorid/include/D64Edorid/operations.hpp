// The operation tables: most instructions the translator handles are data.
// Each table maps a decoded instruction's identity to a record of what kind
// of operation it is, where its result goes, where its inputs come from and
// how each input is converted, and which float checks it needs. A generator
// turns a record, together with the instruction's fields, into code.
// Instructions with control flow or side effects (jumps, calls, returns,
// multiply and divide, coprocessor control registers, system calls, traps)
// have no row; the translation walk handles them itself.
#pragma once

#include <r4300_decoder/instr_id.hpp>

#include <array>
#include <cstdint>
#include <unordered_map>

namespace D64Edorid {

enum class Operand {
    GprRd,
    GprRs,
    GprRt,
    FdSingle,
    FsSingle,
    FtSingle,
    FdDouble,
    FsDouble,
    FtDouble,
    // The raw 32-bit word of a float register: the low word of an even
    // register's slot, or the word the odd-register view reaches (it follows
    // the float mode).
    FdLow32,
    FsLow32,
    FtLow32,
    FdHigh32,
    FsHigh32,
    FtHigh32,
    FdRaw64,
    FsRaw64,
    FtRaw64,
    ImmUnsigned16,
    ImmSigned16,
    ShiftAmount,
    ShiftAmountPlus32,
    CondFlag,
    HiReg,
    LoReg,
    ConstZero,
};

// A one-input operation, also the conversion applied to each input of a
// two-input operation.
enum class UnaryOpType {
    NoOp,
    SignExtend32,
    ZeroExtend32,
    AsSigned64,
    AsUnsigned64,
    LuiShift,
    MaskShift5,
    MaskShift6,
    CastInt32,
    NegateS,
    NegateD,
    AbsS,
    AbsD,
    SqrtS,
    SqrtD,
    CvtSW,
    CvtDW,
    CvtSL,
    CvtDL,
    CvtDS,
    CvtSD,
    CvtWS,
    CvtWD,
    CvtLS,
    CvtLD,
    TruncWS,
    TruncWD,
    TruncLS,
    TruncLD,
    RoundWS,
    RoundWD,
    RoundLS,
    RoundLD,
    CeilWS,
    CeilWD,
    CeilLS,
    CeilLD,
    FloorWS,
    FloorWD,
    FloorLS,
    FloorLD,
};

enum class BinaryOpType {
    AddWord,
    SubWord,
    AddDword,
    SubDword,
    AddS,
    SubS,
    MulS,
    DivS,
    AddD,
    SubD,
    MulD,
    DivD,
    BitAnd,
    BitOr,
    BitXor,
    BitNor,
    SllWord,
    SrlWord,
    SraWord,
    SllDword,
    SrlDword,
    SraDword,
    // Signed when the first input's conversion is AsSigned64, else unsigned.
    CmpEq,
    CmpNe,
    CmpLt,
    CmpLe,
    CmpGt,
    CmpGe,
    // Ordered float compares: false when either input is a NaN.
    CmpEqS,
    CmpLtS,
    CmpLeS,
    CmpEqD,
    CmpLtD,
    CmpLeD,
    // Unordered float compares: true when either input is a NaN, else the
    // ordered comparison (CmpUn* is true for NaN inputs only).
    CmpUnS,
    CmpUeqS,
    CmpUltS,
    CmpUleS,
    CmpUnD,
    CmpUeqD,
    CmpUltD,
    CmpUleD,
    LoadDword,
    LoadWord,
    LoadWordU,
    LoadHalf,
    LoadHalfU,
    LoadByte,
    LoadByteU,
    LoadDwordLeft,
    LoadDwordRight,
    LoadWordLeft,
    LoadWordRight,
    ConstFalse,
};

enum class StoreOpType {
    StoreDword,
    StoreDwordLeft,
    StoreDwordRight,
    StoreWord,
    StoreWordLeft,
    StoreWordRight,
    StoreHalf,
    StoreByte,
    StoreFprDword,
    StoreFprWord,
};

struct UnaryOp {
    UnaryOpType kind;
    Operand dest;
    Operand src;
    bool fr_check = false;  // a float-mode check of every float operand first
    bool nan_check = false; // a NaN check of every single or double input first
};

struct BinaryOperands {
    std::array<UnaryOpType, 2> conversions;
    std::array<Operand, 2> sources;
};

struct BinaryOp {
    BinaryOpType kind;
    Operand dest;
    BinaryOperands inputs;
    bool fr_check = false;
    bool nan_check = false;
};

struct ConditionalBranchOp {
    BinaryOpType test; // one of the six integer comparisons
    BinaryOperands inputs;
    bool is_call;   // taken, it calls and returns after the delay slot
    bool is_likely; // the delay slot runs only when the branch is taken
};

// The address is always the base register (GprRs) plus the signed immediate.
struct StoreOp {
    StoreOpType kind;
    Operand value;
};

// A decoded instruction as the generators see it: its fields and the
// relocation that applies to it.
struct InstructionContext {
    int32_t rd = 0;
    int32_t rs = 0;
    int32_t rt = 0;
    int32_t sa = 0;
    int32_t fd = 0;
    int32_t fs = 0;
    int32_t ft = 0;
    int32_t fcr = 0;
    uint16_t immediate = 0;
    bool reloc_is_reference = false; // the target section index is a reference section index
    uint8_t reloc_kind = 0;          // ELF MIPS relocation type, 0 when none
    uint32_t reloc_section = 0;
    uint32_t reloc_offset = 0;
};

// The register number an operand kind names in an instruction: rd, rs or
// rt for general registers, fd, fs or ft for float registers; 0 for the
// other kinds.
// Inline: the translation asks it of every operand.
inline int operand_register(Operand kind, const InstructionContext& ctx) {
    switch (kind) {
    case Operand::GprRd:
        return ctx.rd;
    case Operand::GprRs:
        return ctx.rs;
    case Operand::GprRt:
        return ctx.rt;
    case Operand::FdSingle:
    case Operand::FdDouble:
    case Operand::FdLow32:
    case Operand::FdHigh32:
    case Operand::FdRaw64:
        return ctx.fd;
    case Operand::FsSingle:
    case Operand::FsDouble:
    case Operand::FsLow32:
    case Operand::FsHigh32:
    case Operand::FsRaw64:
        return ctx.fs;
    case Operand::FtSingle:
    case Operand::FtDouble:
    case Operand::FtLow32:
    case Operand::FtHigh32:
    case Operand::FtRaw64:
        return ctx.ft;
    default:
        return 0;
    }
}

inline bool is_float_operand(Operand kind) { return kind >= Operand::FdSingle && kind <= Operand::FtRaw64; }

// Process-wide constants, filled during static initialisation; an identity
// is in at most one of them.
extern const std::unordered_map<r4300::InstrId, UnaryOp> unary_ops;
extern const std::unordered_map<r4300::InstrId, BinaryOp> binary_ops;
extern const std::unordered_map<r4300::InstrId, ConditionalBranchOp> conditional_branch_ops;
extern const std::unordered_map<r4300::InstrId, StoreOp> store_ops;

} // namespace D64Edorid
