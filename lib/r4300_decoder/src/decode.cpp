// Word to identity. A word whose fields that must be zero are not, or whose
// function code names nothing, is `invalid`; coprocessor operations with an
// unknown function are the generic `c0`/`c1`/`c2`, as the architecture names
// them.
#include "instruction_info.hpp"

#include <array>
#include <initializer_list>

namespace r4300 {

namespace {

// Fields are read by position alone. In 0x3C200000 the top six bits are 15 and `rs_of` gives 481 &
// 31 = 1.
constexpr uint32_t rs_of(uint32_t word) { return (word >> 21) & 31; }
constexpr uint32_t rt_of(uint32_t word) { return (word >> 16) & 31; }
constexpr uint32_t sa_of(uint32_t word) { return (word >> 6) & 31; }
constexpr uint32_t function_of(uint32_t word) { return word & 63; }

// Bit masks of the fields that an encoding requires to be zero.
constexpr uint32_t rs_bits = 31u << 21;
constexpr uint32_t rt_bits = 31u << 16;
constexpr uint32_t rd_bits = 31u << 11;
constexpr uint32_t sa_bits = 31u << 6;

// Keeps `id` only when the bits under `mask` are clear. 0x3C200000 has the opcode of `lui`, but
// its rs field is 1, so the check against `rs_bits` turns it into `invalid`.
InstrId require_zero(uint32_t word, uint32_t mask, InstrId id) { return (word & mask) == 0 ? id : InstrId::invalid; }

// Opcode 0: the low six bits pick the operation and the other fields are then checked. Shifts by a
// constant take no rs, so rs must be zero; shifts by a register take no constant, so sa must be
// zero.
InstrId decode_special(uint32_t word) {
    using enum InstrId;
    // Must come before the switch: the all-zero word has function code 0 and would otherwise pass
    // as `sll`. Only that one word is `nop`; 0x00000040, a shift of the zero register by one,
    // stays `sll`.
    if (word == 0) {
        return nop;
    }
    switch (function_of(word)) {
    case 0:
        return require_zero(word, rs_bits, sll);
    case 2:
        return require_zero(word, rs_bits, srl);
    case 3:
        return require_zero(word, rs_bits, sra);
    case 4:
        return require_zero(word, sa_bits, sllv);
    case 6:
        return require_zero(word, sa_bits, srlv);
    case 7:
        return require_zero(word, sa_bits, srav);
    case 8:
        // A plain `jr` has no link register, so rd must be zero. 0x00A0F808 has function 8 but rd
        // = 31 and is therefore `invalid`.
        return require_zero(word, rt_bits | rd_bits | sa_bits, jr);
    case 9:
        // rd is left out of the mask because it names the register that receives the return
        // address.
        return require_zero(word, rt_bits | sa_bits, jalr);
    case 12:
        // No field is checked for `syscall` and `break_`: the 20 bits between opcode and function
        // code are free for software, and the disassembler prints them as codes.
        return syscall;
    case 13:
        return break_;
    case 15:
        return require_zero(word, rs_bits | rt_bits | rd_bits | sa_bits, sync);
    case 16:
        return require_zero(word, rs_bits | rt_bits | sa_bits, mfhi);
    case 17:
        return require_zero(word, rt_bits | rd_bits | sa_bits, mthi);
    case 18:
        return require_zero(word, rs_bits | rt_bits | sa_bits, mflo);
    case 19:
        return require_zero(word, rt_bits | rd_bits | sa_bits, mtlo);
    case 20:
        return require_zero(word, sa_bits, dsllv);
    case 22:
        return require_zero(word, sa_bits, dsrlv);
    case 23:
        return require_zero(word, sa_bits, dsrav);
    case 24:
        // Multiplications and divisions leave their results in hi and lo, so these encodings name
        // no rd and it must be zero.
        return require_zero(word, rd_bits | sa_bits, mult);
    case 25:
        return require_zero(word, rd_bits | sa_bits, multu);
    case 26:
        return require_zero(word, rd_bits | sa_bits, div);
    case 27:
        return require_zero(word, rd_bits | sa_bits, divu);
    case 28:
        return require_zero(word, rd_bits | sa_bits, dmult);
    case 29:
        return require_zero(word, rd_bits | sa_bits, dmultu);
    case 30:
        return require_zero(word, rd_bits | sa_bits, ddiv);
    case 31:
        return require_zero(word, rd_bits | sa_bits, ddivu);
    case 32:
        return require_zero(word, sa_bits, add);
    case 33:
        return require_zero(word, sa_bits, addu);
    case 34:
        return require_zero(word, sa_bits, sub);
    case 35:
        // A subtraction from the zero register gets its own identity, while `sub` with rs = 0
        // stays `sub`. The check on sa applies to both choices, so a stray bit there still gives
        // `invalid`.
        return require_zero(word, sa_bits, rs_of(word) == 0 ? negu : subu);
    case 36:
        return require_zero(word, sa_bits, and_);
    case 37:
        return require_zero(word, sa_bits, or_);
    case 38:
        return require_zero(word, sa_bits, xor_);
    case 39:
        return require_zero(word, sa_bits, nor);
    case 42:
        return require_zero(word, sa_bits, slt);
    case 43:
        return require_zero(word, sa_bits, sltu);
    case 44:
        return require_zero(word, sa_bits, dadd);
    case 45:
        return require_zero(word, sa_bits, daddu);
    case 46:
        return require_zero(word, sa_bits, dsub);
    case 47:
        return require_zero(word, sa_bits, dsubu);
    case 48:
        // The traps compare rs with rt and use the rd and sa positions for a ten-bit code, so no
        // bits are required to be zero.
        return tge;
    case 49:
        return tgeu;
    case 50:
        return tlt;
    case 51:
        return tltu;
    case 52:
        return teq;
    case 54:
        return tne;
    case 56:
        return require_zero(word, rs_bits, dsll);
    case 58:
        return require_zero(word, rs_bits, dsrl);
    case 59:
        return require_zero(word, rs_bits, dsra);
    case 60:
        // The identity carries the extra 32 of these shifts; the sa field still holds only 0 to
        // 31.
        return require_zero(word, rs_bits, dsll32);
    case 62:
        return require_zero(word, rs_bits, dsrl32);
    case 63:
        return require_zero(word, rs_bits, dsra32);
    default:
        return invalid;
    }
}

// Opcode 1: rt is not a register here but selects the operation, and rs and the immediate use up
// the remaining bits, so there is nothing to check for zero. An rs of zero gets no identity of its
// own: `bgezal` on the zero register stays `bgezal`.
InstrId decode_regimm(uint32_t word) {
    using enum InstrId;
    switch (rt_of(word)) {
    case 0:
        return bltz;
    case 1:
        return bgez;
    case 2:
        return bltzl;
    case 3:
        return bgezl;
    case 8:
        return tgei;
    case 9:
        return tgeiu;
    case 10:
        return tlti;
    case 11:
        return tltiu;
    case 12:
        return teqi;
    case 14:
        return tnei;
    case 16:
        return bltzal;
    case 17:
        return bgezal;
    case 18:
        return bltzall;
    case 19:
        return bgezall;
    default:
        return invalid;
    }
}

// The identities of the moves and branches that every coprocessor shares, in
// the order of their encodings.
struct CoprocessorIds {
    // The three `ids` tables fill these members by position, and all have the same type, so a
    // change of order here compiles and silently swaps identities unless the tables change with
    // it.
    InstrId move_from, move_from_double, control_from, move_to, move_to_double, control_to;
    InstrId branch_false, branch_true, branch_false_likely, branch_true_likely;
    // Given to operations, rs of 16 and up, that have no identity of their own.
    InstrId operation;
};

// Here rs selects the kind of instruction: below 8 a move, 8 a branch, 16 and up an operation. For
// 0x4446F800 with the ids of coprocessor 1, rs = 2 and the low bits are clear, so the result is
// `cfc1`, with rt = 6 and rd = 31.
InstrId decode_coprocessor_common(uint32_t word, const CoprocessorIds& ids) {
    // The eleven bits below rd, that is sa and the function code together, which the moves do not
    // use.
    constexpr uint32_t low_bits = 0x7FF;
    switch (rs_of(word)) {
    case 0:
        return require_zero(word, low_bits, ids.move_from);
    case 1:
        return require_zero(word, low_bits, ids.move_from_double);
    case 2:
        return require_zero(word, low_bits, ids.control_from);
    case 4:
        return require_zero(word, low_bits, ids.move_to);
    case 5:
        return require_zero(word, low_bits, ids.move_to_double);
    case 6:
        return require_zero(word, low_bits, ids.control_to);
    case 8:
        // Bit 0 of rt chooses between branching on false and on true, bit 1 makes the branch
        // likely. A value of 4 or more sets bits that no branch here has, and is `invalid`.
        switch (rt_of(word)) {
        case 0:
            return ids.branch_false;
        case 1:
            return ids.branch_true;
        case 2:
            return ids.branch_false_likely;
        case 3:
            return ids.branch_true_likely;
        default:
            return InstrId::invalid;
        }
    default:
        // The values of rs left over below 16 (3, 7 and 9 to 15) name nothing.
        return rs_of(word) >= 16 ? ids.operation : InstrId::invalid;
    }
}

InstrId decode_cop0(uint32_t word) {
    using enum InstrId;
    static constexpr CoprocessorIds ids{mfc0, dmfc0, cfc0, mtc0, dmtc0, ctc0, bc0f, bc0t, bc0fl, bc0tl, c0};
    // The TLB and exception-return operations have every other bit clear.
    if (rs_of(word) >= 16 && (word & 0x01FFFFC0) == 0) {
        switch (function_of(word)) {
        case 1:
            return tlbr;
        case 2:
            return tlbwi;
        case 6:
            return tlbwr;
        case 8:
            return tlbp;
        case 24:
            return eret;
        // An unlisted function code falls through to the common decoding, which makes it `c0`.
        default:
            break;
        }
    }
    return decode_coprocessor_common(word, ids);
}

// Float operations of one format, by function code; `invalid` marks codes
// that the format lacks.
using FormatTable = std::array<InstrId, 64>;

// `function` is used directly as an index into a `FormatTable`, so it must be below 64.
struct Conversion {
    std::size_t function;
    InstrId id;
};

// Function codes 0-15 hold the arithmetic, roundings and moves, 48-63 the
// compares; the conversions sit in between.
constexpr FormatTable format_table(const std::array<InstrId, 16>& operations, const std::array<InstrId, 16>& compares,
                                   std::initializer_list<Conversion> conversions) {
    FormatTable table{};
    // A value-initialized entry would be identity 0, a real instruction, so unused codes have to
    // be marked explicitly.
    table.fill(InstrId::invalid);
    for (std::size_t i = 0; i < 16; i++) {
        table[i] = operations[i];
        table[48 + i] = compares[i];
    }
    // Runs after the fill, which would otherwise erase these entries.
    for (const Conversion& conversion : conversions) {
        table[conversion.function] = conversion.id;
    }
    return table;
}

constexpr std::array<InstrId, 16> no_operations = [] {
    std::array<InstrId, 16> none{};
    none.fill(InstrId::invalid);
    return none;
}();

// The position in each list is the function code, offset by 48 for the compares: `c_lt_s` is at
// index 12 and so has code 60. Slot 32, the conversion to single, stays `invalid` because the
// source is already single.
constexpr FormatTable single_ops = [] {
    using enum InstrId;
    return format_table({add_s, sub_s, mul_s, div_s, sqrt_s, abs_s, mov_s, neg_s, round_l_s, trunc_l_s, ceil_l_s,
                         floor_l_s, round_w_s, trunc_w_s, ceil_w_s, floor_w_s},
                        {c_f_s, c_un_s, c_eq_s, c_ueq_s, c_olt_s, c_ult_s, c_ole_s, c_ule_s, c_sf_s, c_ngle_s, c_seq_s,
                         c_ngl_s, c_lt_s, c_nge_s, c_le_s, c_ngt_s},
                        {{33, cvt_d_s}, {36, cvt_w_s}, {37, cvt_l_s}});
}();
// Same order as the single table; here slot 33, the conversion to double, is the one left
// `invalid`.
constexpr FormatTable double_ops = [] {
    using enum InstrId;
    return format_table({add_d, sub_d, mul_d, div_d, sqrt_d, abs_d, mov_d, neg_d, round_l_d, trunc_l_d, ceil_l_d,
                         floor_l_d, round_w_d, trunc_w_d, ceil_w_d, floor_w_d},
                        {c_f_d, c_un_d, c_eq_d, c_ueq_d, c_olt_d, c_ult_d, c_ole_d, c_ule_d, c_sf_d, c_ngle_d, c_seq_d,
                         c_ngl_d, c_lt_d, c_nge_d, c_le_d, c_ngt_d},
                        {{32, cvt_s_d}, {36, cvt_w_d}, {37, cvt_l_d}});
}();
// Integer formats have no arithmetic or compares, only conversions to the two float formats.
constexpr FormatTable word_ops =
    format_table(no_operations, no_operations, {{32, InstrId::cvt_s_w}, {33, InstrId::cvt_d_w}});
constexpr FormatTable long_ops =
    format_table(no_operations, no_operations, {{32, InstrId::cvt_s_l}, {33, InstrId::cvt_d_l}});

// Expects rs of 16 or more, where rs names the operand format. 0x460A4180 has rs = 16 and function
// code 0, so it is `add_s`, with ft = 10, fs = 8 and fd = 6. Whatever matches no entry becomes
// `c1`, which is a valid identity, unlike `invalid`.
InstrId decode_float_operation(uint32_t word) {
    const FormatTable* table = nullptr;
    switch (rs_of(word)) {
    case 16:
        table = &single_ops;
        break;
    case 17:
        table = &double_ops;
        break;
    case 20:
        table = &word_ops;
        break;
    case 21:
        table = &long_ops;
        break;
    default:
        return InstrId::c1;
    }
    const InstrId id = (*table)[function_of(word)];
    if (id == InstrId::invalid) {
        return InstrId::c1;
    }
    // One-source operations leave ft clear, compares leave fd clear; an
    // encoding that does not is only a generic coprocessor operation.
    const uint32_t function = function_of(word);
    // Codes 0 to 3 are the operations with two sources and use all three register fields, so
    // neither check applies to them. 0x46012086 has code 6, `mov_s`, but ft = 1, and so ends up as
    // `c1`.
    const bool one_source = function >= 4 && function < 48;
    const bool compare = function >= 48;
    if ((one_source && rt_of(word) != 0) || (compare && sa_of(word) != 0)) {
        return InstrId::c1;
    }
    return id;
}

InstrId decode_cop1(uint32_t word) {
    using enum InstrId;
    static constexpr CoprocessorIds ids{mfc1, dmfc1, cfc1, mtc1, dmtc1, ctc1, bc1f, bc1t, bc1fl, bc1tl, c1};
    // Operations go to the format tables before the common decoding, which therefore sees only
    // moves, branches and unassigned values of rs.
    if (rs_of(word) >= 16) {
        return decode_float_operation(word);
    }
    return decode_coprocessor_common(word, ids);
}

InstrId decode_cop2(uint32_t word) {
    using enum InstrId;
    static constexpr CoprocessorIds ids{mfc2, dmfc2, cfc2, mtc2, dmtc2, ctc2, bc2f, bc2t, bc2fl, bc2tl, c2};
    // Without a table of its own operations, each word with rs of 16 or more becomes `c2`,
    // whatever its function code.
    return decode_coprocessor_common(word, ids);
}

} // namespace

// Dispatches on the opcode in the top six bits. Opcodes 0, 1 and 16 to 18 need further fields and
// have their own functions; the others are settled here. The result depends on the word alone,
// never on its address.
InstrId decode_id(uint32_t word) {
    using enum InstrId;
    switch (word >> 26) {
    case 0:
        return decode_special(word);
    case 1:
        return decode_regimm(word);
    case 2:
        return j;
    case 3:
        return jal;
    case 4:
        // Zero always equals zero, so this form is unconditional. A register compared with itself
        // also always branches but stays `beq`, and `beql` has no such special form.
        return (word & (rs_bits | rt_bits)) == 0 ? b : beq;
    case 5:
        return bne;
    case 6:
        // Compares rs with zero, so the rt position must be empty; the same holds for `bgtz` and
        // the likely forms of both.
        return require_zero(word, rt_bits, blez);
    case 7:
        return require_zero(word, rt_bits, bgtz);
    case 8:
        return addi;
    case 9:
        return addiu;
    case 10:
        return slti;
    case 11:
        return sltiu;
    case 12:
        return andi;
    case 13:
        return ori;
    case 14:
        return xori;
    case 15:
        return require_zero(word, rs_bits, lui);
    case 16:
        return decode_cop0(word);
    case 17:
        return decode_cop1(word);
    case 18:
        return decode_cop2(word);
    case 20:
        return beql;
    case 21:
        return bnel;
    case 22:
        return require_zero(word, rt_bits, blezl);
    case 23:
        return require_zero(word, rt_bits, bgtzl);
    case 24:
        return daddi;
    case 25:
        return daddiu;
    case 26:
        return ldl;
    case 27:
        return ldr;
    case 32:
        return lb;
    case 33:
        return lh;
    case 34:
        return lwl;
    case 35:
        return lw;
    case 36:
        return lbu;
    case 37:
        return lhu;
    case 38:
        return lwr;
    case 39:
        return lwu;
    case 40:
        return sb;
    case 41:
        return sh;
    case 42:
        return swl;
    case 43:
        return sw;
    case 44:
        return sdl;
    case 45:
        return sdr;
    case 46:
        return swr;
    case 47:
        // rt is the cache operation rather than a register, so any value is accepted.
        return cache;
    case 48:
        return ll;
    case 49:
        return lwc1;
    case 50:
        return lwc2;
    case 52:
        return lld;
    case 53:
        return ldc1;
    case 54:
        return ldc2;
    case 55:
        return ld;
    case 56:
        return sc;
    case 57:
        return swc1;
    case 58:
        return swc2;
    case 60:
        return scd;
    case 61:
        return sdc1;
    case 62:
        return sdc2;
    case 63:
        return sd;
    default:
        // Reached by opcodes 19, 28 to 31, 51 and 59.
        return invalid;
    }
}

} // namespace r4300
