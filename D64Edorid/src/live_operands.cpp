#include "live_emission.hpp"

namespace D64Edorid::live {

native_emitter::Condition integer_condition(BinaryOpType test, bool is_signed) {
    using native_emitter::Condition;
    switch (test) {
    case BinaryOpType::CmpEq: return Condition::Equal;
    case BinaryOpType::CmpNe: return Condition::NotEqual;
    case BinaryOpType::CmpLt: return is_signed ? Condition::Less : Condition::Below;
    case BinaryOpType::CmpLe: return is_signed ? Condition::LessEqual : Condition::BelowEqual;
    case BinaryOpType::CmpGt: return is_signed ? Condition::Greater : Condition::Above;
    default: return is_signed ? Condition::GreaterEqual : Condition::AboveEqual;
    }
}

std::optional<Place> place_of(native_emitter::Emitter& emitter, const RegisterPlan& plan, Operand kind,
                              const InstructionContext& ctx, Reg odd_base) {
    switch (kind) {
    case Operand::GprRd:
    case Operand::GprRs:
    case Operand::GprRt: return place_of_value(plan, operand_register(kind, ctx));
    case Operand::FdSingle:
    case Operand::FsSingle:
    case Operand::FtSingle:
        if (const std::optional<int>& host = plan.float_host[static_cast<std::size_t>(operand_register(kind, ctx))]) {
            return Place::float_register(*host);
        }
        return fpr_slot(operand_register(kind, ctx));
    case Operand::FdDouble:
    case Operand::FsDouble:
    case Operand::FtDouble:
    case Operand::FdRaw64:
    case Operand::FsRaw64:
    case Operand::FtRaw64: return fpr_slot(operand_register(kind, ctx));
    case Operand::FdLow32:
    case Operand::FsLow32:
    case Operand::FtLow32: {
        const int number = operand_register(kind, ctx);
        if (const std::optional<int>& host = plan.float_host[static_cast<std::size_t>(number)]) {
            return Place::float_register(*host);
        }
        if (number % 2 == 0) {
            return fpr_slot(number);
        }
        emitter.move(odd_base, Place::mem(Reg::S1, odd_float_pointer_offset));
        return Place::mem(odd_base, 8 * (number - 1));
    }
    case Operand::FdHigh32:
    case Operand::FsHigh32:
    case Operand::FtHigh32: return std::nullopt;
    case Operand::ImmUnsigned16: return Place::imm(ctx.immediate);
    case Operand::ImmSigned16: return Place::imm(static_cast<int16_t>(ctx.immediate));
    case Operand::ShiftAmount: return Place::imm(ctx.sa);
    case Operand::ShiftAmountPlus32: return Place::imm(ctx.sa + 32);
    case Operand::CondFlag: return place_of_value(plan, condition_flag_value);
    case Operand::HiReg: return place_of_value(plan, hi_value);
    case Operand::LoReg: return place_of_value(plan, lo_value);
    case Operand::ConstZero: return Place::imm(0);
    }
    return std::nullopt;
}

void write_place(native_emitter::Emitter& emitter, const Place& destination, Reg value,
                 native_emitter::StoreSize size) {
    if (destination.is(Place::Kind::Register)) {
        emitter.move(destination.base(), Place::reg(value));
        return;
    }
    // A float register kept as a word takes the low 32 bits.
    if (destination.is(Place::Kind::FloatRegister)) {
        emitter.move_bits_to_float(destination, Place::reg(value));
        return;
    }
    emitter.store(destination, Place::reg(value), size);
}

namespace {

bool is_scratch(const std::optional<Reg>& host) { return host == Reg::R2 || host == Reg::R3; }

} // namespace

ScratchLoan::ScratchLoan(native_emitter::Emitter& emitter, RegisterPlan& plan, bool needed)
    : emitter_(emitter), plan_(plan) {
    if (!needed) {
        return;
    }
    lent_from_ = plan;
    for (std::size_t k = 0; k < plan.kept_count; k++) {
        const int value = plan.kept[k];
        std::optional<Reg>& host = plan.host[static_cast<std::size_t>(value)];
        if (is_scratch(host)) {
            emitter.store(home_of(value), Place::reg(*host), native_emitter::StoreSize::B64);
            host.reset();
        }
    }
}

ScratchLoan::~ScratchLoan() {
    if (!lent_from_) {
        return;
    }
    plan_ = *lent_from_;
    for (std::size_t k = 0; k < plan_.kept_count; k++) {
        const int value = plan_.kept[k];
        const std::optional<Reg>& host = plan_.host[static_cast<std::size_t>(value)];
        if (is_scratch(host)) {
            emitter_.move(*host, home_of(value));
        }
    }
}

void write_constant(native_emitter::Emitter& emitter, const Place& destination, int64_t value) {
    if (destination.is(Place::Kind::Register)) {
        emitter.move(destination.base(), Place::imm(value));
        return;
    }
    emitter.store(destination, Place::imm(value), native_emitter::StoreSize::B64);
}

} // namespace D64Edorid::live
