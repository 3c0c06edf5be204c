#include "live_emission.hpp"

namespace D64Edorid::live {

native_emitter::Condition integer_condition(BinaryOpType test, bool is_signed) {
    using native_emitter::Condition;
    switch (test) {
    case BinaryOpType::CmpEq:
        return Condition::Equal;
    case BinaryOpType::CmpNe:
        return Condition::NotEqual;
    case BinaryOpType::CmpLt:
        return is_signed ? Condition::Less : Condition::Below;
    case BinaryOpType::CmpLe:
        return is_signed ? Condition::LessEqual : Condition::BelowEqual;
    case BinaryOpType::CmpGt:
        return is_signed ? Condition::Greater : Condition::Above;
    default:
        return is_signed ? Condition::GreaterEqual : Condition::AboveEqual;
    }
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

void ScratchLoan::lend() {
    lent_from_ = plan_;
    for (std::size_t k = 0; k < plan_.kept_count; k++) {
        const int value = plan_.kept[k];
        std::optional<Reg>& host = plan_.host[static_cast<std::size_t>(value)];
        if (is_scratch(host)) {
            emitter_.store(home_of(value), Place::reg(*host), native_emitter::StoreSize::B64);
            host.reset();
        }
    }
}

void ScratchLoan::give_back() {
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
