// The operation rows in native code. Console memory holds big-endian words
// as host-order 32-bit words: a word is accessed in place, a halfword at
// (address XOR 2), a byte at (address XOR 3), and a doubleword is one host
// 64-bit access rotated by 32. A console address, sign-extended as the
// registers hold it, is an offset from S0.
#include "float_conversions.hpp"
#include "live_emission.hpp"

#include <D64Edorid/live_generator.hpp>

namespace D64Edorid {

namespace {

using namespace live;
using native_emitter::Access;
using native_emitter::Condition;
using native_emitter::Extension;
using native_emitter::FloatCondition;
using native_emitter::FloatOp;
using native_emitter::FloatUnary;
using native_emitter::IntOp;
using native_emitter::Precision;
using native_emitter::Signedness;
using native_emitter::StoreSize;
using native_emitter::Width;

// The two relocation kinds handled here: the high one for lui, the low one for additions with an
// immediate, loads and stores. A kind of 0 means no relocation, and other kinds set `errored`.
constexpr uint8_t reloc_high_16 = 5;
constexpr uint8_t reloc_low_16 = 6;

bool is_immediate(Operand kind) { return kind == Operand::ImmSigned16 || kind == Operand::ImmUnsigned16; }

// A range test: it holds as long as the load kinds stay contiguous in BinaryOpType, with LoadDword
// first and LoadWordRight last.
bool is_load(BinaryOpType kind) { return kind >= BinaryOpType::LoadDword && kind <= BinaryOpType::LoadWordRight; }

// The loads whose result is a sign-extended word.
bool loads_word(BinaryOpType kind) {
    // The zero-extended halfword and byte loads count too, because a value of at most 65535 is its
    // own sign extension. LoadWordU does not: 0x80000000 with a zero upper half is not a
    // sign-extended word.
    return kind == BinaryOpType::LoadWord || kind == BinaryOpType::LoadHalf || kind == BinaryOpType::LoadHalfU ||
           kind == BinaryOpType::LoadByte || kind == BinaryOpType::LoadByteU;
}

bool is_unaligned_load(BinaryOpType kind) {
    // This also leans on the enum order: the left and right forms must be the last four load
    // kinds, from LoadDwordLeft on.
    return kind >= BinaryOpType::LoadDwordLeft && kind <= BinaryOpType::LoadWordRight;
}

Precision precision_of(Operand kind) {
    return kind == Operand::FdDouble || kind == Operand::FsDouble || kind == Operand::FtDouble ? Precision::Double
                                                                                               : Precision::Single;
}

// A 32-bit result in `value` to the destination: left as it is in the
// destination's own register (true: the upper half is zero, to be
// sign-extended where a whole value is wanted), else sign-extended first.
bool write_word_result(native_emitter::Emitter& e, const Place& destination, Reg value = Reg::R0) {
    // The caller has to pass a true result on to `written.unextended`. Otherwise a later 64-bit
    // use would take the zero upper half for the real one.
    if (destination.is(Place::Kind::Register) && destination.base() == value) {
        return true;
    }
    // A place other than the value's own register receives all 64 bits, so the extension cannot be
    // put off here.
    e.extend(value, Place::reg(value), Extension::SignExtend32);
    write_place(e, destination, value, StoreSize::B64);
    return false;
}

// A single (or raw word) into a float register: one kept whole keeps its
// other word, which a load from memory would clear.
void write_single(native_emitter::Emitter& e, const Place& destination, const Place& source, bool keep_rest) {
    if (keep_rest && !source.is(Place::Kind::FloatRegister)) {
        e.float_move(Precision::Single, Place::fr0(), source);
        e.float_move(Precision::Single, destination, Place::fr0());
        return;
    }
    // A move between float registers changes the low word alone, so a register source needs no
    // detour even when the rest is kept. A memory source comes here when the rest may be cleared.
    e.float_move(Precision::Single, destination, source);
}

// The unit an unaligned access works on, from the aligned address in R0,
// into `destination`: a word sign-extended, a doubleword as its value.
void load_unit(native_emitter::Emitter& e, Reg destination, bool doubleword) {
    if (doubleword) {
        e.load(destination, Place::mem(Reg::S0, Reg::R0), Access::U64);
        // The more significant word lies at the lower address. The doubleword 0x1122334455667788
        // is stored as the words 0x11223344 and 0x55667788, which one host load reads as
        // 0x5566778811223344. The rotation swaps the halves back.
        e.operate(IntOp::Rol, Width::W64, destination, Place::reg(destination), Place::imm(32));
    } else {
        e.load(destination, Place::mem(Reg::S0, Reg::R0), Access::S32);
    }
}

// From the effective address in R0: R2 = the shift s, R0 = the aligned
// address. Left forms shift by 8k, right forms by 8 (N - 1 - k), where k is
// the address within the unit of N bytes.
void split_unaligned_address(native_emitter::Emitter& e, int unit_bytes, bool left) {
    // R2 must be taken before the next step clears the low address bits in R0. With a 4-byte unit
    // and an address ending in 6, k is 2, the left forms shift by 16 and the right forms by 8 * (3
    // - 2) = 8.
    e.operate(IntOp::And, Width::W64, Reg::R2, Place::reg(Reg::R0), Place::imm(unit_bytes - 1));
    e.operate(IntOp::And, Width::W64, Reg::R0, Place::reg(Reg::R0), Place::imm(-unit_bytes));
    if (!left) {
        // k lies between 0 and N - 1 and N is a power of two, so the XOR gives N - 1 - k without a
        // subtraction.
        e.operate(IntOp::Xor, Width::W64, Reg::R2, Place::reg(Reg::R2), Place::imm(unit_bytes - 1));
    }
    e.operate(IntOp::Shl, Width::W64, Reg::R2, Place::reg(Reg::R2), Place::imm(3));
}

// R3 = all ones of the unit's width shifted by R2.
void unaligned_mask(native_emitter::Emitter& e, bool doubleword, IntOp direction) {
    e.move(Reg::R3, Place::imm(-1));
    // A 32-bit shift leaves the upper half of R3 zero: shifting left by 16 gives
    // 0x00000000FFFF0000. The store path can use that as it is, while the load path sign-extends
    // it first.
    e.operate(direction, doubleword ? Width::W64 : Width::W32, Reg::R3, Place::reg(Reg::R3), Place::reg(Reg::R2));
}

// The result of an operation on two inputs known at translation time, as
// `li` (addiu from the zero register) and ori, andi and xori of the zero
// register give them; none for the others.
std::optional<int64_t> constant_result(BinaryOpType kind, int64_t lhs, int64_t rhs) {
    // Word results are cut to 32 bits and sign-extended, as a console register holds them:
    // 0x7FFFFFFF + 1 becomes -2147483648.
    const auto word = [](int64_t value) { return static_cast<int64_t>(static_cast<int32_t>(value)); };
    // The sums and differences go through unsigned arithmetic, where wrapping is defined. Overflow
    // of a signed int64_t would be undefined behaviour.
    const auto add = [](int64_t a, int64_t b) {
        return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
    };
    const auto subtract = [](int64_t a, int64_t b) {
        return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
    };
    switch (kind) {
    case BinaryOpType::AddWord:
        return word(add(lhs, rhs));
    case BinaryOpType::SubWord:
        return word(subtract(lhs, rhs));
    case BinaryOpType::AddDword:
        return add(lhs, rhs);
    case BinaryOpType::SubDword:
        return subtract(lhs, rhs);
    case BinaryOpType::BitAnd:
        return lhs & rhs;
    case BinaryOpType::BitOr:
        return lhs | rhs;
    case BinaryOpType::BitXor:
        return lhs ^ rhs;
    case BinaryOpType::BitNor:
        return ~(lhs | rhs);
    default:
        // No value means that the caller goes on to emit ordinary code for the operation, with the
        // immediates as its operands.
        return std::nullopt;
    }
}

struct FloatComparison {
    FloatCondition condition;
    Precision precision;
};

// The caller passes just the float comparison kinds, so the default stands for CmpUleD. A new
// comparison kind needs a case of its own here, or it would be compiled as that one.
FloatComparison float_comparison(BinaryOpType kind) {
    switch (kind) {
    case BinaryOpType::CmpEqS:
        return {FloatCondition::Equal, Precision::Single};
    case BinaryOpType::CmpLtS:
        return {FloatCondition::Less, Precision::Single};
    case BinaryOpType::CmpLeS:
        return {FloatCondition::LessEqual, Precision::Single};
    case BinaryOpType::CmpUnS:
        return {FloatCondition::Unordered, Precision::Single};
    case BinaryOpType::CmpUeqS:
        return {FloatCondition::UnorderedEqual, Precision::Single};
    case BinaryOpType::CmpUltS:
        return {FloatCondition::UnorderedLess, Precision::Single};
    case BinaryOpType::CmpUleS:
        return {FloatCondition::UnorderedLessEqual, Precision::Single};
    case BinaryOpType::CmpEqD:
        return {FloatCondition::Equal, Precision::Double};
    case BinaryOpType::CmpLtD:
        return {FloatCondition::Less, Precision::Double};
    case BinaryOpType::CmpLeD:
        return {FloatCondition::LessEqual, Precision::Double};
    case BinaryOpType::CmpUnD:
        return {FloatCondition::Unordered, Precision::Double};
    case BinaryOpType::CmpUeqD:
        return {FloatCondition::UnorderedEqual, Precision::Double};
    case BinaryOpType::CmpUltD:
        return {FloatCondition::UnorderedLess, Precision::Double};
    default:
        return {FloatCondition::UnorderedLessEqual, Precision::Double};
    }
}

const void* conversion_function(UnaryOpType kind) {
    switch (kind) {
    case UnaryOpType::RoundWS:
        return reinterpret_cast<const void*>(do_round_w_s);
    case UnaryOpType::RoundWD:
        return reinterpret_cast<const void*>(do_round_w_d);
    case UnaryOpType::RoundLS:
        return reinterpret_cast<const void*>(do_round_l_s);
    case UnaryOpType::RoundLD:
        return reinterpret_cast<const void*>(do_round_l_d);
    case UnaryOpType::CeilWS:
        return reinterpret_cast<const void*>(do_ceil_w_s);
    case UnaryOpType::CeilWD:
        return reinterpret_cast<const void*>(do_ceil_w_d);
    case UnaryOpType::CeilLS:
        return reinterpret_cast<const void*>(do_ceil_l_s);
    case UnaryOpType::CeilLD:
        return reinterpret_cast<const void*>(do_ceil_l_d);
    case UnaryOpType::FloorWS:
        return reinterpret_cast<const void*>(do_floor_w_s);
    case UnaryOpType::FloorWD:
        return reinterpret_cast<const void*>(do_floor_w_d);
    case UnaryOpType::FloorLS:
        return reinterpret_cast<const void*>(do_floor_l_s);
    case UnaryOpType::FloorLD:
        return reinterpret_cast<const void*>(do_floor_l_d);
    default:
        // A null pointer marks a kind with no runtime helper. process_unary_op turns it into an
        // error.
        return nullptr;
    }
}

// The conversions whose integer result has 64 bits.
bool converts_to_long(UnaryOpType kind) {
    // Decides whether a conversion writes 64 or 32 bits of its result. A kind missing here would
    // have its upper word dropped.
    switch (kind) {
    case UnaryOpType::CvtLS:
    case UnaryOpType::CvtLD:
    case UnaryOpType::TruncLS:
    case UnaryOpType::TruncLD:
    case UnaryOpType::RoundLS:
    case UnaryOpType::RoundLD:
    case UnaryOpType::CeilLS:
    case UnaryOpType::CeilLD:
    case UnaryOpType::FloorLS:
    case UnaryOpType::FloorLD:
        return true;
    default:
        return false;
    }
}

bool converts_from_double(UnaryOpType kind) {
    // Chooses the precision in which the source is read. Kinds that are not listed count as
    // single, which matters just for the conversions that use the answer.
    switch (kind) {
    case UnaryOpType::CvtWD:
    case UnaryOpType::CvtLD:
    case UnaryOpType::TruncWD:
    case UnaryOpType::TruncLD:
    case UnaryOpType::RoundWD:
    case UnaryOpType::RoundLD:
    case UnaryOpType::CeilWD:
    case UnaryOpType::CeilLD:
    case UnaryOpType::FloorWD:
    case UnaryOpType::FloorLD:
        return true;
    default:
        return false;
    }
}

} // namespace

// Emits code that reads the section's base from the table when it runs, so the address follows the
// table's contents at that time. The table's own address is baked into the code, and the table
// therefore has to stay in place for as long as the code may run. Just `destination` is written.
// On an error nothing is emitted, and finish() later returns no module because of `errored`.
void LiveGenerator::emit_relocated_address(const InstructionContext& ctx, Reg destination) const {
    const int32_t* table = ctx.reloc_is_reference ? inputs.reference_section_addresses : inputs.section_addresses;
    // The special sections (absolute, imports, events) have no entry in
    // either table.
    if (table == nullptr || ctx.reloc_section >= SectionEvent) {
        errored = true;
        return;
    }
    // The addition is in int32_t elements: section 3 is read 12 bytes past the start of the table.
    compiler->move(destination, Place::imm(reinterpret_cast<intptr_t>(table + ctx.reloc_section)));
    // The load sign-extends, so a base of 0x80100000 arrives as 0xFFFFFFFF80100000, the form in
    // which console registers hold addresses. With a zero offset that is already the result.
    compiler->load(destination, Place::mem(destination), Access::S32);
    if (ctx.reloc_offset != 0) {
        // A console address has 32 bits: the sum wraps there and is
        // sign-extended, as the lui/addiu pair that makes it on the CPU
        // gives it, so no offset can reach outside console memory's range.
        compiler->operate(IntOp::Add, Width::W32, destination, Place::reg(destination),
                          Place::imm(static_cast<int32_t>(ctx.reloc_offset)));
        compiler->extend(destination, Place::reg(destination), Extension::SignExtend32);
    }
}

// Works in stages: refuse operand forms it has no code for, lend out scratch registers, resolve
// the operands to places, fold constants, then emit by kind. Arithmetic and comparisons return
// from inside the first switch; loads fall out of it to the code below. `written` collects what is
// known about the new value, so that later operations can skip sign extensions.
void LiveGenerator::process_binary_op(const BinaryOp& op, const InstructionContext& ctx) const {
    // Nothing is emitted for a write to the zero register, not even the memory access of a load.
    if (writes_zero_register(op.dest, ctx)) {
        return;
    }
    const auto [first_conversion, second_conversion] = op.inputs.conversions;
    // A conversion gets past this test if the code below covers it. AsSigned64 on the first input
    // chooses the signed comparison. The shift masks emit no code for the word and doubleword
    // shifts other than SraWord, which therefore rely on the emitter's shift taking its count
    // modulo the width.
    const bool refused =
        is_low32(op.inputs.sources[0]) || is_low32(op.inputs.sources[1]) ||
        (is_low32(op.dest) && op.kind != BinaryOpType::LoadWord) ||
        (first_conversion != UnaryOpType::NoOp && first_conversion != UnaryOpType::ZeroExtend32 &&
         first_conversion != UnaryOpType::AsSigned64 && first_conversion != UnaryOpType::AsUnsigned64) ||
        (second_conversion != UnaryOpType::NoOp && second_conversion != UnaryOpType::AsSigned64 &&
         second_conversion != UnaryOpType::AsUnsigned64 && second_conversion != UnaryOpType::MaskShift5 &&
         second_conversion != UnaryOpType::MaskShift6);
    const bool relocated = ctx.reloc_kind != 0;
    // A low relocation replaces a 16-bit immediate, so it makes sense just where the second input
    // is one, in an addition or a load.
    const bool relocation_refused =
        relocated && (ctx.reloc_kind != reloc_low_16 || !is_immediate(op.inputs.sources[1]) ||
                      !(op.kind == BinaryOpType::AddWord || op.kind == BinaryOpType::AddDword || is_load(op.kind)));
    if (refused || relocation_refused) {
        errored = true;
        return;
    }
    native_emitter::Emitter& e = *compiler;
    // R2 is needed for the relocated immediate, the shift of an unaligned load or the masked count
    // of a variable SraWord; unaligned loads need R3 as well. The loan has to precede the place_of
    // calls, because it changes where lent values are found. Being declared before `written`, it
    // is also destroyed after it.
    const ScratchLoan loan(e, context->plan,
                           relocated || is_unaligned_load(op.kind) ||
                               (op.kind == BinaryOpType::SraWord && is_general_register(op.inputs.sources[1])));
    WrittenRegister written(context->plan, general_value(op.dest, ctx));
    // The 32-bit operations read their inputs' low words alone, and so does
    // an AND with an immediate; a move keeps what it moves as it is.
    const bool word_operation = op.kind == BinaryOpType::AddWord || op.kind == BinaryOpType::SubWord ||
                                op.kind == BinaryOpType::SllWord || op.kind == BinaryOpType::SrlWord;
    // An OR or addition with the zero register is a plain move. Here `general_value` must be 0 for
    // a general register, so an immediate 0 does not count.
    const bool moves = (op.kind == BinaryOpType::BitOr || op.kind == BinaryOpType::AddDword) &&
                       is_general_register(op.inputs.sources[1]) && general_value(op.inputs.sources[1], ctx) == 0;
    // An unaligned load keeps some bytes of the old destination, so that value must be whole on
    // entry. The other kinds overwrite it.
    const std::optional<Place> destination =
        place_of(e, context->plan, op.dest, ctx, Reg::R1, is_unaligned_load(op.kind) ? Use::Whole : Use::Written);
    // A value moved home is whole there.
    const bool moves_into_register = moves && destination && destination->is(Place::Kind::Register);
    // A move may copy a value whose upper half is still stale. The mark is looked up here and
    // handed to the destination after the move, instead of paying for an extension now.
    const bool moved_unextended =
        moves_into_register && is_unextended(context->plan, general_value(op.inputs.sources[0], ctx));
    // Where the low word is enough, the place is asked for with Use::LowWord, so a stale upper
    // half need not be repaired. An AND with a 16-bit immediate qualifies because the immediate's
    // upper 48 bits are zero and clear whatever is there.
    const bool lhs_low_word = word_operation || moves_into_register ||
                              (op.kind == BinaryOpType::BitAnd && op.inputs.sources[1] == Operand::ImmUnsigned16);
    const std::optional<Place> lhs =
        place_of(e, context->plan, op.inputs.sources[0], ctx, Reg::R1, lhs_low_word ? Use::LowWord : Use::Whole);
    std::optional<Place> rhs = place_of(e, context->plan, op.inputs.sources[1], ctx, Reg::R1,
                                        word_operation || op.kind == BinaryOpType::SraWord ? Use::LowWord : Use::Whole);
    if (!destination || !lhs || !rhs) {
        errored = true;
        return;
    }
    if (relocated) {
        // The low half of the relocated address replaces the immediate.
        emit_relocated_address(ctx, Reg::R2);
        // The shift pair sign-extends the low 16 bits. For the address 0x80128000 the low half
        // 0x8000 becomes -32768, and the matching lui supplies 0x80130000, so that the sum is the
        // address again.
        e.operate(IntOp::Shl, Width::W64, Reg::R2, Place::reg(Reg::R2), Place::imm(48));
        e.operate(IntOp::Sar, Width::W64, Reg::R2, Place::reg(Reg::R2), Place::imm(48));
        rhs = Place::reg(Reg::R2);
    }
    const bool is_signed = first_conversion == UnaryOpType::AsSigned64;
    // Both inputs are known, so one constant write replaces the operation. Kinds that
    // constant_result does not cover carry on below.
    if (lhs->is(Place::Kind::Immediate) && rhs->is(Place::Kind::Immediate)) {
        if (const std::optional<int64_t> value = constant_result(op.kind, lhs->immediate(), rhs->immediate())) {
            write_constant(e, *destination, *value);
            // True when the value survives a round trip through 32 bits: -5 does, 0x80000000 as a
            // positive number does not.
            written.word = *value == static_cast<int32_t>(*value);
            return;
        }
    }
    // What each kind leaves in a register it writes: a word, or what it
    // moves.
    written.word = word_operation || op.kind == BinaryOpType::SraWord || loads_word(op.kind) ||
                   (op.kind >= BinaryOpType::CmpEq && op.kind <= BinaryOpType::CmpGe) ||
                   (op.kind == BinaryOpType::BitAnd && op.inputs.sources[1] == Operand::ImmUnsigned16) ||
                   (moves_into_register && is_word(context->plan, general_value(op.inputs.sources[0], ctx)));

    // Results go straight into a destination that a register holds.
    const Reg result = result_register(*destination, Reg::R0);
    switch (op.kind) {
    case BinaryOpType::AddWord:
    case BinaryOpType::SubWord:
        // The 32-bit operation may leave the sign extension undone in the destination's own
        // register. The next line records that in the plan.
        e.operate(op.kind == BinaryOpType::AddWord ? IntOp::Add : IntOp::Sub, Width::W32, result, *lhs, *rhs);
        written.unextended = write_word_result(e, *destination, result);
        return;
    case BinaryOpType::AddDword:
    case BinaryOpType::SubDword:
    case BinaryOpType::BitAnd:
    case BinaryOpType::BitOr:
    case BinaryOpType::BitXor: {
        const IntOp integer_op = op.kind == BinaryOpType::AddDword   ? IntOp::Add
                                 : op.kind == BinaryOpType::SubDword ? IntOp::Sub
                                 : op.kind == BinaryOpType::BitAnd   ? IntOp::And
                                 : op.kind == BinaryOpType::BitOr    ? IntOp::Or
                                                                     : IntOp::Xor;
        // Moves come through here too, as an OR or addition with zero. A stale upper half is then
        // copied along, and the flag below keeps it marked.
        e.operate(integer_op, Width::W64, result, *lhs, *rhs);
        write_place(e, *destination, result, StoreSize::B64);
        written.unextended = moved_unextended;
        return;
    }
    case BinaryOpType::BitNor:
        // `result` can be the register of an input. That works because this first step reads both
        // inputs, and the second step needs `result` alone.
        e.operate(IntOp::Or, Width::W64, result, *lhs, *rhs);
        e.operate(IntOp::Xor, Width::W64, result, Place::reg(result), Place::imm(-1));
        write_place(e, *destination, result, StoreSize::B64);
        return;
    case BinaryOpType::SllWord:
    case BinaryOpType::SrlWord:
        e.operate(op.kind == BinaryOpType::SllWord ? IntOp::Shl : IntOp::Shr, Width::W32, result, *lhs, *rhs);
        written.unextended = write_word_result(e, *destination, result);
        return;
    case BinaryOpType::SraWord: {
        // The whole signed register is shifted, then its low word kept.
        Place amount = *rhs;
        if (amount.is(Place::Kind::Immediate)) {
            // A count known at translation time is masked here and costs no instruction; 33
            // becomes 1.
            amount = Place::imm(amount.immediate() & 31);
        } else {
            e.operate(IntOp::And, Width::W32, Reg::R2, amount, Place::imm(31));
            amount = Place::reg(Reg::R2);
        }
        // The upper half takes part in the shift: 0x0000000180000000 shifted by 4 gives
        // 0x18000000, whereas the low word alone would give 0xF8000000. This is why the left input
        // is asked for whole.
        e.operate(IntOp::Sar, Width::W64, result, *lhs, amount);
        e.extend(result, Place::reg(result), Extension::SignExtend32);
        write_place(e, *destination, result, StoreSize::B64);
        return;
    }
    case BinaryOpType::SllDword:
    case BinaryOpType::SrlDword:
    case BinaryOpType::SraDword: {
        const IntOp shift = op.kind == BinaryOpType::SllDword   ? IntOp::Shl
                            : op.kind == BinaryOpType::SrlDword ? IntOp::Shr
                                                                : IntOp::Sar;
        // The count goes in unmasked, so the 64-bit shift itself has to take it modulo 64.
        e.operate(shift, Width::W64, result, *lhs, *rhs);
        write_place(e, *destination, result, StoreSize::B64);
        return;
    }
    case BinaryOpType::AddS:
    case BinaryOpType::SubS:
    case BinaryOpType::MulS:
    case BinaryOpType::DivS:
    case BinaryOpType::AddD:
    case BinaryOpType::SubD:
    case BinaryOpType::MulD:
    case BinaryOpType::DivD: {
        // Relies on the eight kinds standing in the order of the case labels. MulD has index 6:
        // not below 4, so double, and 6 % 4 = 2 picks Mul.
        const int index = static_cast<int>(op.kind) - static_cast<int>(BinaryOpType::AddS);
        const Precision precision = index < 4 ? Precision::Single : Precision::Double;
        constexpr FloatOp float_ops[] = {FloatOp::Add, FloatOp::Sub, FloatOp::Mul, FloatOp::Div};
        e.float_operate(float_ops[index % 4], precision, *destination, *lhs, *rhs);
        return;
    }
    case BinaryOpType::CmpEq:
    case BinaryOpType::CmpNe:
    case BinaryOpType::CmpLt:
    case BinaryOpType::CmpLe:
    case BinaryOpType::CmpGt:
    case BinaryOpType::CmpGe:
        // The result is 0 or 1 in a full register, which is why `written.word` holds for the
        // integer comparisons.
        e.set_if(integer_condition(op.kind, is_signed), result, *lhs, *rhs);
        write_place(e, *destination, result, StoreSize::B64);
        return;
    case BinaryOpType::CmpEqS:
    case BinaryOpType::CmpLtS:
    case BinaryOpType::CmpLeS:
    case BinaryOpType::CmpEqD:
    case BinaryOpType::CmpLtD:
    case BinaryOpType::CmpLeD:
    case BinaryOpType::CmpUnS:
    case BinaryOpType::CmpUeqS:
    case BinaryOpType::CmpUltS:
    case BinaryOpType::CmpUleS:
    case BinaryOpType::CmpUnD:
    case BinaryOpType::CmpUeqD:
    case BinaryOpType::CmpUltD:
    case BinaryOpType::CmpUleD: {
        const FloatComparison comparison = float_comparison(op.kind);
        // The Unordered conditions also hold when an input is NaN. Choosing the plain condition
        // for one of those kinds would change the result for NaN inputs.
        e.float_set_if(comparison.condition, comparison.precision, result, *lhs, *rhs);
        write_place(e, *destination, result, StoreSize::B64);
        return;
    }
    case BinaryOpType::ConstFalse:
        // The outcome does not depend on the inputs, so neither is read.
        write_constant(e, *destination, 0);
        return;
    default:
        break;
    }

    // Loads of words and doublewords take the immediate as their
    // displacement; the others need the whole effective address first.
    if ((op.kind == BinaryOpType::LoadWord || op.kind == BinaryOpType::LoadWordU ||
         op.kind == BinaryOpType::LoadDword) &&
        rhs->is(Place::Kind::Immediate)) {
        // The base joins a 64-bit address sum, so it must be sign-extended; that is why loads ask
        // for their left input whole. A base left as 0x0000000080001000 would miss its target by 4
        // GiB. The immediate fits the displacement, which saves the separate addition.
        const Place memory = Place::mem(Reg::S0, address_register(e, *lhs), static_cast<int32_t>(rhs->immediate()));
        if (destination->is(Place::Kind::FloatRegister) && op.kind == BinaryOpType::LoadWord) {
            // lwc1 into a register kept whole keeps the register's other word.
            write_single(e, *destination, memory, is_kept_whole(context->plan, op.dest, ctx));
            return;
        }
        // A float destination, or half of one, cannot take an integer load directly, so the value
        // goes through R0.
        const Reg loaded = is_low32(op.dest) || destination->is(Place::Kind::FloatRegister) ? Reg::R0 : result;
        e.load(loaded, memory,
               op.kind == BinaryOpType::LoadDword  ? Access::U64
               : op.kind == BinaryOpType::LoadWord ? Access::S32
                                                   : Access::U32);
        if (op.kind == BinaryOpType::LoadDword) {
            // Puts the two words in register order, as in load_unit.
            e.operate(IntOp::Rol, Width::W64, loaded, Place::reg(loaded), Place::imm(32));
        }
        // A low32 destination gets 4 bytes, so the word next to it in memory stays as it was.
        write_place(e, *destination, loaded, is_low32(op.dest) ? StoreSize::B32 : StoreSize::B64,
                    is_kept_whole(context->plan, op.dest, ctx));
        return;
    }
    // Reached by halfword, byte and unaligned loads, and by any load whose displacement is in a
    // register, such as a relocated one. From here on R0 holds the address.
    e.operate(IntOp::Add, Width::W64, Reg::R0, *lhs, *rhs);
    if (is_unaligned_load(op.kind)) {
        const bool doubleword = op.kind == BinaryOpType::LoadDwordLeft || op.kind == BinaryOpType::LoadDwordRight;
        const bool left = op.kind == BinaryOpType::LoadDwordLeft || op.kind == BinaryOpType::LoadWordLeft;
        const IntOp direction = left ? IntOp::Shl : IntOp::Shr;
        // An example with k = 1, the unit 0x11223344 and the old value 0xAABBCCDD: LoadWordLeft
        // shifts left by 8 and gives 0x223344DD, while LoadWordRight shifts right by 16 and gives
        // 0xAABB1122. The helpers must run in this order, since R2 and the aligned R0 come from
        // the first one.
        split_unaligned_address(e, doubleword ? 8 : 4, left);
        load_unit(e, Reg::R1, doubleword);
        unaligned_mask(e, doubleword, direction);
        if (!doubleword) {
            // The mask also decides about the upper half. With a right shift of 0 it is 0xFFFFFFFF
            // and becomes all ones, so the loaded sign is taken. With a larger right shift it
            // stays positive and the old upper half is kept.
            e.extend(Reg::R3, Place::reg(Reg::R3), Extension::SignExtend32);
        }
        e.operate(direction, Width::W64, Reg::R1, Place::reg(Reg::R1), Place::reg(Reg::R2));
        if (!doubleword && left) {
            // Shifting left can bring a new bit into position 31: 0x00800000 shifted by 8 is
            // 0x80000000, whose upper half now has to be ones.
            e.extend(Reg::R1, Place::reg(Reg::R1), Extension::SignExtend32);
        }
        // (output AND NOT mask) OR (value AND mask)
        e.operate(IntOp::And, Width::W64, Reg::R1, Place::reg(Reg::R1), Place::reg(Reg::R3));
        e.operate(IntOp::Xor, Width::W64, Reg::R3, Place::reg(Reg::R3), Place::imm(-1));
        // The address in R0 is used up, so R0 can take the kept part of the old value. The
        // destination itself is not written until both parts are joined.
        e.operate(IntOp::And, Width::W64, Reg::R0, *destination, Place::reg(Reg::R3));
        e.operate(IntOp::Or, Width::W64, Reg::R1, Place::reg(Reg::R1), Place::reg(Reg::R0));
        write_place(e, *destination, Reg::R1, StoreSize::B64);
        return;
    }
    // S32 stands for LoadWord, which has no case in the switch.
    Access access = Access::S32;
    switch (op.kind) {
    case BinaryOpType::LoadDword:
        access = Access::U64;
        break;
    case BinaryOpType::LoadWordU:
        access = Access::U32;
        break;
    case BinaryOpType::LoadHalf:
        access = Access::S16;
        break;
    case BinaryOpType::LoadHalfU:
        access = Access::U16;
        break;
    case BinaryOpType::LoadByte:
        access = Access::S8;
        break;
    case BinaryOpType::LoadByteU:
        access = Access::U8;
        break;
    default:
        break;
    }
    if (access == Access::S16 || access == Access::U16) {
        // Host order reverses the halfwords within a word: for the word 0x11223344 the console
        // halfword at offset 0, 0x1122, lies at host offset 2.
        e.operate(IntOp::Xor, Width::W64, Reg::R0, Place::reg(Reg::R0), Place::imm(2));
    } else if (access == Access::S8 || access == Access::U8) {
        // Bytes are reversed in the same way: in 0x11223344 the console byte at offset 1, 0x22,
        // lies at host offset 1 XOR 3 = 2.
        e.operate(IntOp::Xor, Width::W64, Reg::R0, Place::reg(Reg::R0), Place::imm(3));
    }
    const Reg loaded = is_low32(op.dest) || destination->is(Place::Kind::FloatRegister) ? Reg::R0 : result;
    e.load(loaded, Place::mem(Reg::S0, Reg::R0), access);
    if (access == Access::U64) {
        e.operate(IntOp::Rol, Width::W64, loaded, Place::reg(loaded), Place::imm(32));
    }
    write_place(e, *destination, loaded, is_low32(op.dest) ? StoreSize::B32 : StoreSize::B64,
                is_kept_whole(context->plan, op.dest, ctx));
}

// Handles moves, extensions, lui, float arithmetic on one input and the conversions. A relocated
// lui has its own path near the top. Rounding, ceiling and floor conversions have no case in the
// switch and fall through to a call of a runtime helper.
void LiveGenerator::process_unary_op(const UnaryOp& op, const InstructionContext& ctx) const {
    if (writes_zero_register(op.dest, ctx)) {
        return;
    }
    native_emitter::Emitter& e = *compiler;
    // Both sides would be resolved with R2 as the register for the odd-register pointer, and R2
    // can serve just one of them.
    if (is_low32(op.dest) && is_low32(op.src)) {
        errored = true;
        return;
    }
    if (ctx.reloc_kind != 0) {
        // The high relocation kind belongs to lui with its 16-bit immediate; any other combination
        // is an error.
        if (op.kind != UnaryOpType::LuiShift || op.src != Operand::ImmUnsigned16 || ctx.reloc_kind != reloc_high_16) {
            errored = true;
            return;
        }
        // R2 is borrowed just when the destination is reached through the odd-register pointer.
        // The address arithmetic below gets by with R0 and R1.
        const ScratchLoan loan(e, context->plan, is_odd_low32(op.dest, ctx));
        const WrittenRegister written(context->plan, general_value(op.dest, ctx));
        const std::optional<Place> destination = place_of(e, context->plan, op.dest, ctx, Reg::R2, Use::Written);
        if (!destination) {
            errored = true;
            return;
        }
        // The high part that, added to the sign-extended low part, gives
        // the address.
        emit_relocated_address(ctx, Reg::R0);
        // R1 becomes the sign-extended low half, to be taken away from the address. For 0x80128000
        // it is -32768, and the difference is 0x80130000. Plain truncation to 0x80120000 would
        // come out 0x10000 too low once the low part is added.
        e.operate(IntOp::Shl, Width::W64, Reg::R1, Place::reg(Reg::R0), Place::imm(48));
        e.operate(IntOp::Sar, Width::W64, Reg::R1, Place::reg(Reg::R1), Place::imm(48));
        // lui's value is a 32-bit word, sign-extended.
        e.operate(IntOp::Sub, Width::W32, Reg::R0, Place::reg(Reg::R0), Place::reg(Reg::R1));
        write_word_result(e, *destination);
        return;
    }
    // As above, R2 is needed for an odd low32 operand on either side. The loan comes before the
    // two place_of calls, which depend on the changed plan.
    const ScratchLoan loan(e, context->plan, is_odd_low32(op.dest, ctx) || is_odd_low32(op.src, ctx));
    WrittenRegister written(context->plan, general_value(op.dest, ctx));
    const std::optional<Place> destination = place_of(e, context->plan, op.dest, ctx, Reg::R2, Use::Written);
    // mtc1 takes the low word alone.
    const std::optional<Place> source =
        place_of(e, context->plan, op.src, ctx, Reg::R2, is_low32(op.dest) ? Use::LowWord : Use::Whole);
    if (!destination || !source) {
        errored = true;
        return;
    }
    // The conversions share these two choices: how many bits of the result are written, and in
    // which precision the source is read.
    const StoreSize integer_result = converts_to_long(op.kind) ? StoreSize::B64 : StoreSize::B32;
    const Precision source_precision = converts_from_double(op.kind) ? Precision::Double : Precision::Single;

    switch (op.kind) {
    case UnaryOpType::NoOp: {
        // A move has 32 bits if the destination is a low32 or single operand, and 64 bits
        // otherwise. The branches below then differ by where the two sides live: float register,
        // general register or memory.
        const bool word = is_low32(op.dest) || is_single(op.dest);
        const bool float_destination = destination->is(Place::Kind::FloatRegister);
        if (float_destination && !is_float_operand(op.src)) {
            // mtc1 and dmtc1 into a kept register.
            if (word) {
                // The bits go to fr0 first, because a direct move into the destination would clear
                // the other word of a register that is kept whole.
                e.move_bits_to_float(Place::fr0(), *source);
                write_single(e, *destination, Place::fr0(), is_kept_whole(context->plan, op.dest, ctx));
            } else {
                e.move_bits_to_float(*destination, *source, Width::W64);
            }
        } else if (float_destination) {
            if (word) {
                write_single(e, *destination, *source, is_kept_whole(context->plan, op.dest, ctx));
            } else {
                e.float_move(Precision::Double, *destination, *source);
            }
        } else if (source->is(Place::Kind::FloatRegister)) {
            if (is_float_operand(op.dest)) {
                e.float_move(word ? Precision::Single : Precision::Double, *destination, *source);
            } else {
                // dmfc1 from a kept register.
                const Reg result = result_register(*destination, Reg::R0);
                // The destination is a general value here and takes all 64 bits.
                e.move_bits_from_float(result, *source, Width::W64);
                write_place(e, *destination, result, StoreSize::B64);
            }
        } else if (destination->is(Place::Kind::Register)) {
            e.move(destination->base(), *source);
        } else if (source->is(Place::Kind::Register) || source->is(Place::Kind::Immediate)) {
            // A register or an immediate can be stored in one step.
            e.store(*destination, *source, word ? StoreSize::B32 : StoreSize::B64);
        } else {
            // Both sides are in memory, so the value passes through R0. A word move reads and
            // writes 4 bytes and leaves the neighbouring word alone.
            e.load(Reg::R0, *source, word ? Access::U32 : Access::U64);
            e.store(*destination, Place::reg(Reg::R0), word ? StoreSize::B32 : StoreSize::B64);
        }
        return;
    }
    case UnaryOpType::SignExtend32:
    case UnaryOpType::CastInt32: {
        const Reg result = result_register(*destination, Reg::R0);
        if (source->is(Place::Kind::FloatRegister)) {
            // Takes the low 32 bits out of the float register; the extension then supplies the
            // sign.
            e.move_bits_from_float(result, *source);
            e.extend(result, Place::reg(result), Extension::SignExtend32);
        } else {
            e.extend(result, *source, Extension::SignExtend32);
        }
        write_place(e, *destination, result, StoreSize::B64);
        written.word = true;
        return;
    }
    case UnaryOpType::LuiShift:
        if (!source->is(Place::Kind::Immediate)) {
            errored = true;
            return;
        }
        // The shift is done unsigned and the cast to int32_t supplies the sign: 0x8013 gives
        // 0x80130000, held as 0xFFFFFFFF80130000.
        write_constant(e, *destination, static_cast<int32_t>(static_cast<uint32_t>(source->immediate()) << 16));
        written.word = true;
        return;
    case UnaryOpType::NegateS:
    case UnaryOpType::NegateD:
    case UnaryOpType::AbsS:
    case UnaryOpType::AbsD: {
        const Precision precision = precision_of(op.src);
        const bool negate = op.kind == UnaryOpType::NegateS || op.kind == UnaryOpType::NegateD;
        // The emitter leaves the result of this and the other one-input float operations in fr0,
        // so a second step moves it to the destination. Nothing that uses fr0 may come between the
        // two.
        e.float_unary(negate ? FloatUnary::Negate : FloatUnary::Abs, precision, *source);
        e.float_move(precision, *destination, Place::fr0());
        return;
    }
    case UnaryOpType::SqrtS:
    case UnaryOpType::SqrtD: {
        const Precision precision = precision_of(op.src);
        e.float_sqrt(precision, *source);
        e.float_move(precision, *destination, Place::fr0());
        return;
    }
    case UnaryOpType::CvtSW:
    case UnaryOpType::CvtDW:
    case UnaryOpType::CvtSL:
    case UnaryOpType::CvtDL: {
        // The precision follows the result type and the width follows the integer source: CvtDW
        // reads 32 bits and makes a double.
        const Precision precision =
            op.kind == UnaryOpType::CvtSW || op.kind == UnaryOpType::CvtSL ? Precision::Single : Precision::Double;
        const Width width = op.kind == UnaryOpType::CvtSW || op.kind == UnaryOpType::CvtDW ? Width::W32 : Width::W64;
        e.float_from_integer(precision, width, *source);
        e.float_move(precision, *destination, Place::fr0());
        return;
    }
    case UnaryOpType::CvtDS:
        e.float_convert(Precision::Double, *source);
        e.float_move(Precision::Double, *destination, Place::fr0());
        return;
    case UnaryOpType::CvtSD:
        e.float_convert(Precision::Single, *source);
        e.float_move(Precision::Single, *destination, Place::fr0());
        return;
    case UnaryOpType::TruncWS:
    case UnaryOpType::TruncWD:
    case UnaryOpType::TruncLS:
    case UnaryOpType::TruncLD:
        // Truncation is inline and works at the width of the result, unlike the Cvt conversions
        // below, which convert to 64 bits in both cases.
        e.float_truncate(integer_result == StoreSize::B64 ? Width::W64 : Width::W32, source_precision, Reg::R0,
                         *source);
        write_place(e, *destination, Reg::R0, integer_result, is_kept_whole(context->plan, op.dest, ctx));
        return;
    case UnaryOpType::CvtWS:
    case UnaryOpType::CvtWD:
    case UnaryOpType::CvtLS:
    case UnaryOpType::CvtLD:
        // In the current rounding mode; a word is the low half of the
        // doubleword conversion.
        e.float_round(Width::W64, source_precision, Reg::R0, *source);
        write_place(e, *destination, Reg::R0, integer_result, is_kept_whole(context->plan, op.dest, ctx));
        return;
    default:
        break;
    }
    const void* conversion = conversion_function(op.kind);
    // Any kind without inline code or a helper ends here, so an unknown operation fails the module
    // instead of being left out.
    if (conversion == nullptr) {
        errored = true;
        return;
    }
    // The source may be reached through R2, so it has to be read into fr0 before the call.
    e.float_move(source_precision, Place::fr0(), *source);
    // The call leaves R2 (the odd-register pointer) behind: fetch it again.
    call_helper(conversion, {Place::fr0()}, native_emitter::CallResult{Reg::R0});
    // Resolving the same operand succeeded above with the same arguments, so the result is used
    // without another test.
    const std::optional<Place> converted = place_of(e, context->plan, op.dest, ctx, Reg::R2, Use::Written);
    write_place(e, *converted, Reg::R0, integer_result, is_kept_whole(context->plan, op.dest, ctx));
}

// The value is resolved first, with R1 as its scratch register, and the address is then built in
// R0 so that the two do not collide. Aligned words and doublewords, halfwords and bytes are stored
// directly. The left and right forms read the aligned unit, replace some of its bytes and write it
// back.
void LiveGenerator::process_store_op(const StoreOp& op, const InstructionContext& ctx) const {
    native_emitter::Emitter& e = *compiler;
    if (ctx.reloc_kind != 0 && ctx.reloc_kind != reloc_low_16) {
        errored = true;
        return;
    }
    const bool unaligned = op.kind == StoreOpType::StoreWordLeft || op.kind == StoreOpType::StoreWordRight ||
                           op.kind == StoreOpType::StoreDwordLeft || op.kind == StoreOpType::StoreDwordRight;
    // The merge of an unaligned store uses R2 for the shift and R3 for the mask. The other stores
    // manage with R0 and R1, even when relocated.
    const ScratchLoan loan(e, context->plan, unaligned);
    // A word, halfword or byte takes the value's low word alone.
    const bool narrow =
        op.kind == StoreOpType::StoreWord || op.kind == StoreOpType::StoreHalf || op.kind == StoreOpType::StoreByte;
    const std::optional<Place> value =
        place_of(e, context->plan, op.value, ctx, Reg::R1, narrow ? Use::LowWord : Use::Whole);
    if (!value) {
        errored = true;
        return;
    }
    // R0 = the effective address; again after R0 was needed otherwise.
    const auto effective_address = [&] {
        if (ctx.reloc_kind != 0) {
            // R0 alone is used, because R1 may already hold the pointer to the value. The shift
            // pair sign-extends the low half of the address, as for loads.
            emit_relocated_address(ctx, Reg::R0);
            e.operate(IntOp::Shl, Width::W64, Reg::R0, Place::reg(Reg::R0), Place::imm(48));
            e.operate(IntOp::Sar, Width::W64, Reg::R0, Place::reg(Reg::R0), Place::imm(48));
            e.operate(IntOp::Add, Width::W64, Reg::R0, gpr(ctx.rs), Place::reg(Reg::R0));
        } else {
            // The immediate is signed: 0xFFF8 means 8 bytes below the base.
            e.operate(IntOp::Add, Width::W64, Reg::R0, gpr(ctx.rs), Place::imm(static_cast<int16_t>(ctx.immediate)));
        }
    };
    // Halfwords and bytes are left out because the XOR on their address has to come after the
    // displacement is added.
    const bool aligned_unit = op.kind == StoreOpType::StoreWord || op.kind == StoreOpType::StoreFprWord ||
                              op.kind == StoreOpType::StoreDword || op.kind == StoreOpType::StoreFprDword;
    // Word and doubleword stores take the immediate as their displacement,
    // from the base register itself where one holds it.
    int32_t displacement = 0;
    Reg address = Reg::R0;
    if (aligned_unit && ctx.reloc_kind == 0) {
        // `address` may be the console register's own host register, so it must not be changed
        // from here on.
        address = address_register(e, gpr(ctx.rs));
        displacement = static_cast<int16_t>(ctx.immediate);
    } else {
        effective_address();
    }

    switch (op.kind) {
    case StoreOpType::StoreWord:
    case StoreOpType::StoreFprWord:
    case StoreOpType::StoreHalf:
    case StoreOpType::StoreByte: {
        // R1 may hold the odd-register pointer the value is reached by.
        Reg stored = Reg::R1;
        if (value->is(Place::Kind::FloatRegister)) {
            e.move_bits_from_float(Reg::R1, *value);
        } else if (value->is(Place::Kind::Memory)) {
            // Loading into the register that holds the pointer is fine, since the address is read
            // before R1 is overwritten.
            e.load(Reg::R1, *value, Access::U32);
        } else if (value->is(Place::Kind::Register)) {
            // The store just reads the register, so no copy is needed.
            stored = value->base();
        } else {
            e.move(Reg::R1, *value);
        }
        StoreSize size = StoreSize::B32;
        if (op.kind == StoreOpType::StoreHalf) {
            // R0 may be altered here and in the byte case: neither is an aligned unit, so
            // `address` is R0 and the displacement is 0.
            e.operate(IntOp::Xor, Width::W64, Reg::R0, Place::reg(Reg::R0), Place::imm(2));
            size = StoreSize::B16;
        } else if (op.kind == StoreOpType::StoreByte) {
            e.operate(IntOp::Xor, Width::W64, Reg::R0, Place::reg(Reg::R0), Place::imm(3));
            size = StoreSize::B8;
        }
        e.store(Place::mem(Reg::S0, address, displacement), Place::reg(stored), size);
        return;
    }
    case StoreOpType::StoreDword:
    case StoreOpType::StoreFprDword:
        if (value->is(Place::Kind::FloatRegister)) {
            e.move_bits_from_float(Reg::R1, *value, Width::W64);
        } else {
            // The value is copied even if a register holds it, since the rotation below would
            // otherwise change the console register.
            e.move(Reg::R1, *value);
        }
        // Rotating by 32 undoes itself, so the step that loads use also turns the value into
        // memory order.
        e.operate(IntOp::Rol, Width::W64, Reg::R1, Place::reg(Reg::R1), Place::imm(32));
        e.store(Place::mem(Reg::S0, address, displacement), Place::reg(Reg::R1), StoreSize::B64);
        return;
    default:
        break;
    }

    const bool doubleword = op.kind == StoreOpType::StoreDwordLeft || op.kind == StoreOpType::StoreDwordRight;
    const bool left = op.kind == StoreOpType::StoreDwordLeft || op.kind == StoreOpType::StoreWordLeft;
    // Left forms keep the upper bytes of the value, moved down; right forms
    // the lower bytes, moved up.
    const IntOp direction = left ? IntOp::Shr : IntOp::Shl;
    // An example with k = 1, the unit 0x11223344 and the value 0xAABBCCDD: StoreWordLeft shifts
    // right by 8 and writes 0x11AABBCC, while StoreWordRight shifts left by 16 and writes
    // 0xCCDD3344.
    split_unaligned_address(e, doubleword ? 8 : 4, left);
    load_unit(e, Reg::R1, doubleword);
    unaligned_mask(e, doubleword, direction);
    // This overwrites the aligned address in R0, which is why it is computed again before the
    // store. For words, upper bits that the 64-bit shift brings down are removed by the mask in
    // the next step.
    e.operate(direction, Width::W64, Reg::R0, *value, Place::reg(Reg::R2));
    // (unit AND NOT mask) OR (value AND mask)
    e.operate(IntOp::And, Width::W64, Reg::R0, Place::reg(Reg::R0), Place::reg(Reg::R3));
    e.operate(IntOp::Xor, Width::W64, Reg::R3, Place::reg(Reg::R3), Place::imm(-1));
    e.operate(IntOp::And, Width::W64, Reg::R1, Place::reg(Reg::R1), Place::reg(Reg::R3));
    e.operate(IntOp::Or, Width::W64, Reg::R1, Place::reg(Reg::R1), Place::reg(Reg::R0));
    effective_address();
    // effective_address() gives the unaligned address again, so the low bits have to be cleared
    // once more.
    e.operate(IntOp::And, Width::W64, Reg::R0, Place::reg(Reg::R0), Place::imm(doubleword ? -8 : -4));
    if (doubleword) {
        // load_unit turned the doubleword into its value, and memory wants the words swapped back.
        e.operate(IntOp::Rol, Width::W64, Reg::R1, Place::reg(Reg::R1), Place::imm(32));
        e.store(Place::mem(Reg::S0, Reg::R0), Place::reg(Reg::R1), StoreSize::B64);
    } else {
        e.store(Place::mem(Reg::S0, Reg::R0), Place::reg(Reg::R1), StoreSize::B32);
    }
}

// Computes lo in R0 and hi in R1 and writes whichever of them the function reads. Instructions
// other than the eight multiplications and divisions emit no result. The 32-bit multiplications
// skip the loan because their product fits one 64-bit register.
void LiveGenerator::emit_muldiv(r4300::InstrId instr_id, int reg1, int reg2) const {
    native_emitter::Emitter& e = *compiler;
    // Wide products and divisions clobber C3.
    const ScratchLoan loan(e, context->plan, instr_id != r4300::InstrId::mult && instr_id != r4300::InstrId::multu,
                           true);
    // The word forms take their operands' low words alone.
    const bool word = instr_id == r4300::InstrId::mult || instr_id == r4300::InstrId::multu ||
                      instr_id == r4300::InstrId::div || instr_id == r4300::InstrId::divu;
    // Passing `word` tells gpr() that a stale upper half is acceptable. The word paths below
    // extend the operands themselves.
    const Place a = gpr(reg1, word);
    const Place b = gpr(reg2, word);
    // Results are made in R0 (lo) and R1 (hi), then written where hi and
    // lo live; one that the function never reads is not written at all.
    const auto write_results = [&] {
        if (context->plan.read[lo_value]) {
            write_place(e, place_of_value(context->plan, lo_value), Reg::R0, StoreSize::B64);
        }
        if (context->plan.read[hi_value]) {
            write_place(e, place_of_value(context->plan, hi_value), Reg::R1, StoreSize::B64);
        }
    };
    using r4300::InstrId;
    switch (instr_id) {
    case InstrId::mult:
    case InstrId::multu: {
        // Both 32-bit factors widened: the 64-bit product is exact. A word
        // a register holds whole is its own widening for mult.
        const bool is_signed = instr_id == InstrId::mult;
        const Extension widen = is_signed ? Extension::SignExtend32 : Extension::ZeroExtend32;
        const auto widened = [&](const Place& factor, int reg, Reg scratch) {
            // multu cannot take this shortcut: it needs a zero upper half, and a register holding
            // -1 as a sign-extended word has ones there. A value still marked as unextended does
            // not qualify for mult either.
            if (is_signed && factor.is(Place::Kind::Register) && is_word(context->plan, reg) &&
                !is_unextended(context->plan, reg)) {
                return factor;
            }
            e.extend(scratch, factor, widen);
            return Place::reg(scratch);
        };
        const Place x = widened(a, reg1, Reg::R0);
        const Place y = widened(b, reg2, Reg::R1);
        // For multu with 0xFFFFFFFF twice, the product 0xFFFFFFFE00000001 gives hi = 0xFFFFFFFE
        // and lo = 1. For mult the same bits are -1 times -1, so hi = 0 and lo = 1.
        e.operate(IntOp::Mul, Width::W64, Reg::R0, x, y);
        // Each half goes straight into a register that holds hi or lo.
        if (context->plan.read[hi_value]) {
            // hi has to be taken before lo: when lo has no register of its own, it is extended in
            // R0, which destroys the upper half of the product.
            const Place hi = place_of_value(context->plan, hi_value);
            const Reg high = result_register(hi, Reg::R1);
            // The arithmetic shift moves the upper word down and sign-extends it in one step. That
            // also fits multu, whose hi is held as a sign-extended word too.
            e.operate(IntOp::Sar, Width::W64, high, Place::reg(Reg::R0), Place::imm(32));
            write_place(e, hi, high, StoreSize::B64);
        }
        if (context->plan.read[lo_value]) {
            const Place lo = place_of_value(context->plan, lo_value);
            const Reg low = result_register(lo, Reg::R0);
            e.extend(low, Place::reg(Reg::R0), Extension::SignExtend32);
            write_place(e, lo, low, StoreSize::B64);
        }
        return;
    }
    case InstrId::dmult:
    case InstrId::dmultu:
        // The full product has 128 bits, with the low half going to R0 and the high half to R1, as
        // write_results expects.
        e.multiply_wide(instr_id == InstrId::dmult ? Signedness::Signed : Signedness::Unsigned, Reg::R0, Reg::R1, a, b);
        write_results();
        return;
    case InstrId::div:
    case InstrId::divu:
    case InstrId::ddiv:
    case InstrId::ddivu:
        break;
    default:
        return;
    }

    const bool is_signed = instr_id == InstrId::div || instr_id == InstrId::ddiv;
    if (word) {
        // A 64-bit division of the widened operands: INT32_MIN / -1 cannot
        // overflow there.
        const Extension widen = is_signed ? Extension::SignExtend32 : Extension::ZeroExtend32;
        // INT32_MIN / -1 thus gives 2147483648 with remainder 0, and the extension after the
        // division turns the quotient into -2147483648.
        e.extend(Reg::R0, a, widen);
        e.extend(Reg::R1, b, widen);
    } else {
        e.move(Reg::R0, a);
        e.move(Reg::R1, b);
    }
    const native_emitter::Label by_zero = e.new_label();
    const native_emitter::Label done = e.new_label();
    // Both operands are whole 64-bit values by now, so one test serves the word and doubleword
    // forms. The host division must not be reached with a zero divisor, which raises an exception
    // on x86-64.
    e.jump_if(Condition::Equal, Place::reg(Reg::R1), Place::imm(0), by_zero);
    if (instr_id == InstrId::ddiv) {
        // INT64_MIN / -1 overflows: it divides by 1 instead.
        const native_emitter::Label divide = e.new_label();
        e.jump_if(Condition::NotEqual, Place::reg(Reg::R1), Place::imm(-1), divide);
        e.jump_if(Condition::NotEqual, Place::reg(Reg::R0), Place::imm(INT64_MIN), divide);
        // Dividing by 1 gives the quotient INT64_MIN and the remainder 0, the same as the wrapped
        // result of dividing by -1.
        e.move(Reg::R1, Place::imm(1));
        e.bind(divide);
    }
    // The quotient and remainder take the registers of the operands, which
    // the division has read by then.
    e.divide(is_signed ? Signedness::Signed : Signedness::Unsigned, Reg::R0, Reg::R1, Place::reg(Reg::R0),
             Place::reg(Reg::R1));
    if (word) {
        // The unsigned form needs this too: divu of 0xFFFFFFFF by 1 leaves 0x00000000FFFFFFFF in
        // R0, which a console register holds as -1.
        e.extend(Reg::R0, Place::reg(Reg::R0), Extension::SignExtend32);
        e.extend(Reg::R1, Place::reg(Reg::R1), Extension::SignExtend32);
    }
    e.jump(done);

    // Division by zero: hi = the dividend, lo = -1, or 1 for a negative
    // signed dividend.
    e.bind(by_zero);
    // hi is copied from R0 first, because the steps after it replace R0 with lo.
    if (word) {
        e.extend(Reg::R1, Place::reg(Reg::R0), Extension::SignExtend32);
    } else {
        e.move(Reg::R1, Place::reg(Reg::R0));
    }
    if (is_signed) {
        // The comparison gives 1 for a negative dividend and 0 otherwise; doubled, less one, that
        // is 1 or -1. For div the dividend in R0 was sign-extended above, so the 64-bit test sees
        // the right sign.
        e.set_if(Condition::Less, Reg::R0, Place::reg(Reg::R0), Place::imm(0));
        e.operate(IntOp::Add, Width::W64, Reg::R0, Place::reg(Reg::R0), Place::reg(Reg::R0));
        e.operate(IntOp::Sub, Width::W64, Reg::R0, Place::reg(Reg::R0), Place::imm(1));
    } else {
        e.move(Reg::R0, Place::imm(-1));
    }
    e.bind(done);
    // Both paths meet here with lo in R0 and hi in R1, so the results are written once for either
    // outcome.
    write_results();
}

} // namespace D64Edorid
