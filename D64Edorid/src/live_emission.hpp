// The live generator's state between operations, and how the operands of an
// operation row become places of the emitter's machine: general register n
// is the 64-bit word at 8n in the register file (register 0 reads 0), float
// register n the slot at 256 + 8n; the raw word of an odd float register is
// reached through the register file's odd-register pointer, which follows
// the float mode. Values kept in host registers are there instead.
#pragma once

#include "live_register_plan.hpp"

#include <D64Edorid/generator.hpp>
#include <D64Edorid/live_output.hpp>
#include <D64Edorid/operations.hpp>

#include <native_emitter/emitter.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace D64Edorid {

namespace live {

// The labels of the function being emitted, by their names: one place per
// instruction of the function and per skip and after number, in tables
// that keep their storage from one function to the next, and a short list
// for the rare other address.
class FunctionLabels {
public:
    struct Entry {
        native_emitter::Label label;
        bool made = false;
        bool bound = false;
    };

    void start(uint32_t vram, std::size_t instructions) {
        vram_ = vram;
        instructions_.assign(instructions + 1, Entry{});
        skips_.clear();
        afters_.clear();
        others_.clear();
        waiting_ = 0;
    }

    Entry& entry(const LabelName& name) {
        switch (name.kind()) {
        case LabelName::Kind::Skip:
            return numbered(skips_, name.value());
        case LabelName::Kind::After:
            return numbered(afters_, name.value());
        case LabelName::Kind::Instruction:
            break;
        }
        const uint32_t offset = name.value() - vram_;
        if (name.value() >= vram_ && offset % 4 == 0 && offset / 4 < instructions_.size()) {
            return instructions_[offset / 4];
        }
        for (auto& [vram, entry] : others_) {
            if (vram == name.value()) {
                return entry;
            }
        }
        return others_.emplace_back(name.value(), Entry{}).second;
    }

    // The label a jump goes to, made when the first jump comes before it.
    native_emitter::Label jump_target(native_emitter::Emitter& emitter, const LabelName& name) {
        Entry& target = entry(name);
        if (!target.made) {
            target.label = emitter.new_label();
            target.made = true;
            waiting_++;
        }
        return target.label;
    }

    // Jumps that wait for a label never placed.
    std::size_t& waiting() { return waiting_; }

private:
    static Entry& numbered(std::vector<Entry>& entries, uint32_t number) {
        if (number >= entries.size()) {
            entries.resize(number + 1);
        }
        return entries[number];
    }

    uint32_t vram_ = 0;
    std::vector<Entry> instructions_;
    std::vector<Entry> skips_;
    std::vector<Entry> afters_;
    std::vector<std::pair<uint32_t, Entry>> others_;
    std::size_t waiting_ = 0;
};

} // namespace live

struct LiveGeneratorContext {
    struct SwitchError {
        uint32_t instr_vram;
        uint32_t jtbl_vram;
        native_emitter::Label exit;
    };

    // The module the plans were made for, planned at its first function.
    const Context* planned = nullptr;
    live::ModulePlan module;
    std::optional<native_emitter::Label> trampoline;

    std::string function_name;
    std::size_t function_index = 0;
    // The current function's name as a literal, made when a trap or a
    // switch's error exit first needs it.
    const char* function_name_literal = nullptr;
    const char* module_name_literal = nullptr;
    std::vector<std::unique_ptr<char[]>> literals;
    live::FunctionLabels labels;
    // Entry stubs and bodies by function index, made up front so calls can
    // go forward.
    std::vector<native_emitter::Label> function_labels;
    std::vector<native_emitter::Label> body_labels;
    std::vector<bool> function_started;
    std::vector<std::size_t> inner_calls; // function indices called within the module
    std::vector<std::vector<LabelName>> pending_switch_labels;
    std::vector<std::unique_ptr<const void*[]>> pending_switch_tables;
    std::vector<std::pair<std::vector<native_emitter::Label>, std::unique_ptr<const void*[]>>> resolved_switches;
    std::vector<std::pair<ReferenceJumpDetails, native_emitter::CallSite>> reference_calls;
    std::unordered_multimap<std::size_t, native_emitter::CallSite> import_calls;
    // The current function's switch error exits, made at its end.
    std::vector<SwitchError> switch_errors;
    std::optional<native_emitter::Label> open_branch;
    // The current function's epilogue, made at its first return: the
    // others jump there.
    std::optional<native_emitter::Label> function_exit;
    // Whether the code emitted last may run on into what follows.
    bool falls_through = false;
    // Where the current function keeps its values (none: everything at
    // home).
    live::RegisterPlan plan;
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

// How an operation takes an operand's place: reading all of it, reading
// its low word only (a 32-bit result not yet sign-extended will do), or
// writing it.
enum class Use : uint8_t { Whole, LowWord, Written };

inline bool is_unextended(const RegisterPlan& plan, int value) { return (plan.unextended >> value & 1) != 0; }
inline bool is_word(const RegisterPlan& plan, int value) { return (plan.words >> value & 1) != 0; }
inline void mark_extended(RegisterPlan& plan, int value) { plan.unextended &= ~(uint64_t{1} << value); }
inline void mark_unextended(RegisterPlan& plan, int value) { plan.unextended |= uint64_t{1} << value; }

// Sign-extends a value's register where its 32-bit result is not yet.
inline void settle(native_emitter::Emitter& emitter, RegisterPlan& plan, int value) {
    if (is_unextended(plan, value)) {
        const Reg host = *plan.host[static_cast<std::size_t>(value)];
        emitter.extend(host, Place::reg(host), native_emitter::Extension::SignExtend32);
        mark_extended(plan, value);
    }
}

// The same for every value: where straight-line code ends (a label, a jump
// or a call) every register holds its value whole.
void settle_all(native_emitter::Emitter& emitter, RegisterPlan& plan);

// A general register the operation writes: whole afterwards, unless the
// operation says it left a 32-bit result in the register (`unextended`);
// known to hold a word when it says so (`word`).
class WrittenRegister {
public:
    WrittenRegister(RegisterPlan& plan, int value) : plan_(plan), value_(value) {}
    ~WrittenRegister() {
        if (value_ <= 0 || value_ >= 32) {
            return;
        }
        const uint64_t bit = uint64_t{1} << value_;
        const bool in_register = plan_.host[static_cast<std::size_t>(value_)].has_value();
        plan_.unextended = unextended && in_register ? plan_.unextended | bit : plan_.unextended & ~bit;
        plan_.words = (unextended || word) && in_register ? plan_.words | bit : plan_.words & ~bit;
    }
    WrittenRegister(const WrittenRegister&) = delete;
    WrittenRegister& operator=(const WrittenRegister&) = delete;

