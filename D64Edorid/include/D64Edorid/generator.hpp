// The interface through which the translation walk hands one function to a
// code generator: one function start, then for every MIPS instruction a few
// operations, then one function end. The walk decides everything that
// depends on MIPS control flow (delay slots, branch-likely skipping, calls,
// tail calls, jump tables); a generator only turns each operation into its
// own form.
#pragma once

#include <D64Edorid/analysis.hpp>
#include <D64Edorid/context.hpp>
#include <D64Edorid/operations.hpp>

#include <r4300_decoder/instr_id.hpp>
#include <r4300_decoder/instruction.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace D64Edorid {

// The description of an instruction that a generator may write into its
// output. The text is made only when a generator asks for it: most
// generators write none, and making it costs more than translating the
// instruction.
class InstructionComment {
public:
    explicit InstructionComment(const r4300::Instruction& instruction) : instruction_(instruction) {}

    // "0x" and the instruction's address in eight hex digits, ": " and the
    // instruction; branch and jump targets read as their labels
    // ("L_XXXXXXXX"), call targets as addresses ("0xXXXXXXXX").
    std::string text() const;

private:
    const r4300::Instruction& instruction_;
};

// A label that the walk makes up: the place of an instruction (named "L_"
// and its address in eight upper-case hex digits), the place after the
// second copy of a likely branch's delay slot ("skip_N") or after a call's
// ("after_N"). Generators that write text use its name; the live generator
// keys its labels by the number alone.
class LabelName {
public:
    enum class Kind : uint8_t { Instruction, Skip, After };

    static LabelName instruction(uint32_t vram) { return {Kind::Instruction, vram}; }
    static LabelName skip(int index) { return {Kind::Skip, static_cast<uint32_t>(index)}; }
    static LabelName after(int index) { return {Kind::After, static_cast<uint32_t>(index)}; }

    // One number per label: its kind above its value.
    uint64_t key() const { return uint64_t{static_cast<uint8_t>(kind_)} << 32 | value_; }
    Kind kind() const { return kind_; }
    uint32_t value() const { return value_; }
    std::string text() const;

private:
    LabelName(Kind kind, uint32_t value) : kind_(kind), value_(value) {}

    Kind kind_;
    uint32_t value_;
};

class Generator {
public:
    // The function's instructions, when the generator has decoded them
    // already; empty, and the walk decodes them itself, otherwise.
    virtual std::span<const r4300::Instruction> decoded_instructions(std::size_t) const { return {}; }
    // Whether the walk may hand a branch's delay slot over once where no
    // label reaches it: a likely branch's only in its block, another's
    // before the branch when it writes nothing the branch reads (then
    // `emit_branch_goto`). Otherwise the walk emits every delay slot in both
    // paths.
    virtual bool moves_delay_slots() const { return false; }
    // Whether the generator checks float modes and NaN inputs at all; one
    // that does not is never asked.
    virtual bool checks_floats() const { return true; }
    virtual void process_binary_op(const BinaryOp& op, const InstructionContext& ctx) const = 0;
    virtual void process_unary_op(const UnaryOp& op, const InstructionContext& ctx) const = 0;
    virtual void process_store_op(const StoreOp& op, const InstructionContext& ctx) const = 0;
    virtual void emit_function_start(const std::string& function_name, std::size_t func_index) const = 0;
    virtual void emit_function_end() const = 0;
    virtual void emit_function_call_lookup(uint32_t addr) const = 0;
    virtual void emit_function_call_by_register(int reg) const = 0;
    virtual void emit_function_call_reference_symbol(const Context& context, uint16_t section_index,
                                                     std::size_t symbol_index,
                                                     uint32_t target_section_offset) const = 0;
    virtual void emit_function_call(const Context& context, std::size_t function_index) const = 0;
    virtual void emit_named_function_call(const std::string& function_name) const = 0;
    virtual void emit_goto(const LabelName& target) const = 0;
    virtual void emit_label(const LabelName& label) const = 0;
    virtual void emit_jtbl_addend_declaration(const JumpTable& jtbl, int reg) const = 0;
    virtual void emit_branch_condition(const ConditionalBranchOp& op, const InstructionContext& ctx) const = 0;
    virtual void emit_branch_close() const = 0;
    // A branch block that holds nothing but a goto.
    virtual void emit_branch_goto(const ConditionalBranchOp& op, const InstructionContext& ctx,
                                  const LabelName& target) const {
        emit_branch_condition(op, ctx);
        emit_goto(target);
        emit_branch_close();
    }
    virtual void emit_switch(const Context& context, const JumpTable& jtbl, int reg) const = 0;
    virtual void emit_case(int case_index, const LabelName& target) const = 0;
    virtual void emit_switch_error(uint32_t instr_vram, uint32_t jtbl_vram) const = 0;
    virtual void emit_switch_close() const = 0;
    virtual void emit_return(const Context& context, std::size_t func_index) const = 0;
    virtual void emit_check_fr(int fpr) const = 0;
    virtual void emit_check_nan(int fpr, bool is_double) const = 0;
    virtual void emit_cop0_status_read(int reg) const = 0;
    virtual void emit_cop0_status_write(int reg) const = 0;
    virtual void emit_cop1_cs_read(int reg) const = 0;
    virtual void emit_cop1_cs_write(int reg) const = 0;
    virtual void emit_muldiv(r4300::InstrId instr_id, int reg1, int reg2) const = 0;
    virtual void emit_syscall(uint32_t instr_vram) const = 0;
    virtual void emit_do_break(uint32_t instr_vram) const = 0;
    // A trap whose condition holds (inside a branch block): the program
    // ends. `code` is the register forms' code field, 0 for the others.
    virtual void emit_trap(uint32_t instr_vram, uint32_t code) const = 0;
    virtual void emit_pause_self() const = 0;
    virtual void emit_trigger_event(uint32_t event_index) const = 0;
    virtual void emit_comment(const InstructionComment& comment) const = 0;

protected:
    // Generators are owned and destroyed as their own type.
    ~Generator() = default;
};

} // namespace D64Edorid
