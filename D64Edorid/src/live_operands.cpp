/*
 * Moves values between the scratch registers and the places where console values live, and keeps
 * the register plan in step with what was emitted. A value held in a host register may have a
 * stale upper half, marked in `unextended`, and settling repairs it before anything needs all 64
 * bits. A scratch loan stores the values that sit in registers an operation needs into their
 * memory homes, and loads them back afterwards. Between the two steps the plan shows those values
 * as having no host register.
 */
#include "live_emission.hpp"

#include <bit>

namespace D64Edorid::live {

// Equality ignores `is_signed`. The default takes CmpGe, so a kind that is no comparison also ends
// up there.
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

void write_place(native_emitter::Emitter& emitter, const Place& destination, Reg value, native_emitter::StoreSize size,
                 bool keep_rest) {
    if (destination.is(Place::Kind::Register)) {
        emitter.move(destination.base(), Place::reg(value));
        return;
    }
    if (destination.is(Place::Kind::FloatRegister)) {
        if (size == native_emitter::StoreSize::B64) {
            emitter.move_bits_to_float(destination, Place::reg(value), native_emitter::Width::W64);
        } else if (keep_rest) {
            // Going through fr0 makes the last step a register-to-register move, which leaves the
            // destination's other word alone.
            emitter.move_bits_to_float(Place::fr0(), Place::reg(value), native_emitter::Width::W32);
            emitter.float_move(native_emitter::Precision::Single, destination, Place::fr0());
        } else {
            emitter.move_bits_to_float(destination, Place::reg(value), native_emitter::Width::W32);
        }
        return;
    }
    emitter.store(destination, Place::reg(value), size);
}

void settle_all(native_emitter::Emitter& emitter, RegisterPlan& plan) {
    while (plan.unextended != 0) {
        // The lowest marked value goes first: 0b10100 settles value 2, then 4. The loop ends
        // because settling clears the mark.
        settle(emitter, plan, std::countr_zero(plan.unextended));
    }
}

void ScratchLoan::lend(bool for_division) {
    for (std::size_t k = 0; k < plan_.kept_count; k++) {
        const int value = plan_.kept[k];
        std::optional<Reg>& host = plan_.host[static_cast<std::size_t>(value)];
        if (for_division ? host == Reg::C3 : host == Reg::R2 || host == Reg::R3) {
            // The home takes 64 bits, so the upper half has to be right before the store.
            settle(emitter_, plan_, value);
            emitter_.store(home_of(value), Place::reg(*host), native_emitter::StoreSize::B64);
            lent_[lent_count_++] = {static_cast<uint8_t>(value), *host};
            host.reset();
        }
    }
}

void ScratchLoan::give_back() {
    for (std::size_t k = 0; k < lent_count_; k++) {
        const auto [value, host] = lent_[k];
        plan_.host[value] = host;
        // The operation may have written a new value to the home, so the claim that it is a
        // sign-extended word is dropped.
        plan_.words &= ~(uint64_t{1} << value);
        emitter_.move(host, home_of(value));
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
