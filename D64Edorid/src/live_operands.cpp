#include "live_emission.hpp"

namespace D64Edorid::live {

bool is_low32(Operand kind) {
    return kind == Operand::FdLow32 || kind == Operand::FsLow32 || kind == Operand::FtLow32;
}

bool is_high32(Operand kind) {
    return kind == Operand::FdHigh32 || kind == Operand::FsHigh32 || kind == Operand::FtHigh32;
}

bool is_general_register(Operand kind) {
    return kind == Operand::GprRd || kind == Operand::GprRs || kind == Operand::GprRt;
}

int register_number(Operand kind, const InstructionContext& ctx) {
    switch (kind) {
    case Operand::GprRd: return ctx.rd;
    case Operand::GprRs: return ctx.rs;
    case Operand::GprRt: return ctx.rt;
    case Operand::FdSingle:
    case Operand::FdDouble:
    case Operand::FdLow32:
    case Operand::FdHigh32:
    case Operand::FdRaw64: return ctx.fd;
    case Operand::FsSingle:
    case Operand::FsDouble:
    case Operand::FsLow32:
    case Operand::FsHigh32:
    case Operand::FsRaw64: return ctx.fs;
    case Operand::FtSingle:
    case Operand::FtDouble:
    case Operand::FtLow32:
    case Operand::FtHigh32:
    case Operand::FtRaw64: return ctx.ft;
    default: return 0;
    }
}

bool writes_zero_register(Operand kind, const InstructionContext& ctx) {
    return is_general_register(kind) && register_number(kind, ctx) == 0;
}

std::optional<Place> place_of(native_emitter::Emitter& emitter, Operand kind, const InstructionContext& ctx,
                              Reg odd_base) {
    switch (kind) {
    case Operand::GprRd:
    case Operand::GprRs:
    case Operand::GprRt: return gpr(register_number(kind, ctx));
    case Operand::FdSingle:
    case Operand::FsSingle:
    case Operand::FtSingle:
    case Operand::FdDouble:
    case Operand::FsDouble:
    case Operand::FtDouble:
    case Operand::FdRaw64:
    case Operand::FsRaw64:
    case Operand::FtRaw64: return fpr_slot(register_number(kind, ctx));
    case Operand::FdLow32:
    case Operand::FsLow32:
    case Operand::FtLow32: {
        const int number = register_number(kind, ctx);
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
    case Operand::CondFlag: return Place::reg(condition_flag);
    case Operand::HiReg: return Place::reg(hi);
    case Operand::LoReg: return Place::reg(lo);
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
    emitter.store(destination, Place::reg(value), size);
}

} // namespace D64Edorid::live