    bool unextended = false;
    bool word = false;

private:
    RegisterPlan& plan_;
    int value_;
};

inline Place fpr_slot(int number) { return Place::mem(Reg::S1, float_registers_offset + 8 * number); }

// Where a float register is now: its host float register, else its slot.
inline Place float_place(const RegisterPlan& plan, int number) {
    if (const std::optional<int>& host = plan.float_host[static_cast<std::size_t>(number)]) {
        return Place::float_register(*host);
    }
    return fpr_slot(number);
}

inline bool is_low32(Operand kind) {
    return kind == Operand::FdLow32 || kind == Operand::FsLow32 || kind == Operand::FtLow32;
}
inline bool is_single(Operand kind) {
    return kind == Operand::FdSingle || kind == Operand::FsSingle || kind == Operand::FtSingle;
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
// The value a general register operand names (0 for other kinds).
inline int general_value(Operand kind, const InstructionContext& ctx) {
    return is_general_register(kind) ? operand_register(kind, ctx) : 0;
}

// A float register kept whole, whose other word a 32-bit write keeps.
inline bool is_kept_whole(const RegisterPlan& plan, Operand kind, const InstructionContext& ctx) {
    const int number = operand_register(kind, ctx);
    return plan.float_host[static_cast<std::size_t>(number)].has_value() &&
           plan.float_whole[static_cast<std::size_t>(number)];
}

// The place of an operand kind; an odd register's raw word first loads the
// odd-register pointer into `odd_base`. None for the high-word kinds.
// Inline: every operand of every operation asks it.
[[gnu::always_inline]] inline std::optional<Place> place_of(native_emitter::Emitter& emitter, RegisterPlan& plan,
                                                            Operand kind, const InstructionContext& ctx, Reg odd_base,
                                                            Use use = Use::Whole) {
    switch (kind) {
    case Operand::GprRd:
    case Operand::GprRs:
    case Operand::GprRt: {
        const int value = operand_register(kind, ctx);
        if (use == Use::Whole) {
            settle(emitter, plan, value);
        }
        return place_of_value(plan, value);
    }
    case Operand::FdSingle:
    case Operand::FsSingle:
    case Operand::FtSingle:
    case Operand::FdDouble:
    case Operand::FsDouble:
    case Operand::FtDouble:
    case Operand::FdRaw64:
    case Operand::FsRaw64:
    case Operand::FtRaw64:
        return float_place(plan, operand_register(kind, ctx));
    case Operand::FdLow32:
    case Operand::FsLow32:
    case Operand::FtLow32: {
        const int number = operand_register(kind, ctx);
        if (number % 2 == 0 || plan.float_host[static_cast<std::size_t>(number)]) {
            return float_place(plan, number);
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
// place takes all 64 bits; a float register the low 32, keeping its other
// bits when `keep_rest`, or the low 64 for a 64-bit value).
void write_place(native_emitter::Emitter& emitter, const Place& destination, Reg value, native_emitter::StoreSize size,
                 bool keep_rest = false);

// Frees registers for one operation that needs them, when `needed`: the
// scratch registers R2 and R3, or C3 (`for_division`, which a wide product
// or a division clobbers). The values kept there are written home, the
// operation finds them at home, and they are read back when the loan ends.
class ScratchLoan {
public:
    ScratchLoan(native_emitter::Emitter& emitter, RegisterPlan& plan, bool needed, bool for_division = false)
        : emitter_(emitter), plan_(plan) {
        if (needed) {
            lend(for_division);
        }
    }
    ~ScratchLoan() {
        if (lent_count_ != 0) {
            give_back();
        }
    }
    ScratchLoan(const ScratchLoan&) = delete;
    ScratchLoan& operator=(const ScratchLoan&) = delete;

private:
    void lend(bool for_division);
    void give_back();

    native_emitter::Emitter& emitter_;
    RegisterPlan& plan_;
    // The values lent, with the registers they go back to.
    std::array<std::pair<uint8_t, Reg>, 2> lent_{};
    std::size_t lent_count_ = 0;
};

// Sets a place to a 64-bit constant.
void write_constant(native_emitter::Emitter& emitter, const Place& destination, int64_t value);

} // namespace live

} // namespace D64Edorid
