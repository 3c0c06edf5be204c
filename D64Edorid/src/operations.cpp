/*
 * Describes MIPS instructions as data, so that a generator can translate most of them without a
 * case for each. A row is found by instruction identity and names the operation, the operand that
 * receives the result and the operands read, with a cast or mask to apply to each input where one
 * is needed. Separate tables cover one-input operations, two-input operations including loads,
 * conditional branches and stores. The translation walk looks up an instruction's row, emits the
 * float checks the row asks for and hands the row to the generator together with the instruction's
 * register numbers.
 */
#include <D64Edorid/operations.hpp>

namespace D64Edorid {

namespace {

using r4300::InstrId;
using enum Operand;
using enum UnaryOpType;
using enum BinaryOpType;
using enum StoreOpType;

// Names the flag in a row that asks for a check of the float register mode. The walk makes the
// check for every float register in the row, result and inputs alike, when the generator checks
// floats.
constexpr bool fr_check = true;
// Names the flag that asks for a NaN check. The walk applies it to inputs read as single or double
// and not to the result.
constexpr bool nan_check = true;

// Inputs of the common shapes.
constexpr BinaryOperands rs_rt{{NoOp, NoOp}, {GprRs, GprRt}};
// For arithmetic, comparisons and addresses: the 16-bit immediate is sign-extended, so 0xFFFC
// stands for -4.
constexpr BinaryOperands rs_signed_immediate{{NoOp, NoOp}, {GprRs, ImmSigned16}};
// For andi, ori and xori, which zero-extend the immediate: 0xFFFC stays 65532 and leaves the upper
// bits of the mask clear.
constexpr BinaryOperands rs_unsigned_immediate{{NoOp, NoOp}, {GprRs, ImmUnsigned16}};
// Shared by arithmetic and compares. The order matters for subtraction, division and the less-than
// compares: fs is the left side and ft the right.
constexpr BinaryOperands fs_ft_single{{NoOp, NoOp}, {FsSingle, FtSingle}};
constexpr BinaryOperands fs_ft_double{{NoOp, NoOp}, {FsDouble, FtDouble}};
// The register is cast to signed before it is compared with zero. Taken as unsigned, "less than
// zero" could not hold and "at least zero" would hold for every value.
constexpr BinaryOperands rs_against_zero{{AsSigned64, NoOp}, {GprRs, ConstZero}};
// The flag left by the last float compare, tested against zero: bc1f branches when they are equal,
// bc1t when they differ.
constexpr BinaryOperands condition_flag{{NoOp, NoOp}, {CondFlag, ConstZero}};

} // namespace

// A row gives the operation, the destination, the source and then the float mode and NaN flags,
// which are left out where they are not wanted. NoOp marks a plain move, where the operands alone
// decide how the bits are read: mtc1 writes the low 32 bits of a float register, dmtc1 all 64.
// mfc1 casts to a signed 32-bit value, so 0x80000000 arrives in the general register
// sign-extended. Conversions from an integer source have no NaN flag, as an integer cannot be a
// NaN.
const std::unordered_map<InstrId, UnaryOp> unary_ops = {
    {InstrId::lui, {LuiShift, GprRt, ImmUnsigned16}},
    {InstrId::mthi, {NoOp, HiReg, GprRs}},
    {InstrId::mtlo, {NoOp, LoReg, GprRs}},
    {InstrId::mfhi, {NoOp, GprRd, HiReg}},
    {InstrId::mflo, {NoOp, GprRd, LoReg}},
    {InstrId::mtc1, {NoOp, FsLow32, GprRt}},
    {InstrId::mfc1, {CastInt32, GprRt, FsLow32}},
    {InstrId::dmtc1, {NoOp, FsRaw64, GprRt}},
    {InstrId::dmfc1, {NoOp, GprRt, FsRaw64}},
    {InstrId::mov_s, {NoOp, FdSingle, FsSingle, fr_check}},
    {InstrId::mov_d, {NoOp, FdDouble, FsDouble, fr_check}},
    {InstrId::neg_s, {NegateS, FdSingle, FsSingle, fr_check, nan_check}},
    {InstrId::neg_d, {NegateD, FdDouble, FsDouble, fr_check, nan_check}},
    {InstrId::abs_s, {AbsS, FdSingle, FsSingle, fr_check, nan_check}},
    {InstrId::abs_d, {AbsD, FdDouble, FsDouble, fr_check, nan_check}},
    {InstrId::sqrt_s, {SqrtS, FdSingle, FsSingle, fr_check, nan_check}},
    {InstrId::sqrt_d, {SqrtD, FdDouble, FsDouble, fr_check, nan_check}},
    {InstrId::cvt_s_w, {CvtSW, FdSingle, FsLow32, fr_check}},
    {InstrId::cvt_d_w, {CvtDW, FdDouble, FsLow32, fr_check}},
    {InstrId::cvt_w_s, {CvtWS, FdLow32, FsSingle, fr_check}},
    {InstrId::cvt_w_d, {CvtWD, FdLow32, FsDouble, fr_check}},
    {InstrId::cvt_d_s, {CvtDS, FdDouble, FsSingle, fr_check, nan_check}},
    {InstrId::cvt_s_d, {CvtSD, FdSingle, FsDouble, fr_check, nan_check}},
    {InstrId::cvt_d_l, {CvtDL, FdDouble, FsRaw64, fr_check}},
    {InstrId::cvt_s_l, {CvtSL, FdSingle, FsRaw64, fr_check}},
    {InstrId::cvt_l_d, {CvtLD, FdRaw64, FsDouble, fr_check, nan_check}},
    {InstrId::cvt_l_s, {CvtLS, FdRaw64, FsSingle, fr_check, nan_check}},
    {InstrId::trunc_w_s, {TruncWS, FdLow32, FsSingle, fr_check}},
    {InstrId::trunc_w_d, {TruncWD, FdLow32, FsDouble, fr_check}},
    {InstrId::round_w_s, {RoundWS, FdLow32, FsSingle, fr_check}},
    {InstrId::round_w_d, {RoundWD, FdLow32, FsDouble, fr_check}},
    {InstrId::ceil_w_s, {CeilWS, FdLow32, FsSingle, fr_check}},
    {InstrId::ceil_w_d, {CeilWD, FdLow32, FsDouble, fr_check}},
    {InstrId::floor_w_s, {FloorWS, FdLow32, FsSingle, fr_check}},
    {InstrId::floor_w_d, {FloorWD, FdLow32, FsDouble, fr_check}},
    // The 64-bit integer forms of trunc, round, ceil and floor have no row.
};

// A row gives the operation, the destination, the casts and sources of both inputs, and the float
// flags. Register forms write rd and immediate forms write rt. In shifts the value comes from rt
// and the amount is the second input; the "32" forms add 32 to the encoded amount, so dsll32 with
// 4 shifts by 36. srl zero-extends the value first, so that nothing from the upper half moves down
// into the word. For sltiu an immediate of 0xFFFF becomes the largest 64-bit value, so 5 compares
// as less. The lwc1 row has no float mode flag, while ldc1, which fills 64 bits, has one.
const std::unordered_map<InstrId, BinaryOp> binary_ops = {
    {InstrId::addu, {AddWord, GprRd, rs_rt}},
    {InstrId::add, {AddWord, GprRd, rs_rt}},
    {InstrId::subu, {SubWord, GprRd, rs_rt}},
    {InstrId::sub, {SubWord, GprRd, rs_rt}},
    // Decoded with rs the zero register: 0 minus rt.
    {InstrId::negu, {SubWord, GprRd, rs_rt}},
    {InstrId::daddu, {AddDword, GprRd, rs_rt}},
    {InstrId::dadd, {AddDword, GprRd, rs_rt}},
    {InstrId::dsubu, {SubDword, GprRd, rs_rt}},
    {InstrId::dsub, {SubDword, GprRd, rs_rt}},
    {InstrId::addi, {AddWord, GprRt, rs_signed_immediate}},
    {InstrId::addiu, {AddWord, GprRt, rs_signed_immediate}},
    {InstrId::daddi, {AddDword, GprRt, rs_signed_immediate}},
    {InstrId::daddiu, {AddDword, GprRt, rs_signed_immediate}},
    {InstrId::and_, {BitAnd, GprRd, rs_rt}},
    {InstrId::or_, {BitOr, GprRd, rs_rt}},
    {InstrId::nor, {BitNor, GprRd, rs_rt}},
    {InstrId::xor_, {BitXor, GprRd, rs_rt}},
    {InstrId::andi, {BitAnd, GprRt, rs_unsigned_immediate}},
    {InstrId::ori, {BitOr, GprRt, rs_unsigned_immediate}},
    {InstrId::xori, {BitXor, GprRt, rs_unsigned_immediate}},
    // Variable shifts take the amount from rs, masked to the width.
    {InstrId::sllv, {SllWord, GprRd, {{NoOp, MaskShift5}, {GprRt, GprRs}}}},
    {InstrId::dsllv, {SllDword, GprRd, {{NoOp, MaskShift6}, {GprRt, GprRs}}}},
    {InstrId::srlv, {SrlWord, GprRd, {{ZeroExtend32, MaskShift5}, {GprRt, GprRs}}}},
    {InstrId::dsrlv, {SrlDword, GprRd, {{AsUnsigned64, MaskShift6}, {GprRt, GprRs}}}},
    {InstrId::srav, {SraWord, GprRd, {{AsSigned64, MaskShift5}, {GprRt, GprRs}}}},
    {InstrId::dsrav, {SraDword, GprRd, {{AsSigned64, MaskShift6}, {GprRt, GprRs}}}},
    {InstrId::sll, {SllWord, GprRd, {{NoOp, NoOp}, {GprRt, ShiftAmount}}}},
    {InstrId::dsll, {SllDword, GprRd, {{NoOp, NoOp}, {GprRt, ShiftAmount}}}},
    {InstrId::dsll32, {SllDword, GprRd, {{NoOp, NoOp}, {GprRt, ShiftAmountPlus32}}}},
    {InstrId::srl, {SrlWord, GprRd, {{ZeroExtend32, NoOp}, {GprRt, ShiftAmount}}}},
    {InstrId::dsrl, {SrlDword, GprRd, {{AsUnsigned64, NoOp}, {GprRt, ShiftAmount}}}},
    {InstrId::dsrl32, {SrlDword, GprRd, {{AsUnsigned64, NoOp}, {GprRt, ShiftAmountPlus32}}}},
    {InstrId::sra, {SraWord, GprRd, {{AsSigned64, NoOp}, {GprRt, ShiftAmount}}}},
    {InstrId::dsra, {SraDword, GprRd, {{AsSigned64, NoOp}, {GprRt, ShiftAmount}}}},
    {InstrId::dsra32, {SraDword, GprRd, {{AsSigned64, NoOp}, {GprRt, ShiftAmountPlus32}}}},
    {InstrId::slt, {CmpLt, GprRd, {{AsSigned64, AsSigned64}, {GprRs, GprRt}}}},
    {InstrId::sltu, {CmpLt, GprRd, {{AsUnsigned64, AsUnsigned64}, {GprRs, GprRt}}}},
    {InstrId::slti, {CmpLt, GprRt, {{AsSigned64, NoOp}, {GprRs, ImmSigned16}}}},
    // The immediate is sign-extended, then compared as unsigned.
    {InstrId::sltiu, {CmpLt, GprRt, {{AsUnsigned64, NoOp}, {GprRs, ImmSigned16}}}},
    {InstrId::add_s, {AddS, FdSingle, fs_ft_single, fr_check, nan_check}},
    {InstrId::sub_s, {SubS, FdSingle, fs_ft_single, fr_check, nan_check}},
    {InstrId::mul_s, {MulS, FdSingle, fs_ft_single, fr_check, nan_check}},
    {InstrId::div_s, {DivS, FdSingle, fs_ft_single, fr_check, nan_check}},
    {InstrId::add_d, {AddD, FdDouble, fs_ft_double, fr_check, nan_check}},
    {InstrId::sub_d, {SubD, FdDouble, fs_ft_double, fr_check, nan_check}},
    {InstrId::mul_d, {MulD, FdDouble, fs_ft_double, fr_check, nan_check}},
    {InstrId::div_d, {DivD, FdDouble, fs_ft_double, fr_check, nan_check}},
    // The CPU's compare conditions: bit 0 of the condition accepts unordered
    // inputs (a NaN on either side), bit 1 equal ones and bit 2 less ones.
    // The signalling forms (sf, ngle, seq, ngl, lt, nge, le, ngt) give the
    // same flag as their quiet twins.
    {InstrId::c_f_s, {ConstFalse, CondFlag, fs_ft_single, fr_check}},
    {InstrId::c_sf_s, {ConstFalse, CondFlag, fs_ft_single, fr_check}},
    {InstrId::c_un_s, {CmpUnS, CondFlag, fs_ft_single, fr_check}},
    {InstrId::c_ngle_s, {CmpUnS, CondFlag, fs_ft_single, fr_check}},
    {InstrId::c_eq_s, {CmpEqS, CondFlag, fs_ft_single, fr_check}},
    {InstrId::c_seq_s, {CmpEqS, CondFlag, fs_ft_single, fr_check}},
    {InstrId::c_ueq_s, {CmpUeqS, CondFlag, fs_ft_single, fr_check}},
    {InstrId::c_ngl_s, {CmpUeqS, CondFlag, fs_ft_single, fr_check}},
    {InstrId::c_olt_s, {CmpLtS, CondFlag, fs_ft_single, fr_check}},
    {InstrId::c_lt_s, {CmpLtS, CondFlag, fs_ft_single, fr_check}},
    {InstrId::c_ult_s, {CmpUltS, CondFlag, fs_ft_single, fr_check}},
    {InstrId::c_nge_s, {CmpUltS, CondFlag, fs_ft_single, fr_check}},
    {InstrId::c_ole_s, {CmpLeS, CondFlag, fs_ft_single, fr_check}},
    {InstrId::c_le_s, {CmpLeS, CondFlag, fs_ft_single, fr_check}},
    {InstrId::c_ule_s, {CmpUleS, CondFlag, fs_ft_single, fr_check}},
    {InstrId::c_ngt_s, {CmpUleS, CondFlag, fs_ft_single, fr_check}},
    {InstrId::c_f_d, {ConstFalse, CondFlag, fs_ft_double, fr_check}},
    {InstrId::c_sf_d, {ConstFalse, CondFlag, fs_ft_double, fr_check}},
    {InstrId::c_un_d, {CmpUnD, CondFlag, fs_ft_double, fr_check}},
    {InstrId::c_ngle_d, {CmpUnD, CondFlag, fs_ft_double, fr_check}},
    {InstrId::c_eq_d, {CmpEqD, CondFlag, fs_ft_double, fr_check}},
    {InstrId::c_seq_d, {CmpEqD, CondFlag, fs_ft_double, fr_check}},
    {InstrId::c_ueq_d, {CmpUeqD, CondFlag, fs_ft_double, fr_check}},
    {InstrId::c_ngl_d, {CmpUeqD, CondFlag, fs_ft_double, fr_check}},
    {InstrId::c_olt_d, {CmpLtD, CondFlag, fs_ft_double, fr_check}},
    {InstrId::c_lt_d, {CmpLtD, CondFlag, fs_ft_double, fr_check}},
    {InstrId::c_ult_d, {CmpUltD, CondFlag, fs_ft_double, fr_check}},
    {InstrId::c_nge_d, {CmpUltD, CondFlag, fs_ft_double, fr_check}},
    {InstrId::c_ole_d, {CmpLeD, CondFlag, fs_ft_double, fr_check}},
    {InstrId::c_le_d, {CmpLeD, CondFlag, fs_ft_double, fr_check}},
    {InstrId::c_ule_d, {CmpUleD, CondFlag, fs_ft_double, fr_check}},
    {InstrId::c_ngt_d, {CmpUleD, CondFlag, fs_ft_double, fr_check}},
    // Loads: the address is base plus signed offset.
    {InstrId::ld, {LoadDword, GprRt, rs_signed_immediate}},
    {InstrId::lw, {LoadWord, GprRt, rs_signed_immediate}},
    {InstrId::lwu, {LoadWordU, GprRt, rs_signed_immediate}},
    {InstrId::lh, {LoadHalf, GprRt, rs_signed_immediate}},
    {InstrId::lhu, {LoadHalfU, GprRt, rs_signed_immediate}},
    {InstrId::lb, {LoadByte, GprRt, rs_signed_immediate}},
    {InstrId::lbu, {LoadByteU, GprRt, rs_signed_immediate}},
    {InstrId::ldl, {LoadDwordLeft, GprRt, rs_signed_immediate}},
    {InstrId::ldr, {LoadDwordRight, GprRt, rs_signed_immediate}},
    {InstrId::lwl, {LoadWordLeft, GprRt, rs_signed_immediate}},
    {InstrId::lwr, {LoadWordRight, GprRt, rs_signed_immediate}},
    {InstrId::lwc1, {LoadWord, FtLow32, rs_signed_immediate}},
    {InstrId::ldc1, {LoadDword, FtRaw64, rs_signed_immediate, fr_check}},
};

// A row gives the comparison, its inputs, whether the branch is a call and whether it is likely.
// The "al" forms are calls, and the walk sends them through its call code instead of emitting a
// goto. A likely branch runs its delay slot only when it is taken; for these the walk adds a jump
// over the slot's copy on the fall-through path. So bltzall, with both flags set, compares rs as
// below zero, calls when that holds and otherwise skips the slot. Both inputs of beq and bne are
// full registers without a cast.
const std::unordered_map<InstrId, ConditionalBranchOp> conditional_branch_ops = {
    {InstrId::beq, {CmpEq, rs_rt, false, false}},
    {InstrId::beql, {CmpEq, rs_rt, false, true}},
    {InstrId::bne, {CmpNe, rs_rt, false, false}},
    {InstrId::bnel, {CmpNe, rs_rt, false, true}},
    {InstrId::bgez, {CmpGe, rs_against_zero, false, false}},
    {InstrId::bgezl, {CmpGe, rs_against_zero, false, true}},
    {InstrId::bgtz, {CmpGt, rs_against_zero, false, false}},
    {InstrId::bgtzl, {CmpGt, rs_against_zero, false, true}},
    {InstrId::blez, {CmpLe, rs_against_zero, false, false}},
    {InstrId::blezl, {CmpLe, rs_against_zero, false, true}},
    {InstrId::bltz, {CmpLt, rs_against_zero, false, false}},
    {InstrId::bltzl, {CmpLt, rs_against_zero, false, true}},
    {InstrId::bgezal, {CmpGe, rs_against_zero, true, false}},
    {InstrId::bgezall, {CmpGe, rs_against_zero, true, true}},
    {InstrId::bltzal, {CmpLt, rs_against_zero, true, false}},
    {InstrId::bltzall, {CmpLt, rs_against_zero, true, true}},
    {InstrId::bc1f, {CmpEq, condition_flag, false, false}},
    {InstrId::bc1fl, {CmpEq, condition_flag, false, true}},
    {InstrId::bc1t, {CmpNe, condition_flag, false, false}},
    {InstrId::bc1tl, {CmpNe, condition_flag, false, true}},
};

// The walk adds the float-mode check of StoreFprDword itself.
const std::unordered_map<InstrId, StoreOp> store_ops = {
    {InstrId::sd, {StoreDword, GprRt}},        {InstrId::sdl, {StoreDwordLeft, GprRt}},
    {InstrId::sdr, {StoreDwordRight, GprRt}},  {InstrId::sw, {StoreWord, GprRt}},
    {InstrId::swl, {StoreWordLeft, GprRt}},    {InstrId::swr, {StoreWordRight, GprRt}},
    {InstrId::sh, {StoreHalf, GprRt}},         {InstrId::sb, {StoreByte, GprRt}},
    {InstrId::sdc1, {StoreFprDword, FtRaw64}}, {InstrId::swc1, {StoreFprWord, FtLow32}},
};

} // namespace D64Edorid
