// The live generator's state between operations, and how the operands of an
// operation row become places of the emitter's machine: general register n
// is the 64-bit word at 8n in the register file (register 0 reads 0), float
// register n the slot at 256 + 8n; the raw word of an odd float register is
// reached through the register file's odd-register pointer, which follows
// the float mode.
#pragma once

#include "live_register_plan.hpp"

#include <D64Edorid/live_output.hpp>
#include <D64Edorid/operations.hpp>

#include <native_emitter/emitter.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace D64Edorid {

struct LiveGeneratorContext {
    struct SwitchError {
        uint32_t instr_vram;
        uint32_t jtbl_vram;
        native_emitter::Label exit;
        std::string function_name;
    };

    std::string function_name;
    // The current function's name as a literal, made when a trap first
    // needs it.
    const char* function_name_literal = nullptr;
    const char* module_name_literal = nullptr;
    std::vector<std::unique_ptr<char[]>> literals;
    // Labels of the current function by their names' keys, and labels
    // already jumped to whose place is not known yet.
    std::unordered_map<uint64_t, native_emitter::Label> labels;
    std::unordered_map<uint64_t, native_emitter::Label> pending_gotos;
    // Entry labels by function index, made up front so calls can go forward.
    std::vector<native_emitter::Label> function_labels;
    std::vector<bool> function_started;
    std::vector<std::size_t> inner_calls; // function indices called within the module
    std::vector<std::vector<uint64_t>> pending_switch_labels;
    std::vector<std::unique_ptr<const void*[]>> pending_switch_tables;
    std::vector<std::pair<std::vector<native_emitter::Label>, std::unique_ptr<const void*[]>>> resolved_switches;
    std::vector<std::pair<ReferenceJumpDetails, native_emitter::CallSite>> reference_calls;
    std::unordered_multimap<std::size_t, native_emitter::CallSite> import_calls;
    std::vector<SwitchError> switch_errors;
    std::optional<native_emitter::Label> open_branch;
    // The current function's epilogue, made at its first return: the
    // others jump there.
    std::optional<native_emitter::Label> function_exit;
    // Where the current function keeps its values, and the plan of the
    // function that starts next (none: everything stays home).
    live::RegisterPlan plan;
    live::RegisterPlan next_plan;
};

namespace live {

using native_emitter::Reg;
using Place = native_emitter::Operand;

inline constexpr int32_t float_registers_offset = 256;
inline constexpr int32_t odd_float_pointer_offset = 528;
// S0 - 0x80000000: console memory itself, the first argument of every call
// into translated code or the runtime.
inline constexpr Place rdram = Place::address(Reg::S0, INT32_MIN);
inline constexpr Place register_file = Place::reg(Reg::S1);

// Where a value lives when no host register holds it.
inline Place home_of(int value) {
    switch (value) {
    case hi_value:
        return Place::frame_slot(0);
    case lo_value:
        return Place::frame_slot(1);
    case condition_flag_value:
        return Place::frame_slot(2);
    default:
        return value == 0 ? Place::imm(0) : Place::mem(Reg::S1, 8 * value);
    }
}

// Where a value is now: its host register, else its home.
inline Place place_of_value(const RegisterPlan& plan, int value) {
    const std::optional<Reg>& host = plan.host[static_cast<std::size_t>(value)];
    return value != 0 && host ? Place::reg(*host) : home_of(value);
}

inline Place fpr_slot(int number) { return Place::mem(Reg::S1, float_registers_offset + 8 * number); }

inline bool is_low32(Operand kind) {
    return kind == Operand::FdLow32 || kind == Operand::FsLow32 || kind == Operand::FtLow32;
}
// The raw word of an odd float register: reached through the odd-register
// pointer, which takes a scratch register to load.
inline bool is_odd_low32(Operand kind, const InstructionContext& ctx) {
    return is_low32(kind) && operand_register(kind, ctx) % 2 != 0;
}
inline bool is_general_register(Operand kind) {
    return kind == Operand::GprRd || kind == Operand::GprRs || kind == Operand::GprRt;
}
// The comparison of an integer compare row or branch: signed when its
// first input is taken as signed.
native_emitter::Condition integer_condition(BinaryOpType test, bool is_signed);
// The general register that a row writes is register 0: nothing to do.
inline bool writes_zero_register(Operand kind, const InstructionContext& ctx) {
    return is_general_register(kind) && operand_register(kind, ctx) == 0;
}

// The place of an operand kind; an odd register's raw word first loads the
// odd-register pointer into `odd_base`. None for the high-word kinds.
// Inline: every operand of every operation asks it.
inline std::optional<Place> place_of(native_emitter::Emitter& emitter, const RegisterPlan& plan, Operand kind,
                                     const InstructionContext& ctx, Reg odd_base) {
    switch (kind) {
    case Operand::GprRd:
    case Operand::GprRs:
    case Operand::GprRt:
        return place_of_value(plan, operand_register(kind, ctx));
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
    case Operand::FtRaw64:
        return fpr_slot(operand_register(kind, ctx));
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
    case Operand::FtHigh32:
        return std::nullopt;
    case Operand::ImmUnsigned16:
        return Place::imm(ctx.immediate);
    case Operand::ImmSigned16:
        return Place::imm(static_cast<int16_t>(ctx.immediate));
    case Operand::ShiftAmount:
        return Place::imm(ctx.sa);
    case Operand::ShiftAmountPlus32:
        return Place::imm(ctx.sa + 32);
    case Operand::CondFlag:
        return place_of_value(plan, condition_flag_value);
    case Operand::HiReg:
        return place_of_value(plan, hi_value);
    case Operand::LoReg:
        return place_of_value(plan, lo_value);
    case Operand::ConstZero:
        return Place::imm(0);
    }
    return std::nullopt;
}

// A register that holds an address operand's value: its own, else R0
// loaded with it.
inline Reg address_register(native_emitter::Emitter& emitter, const Place& value) {
    if (value.is(Place::Kind::Register)) {
        return value.base();
    }
    emitter.move(Reg::R0, value);
    return Reg::R0;
}

// The register an operation may leave its result in for a destination: the
// destination's own register, else `scratch`.
inline Reg result_register(const Place& destination, Reg scratch) {
    return destination.is(Place::Kind::Register) ? destination.base() : scratch;
}

// Writes a 64-bit or 32-bit value in a register to a place (a register
// place takes all 64 bits).
void write_place(native_emitter::Emitter& emitter, const Place& destination, Reg value, native_emitter::StoreSize size);

// Frees the scratch registers R2 and R3 for one operation that needs them,
// when `needed`: the values kept there are written home, the operation
// finds them at home, and they are read back when the loan ends.
class ScratchLoan {
public:
    ScratchLoan(native_emitter::Emitter& emitter, RegisterPlan& plan, bool needed) : emitter_(emitter), plan_(plan) {
        if (needed) {
            lend();
        }
    }
    ~ScratchLoan() {
        if (lent_from_) {
            give_back();
        }
    }
    ScratchLoan(const ScratchLoan&) = delete;
    ScratchLoan& operator=(const ScratchLoan&) = delete;

private:
    void lend();
    void give_back();

    native_emitter::Emitter& emitter_;
    RegisterPlan& plan_;
    std::optional<RegisterPlan> lent_from_;
};

// Sets a place to a 64-bit constant.
void write_constant(native_emitter::Emitter& emitter, const Place& destination, int64_t value);

} // namespace live

} // namespace D64Edorid
