// A generator that writes down what the translation walk asks of it, one
// line per operation (the instructions' descriptions apart), for checking
// the walk's order.
#pragma once

#include <D64Edorid/generator.hpp>

#include <string>
#include <vector>

namespace d64_test {

// Each override turns its call into text and returns, so a test can compare `log` with the lines
// it expects, in order. Arguments left unnamed are not recorded, and a difference in them does not
// show.
class RecordingGenerator final : public D64Edorid::Generator {
public:
    // Mutable because the generator's interface is const throughout, yet each call has to append.
    mutable std::vector<std::string> log;
    // Kept out of `log`, so that a reworded description does not disturb a check of the order.
    mutable std::vector<std::string> comments;
    // Whether the walk may hand delay slots over once.
    bool moves_slots = false;

    bool moves_delay_slots() const override { return moves_slots; }
    // The one-line form of a branch, told apart from the "if" and "endif" pair that
    // emit_branch_condition and emit_branch_close write around a body. The condition itself is not
    // recorded.
    void emit_branch_goto(const D64Edorid::ConditionalBranchOp&, const D64Edorid::InstructionContext&,
                          const D64Edorid::LabelName& target) const override {
        log.push_back("if goto " + target.text());
    }

    // The kind is written as the enumerator's number, so an expected line is best built with the
    // same cast: a new enumerator placed earlier shifts the numbers. The immediate shows which
    // value the walk put in the context.
    void process_binary_op(const D64Edorid::BinaryOp& op, const D64Edorid::InstructionContext& ctx) const override {
        log.push_back("binary " + std::to_string(static_cast<int>(op.kind)) + " imm " + std::to_string(ctx.immediate));
    }
    void process_unary_op(const D64Edorid::UnaryOp& op, const D64Edorid::InstructionContext&) const override {
        log.push_back("unary " + std::to_string(static_cast<int>(op.kind)));
    }
    void process_store_op(const D64Edorid::StoreOp& op, const D64Edorid::InstructionContext&) const override {
        log.push_back("store " + std::to_string(static_cast<int>(op.kind)));
    }
    void emit_function_start(const std::string& name, std::size_t index) const override {
        log.push_back("start " + name + " " + std::to_string(index));
    }
    void emit_function_end() const override { log.push_back("end"); }
    // Addresses come out in decimal: 0x80000400 is logged as "lookup 2147484672".
    void emit_function_call_lookup(uint32_t addr) const override { log.push_back("lookup " + std::to_string(addr)); }
    void emit_function_call_by_register(int reg) const override {
        log.push_back("call register " + std::to_string(reg));
    }
    // Section, symbol and offset in that order: section 2, symbol 5, offset 16 reads "call
    // reference 2 5 16". Each way of calling has its own wording, so a log shows which one the
    // walk chose.
    void emit_function_call_reference_symbol(const D64Edorid::Context&, uint16_t section, std::size_t symbol,
                                             uint32_t offset) const override {
        log.push_back("call reference " + std::to_string(section) + " " + std::to_string(symbol) + " " +
                      std::to_string(offset));
    }
    void emit_function_call(const D64Edorid::Context&, std::size_t index) const override {
        log.push_back("call " + std::to_string(index));
    }
    void emit_named_function_call(const std::string& name) const override { log.push_back("call named " + name); }
    void emit_goto(const D64Edorid::LabelName& target) const override { log.push_back("goto " + target.text()); }
    void emit_label(const D64Edorid::LabelName& label) const override { log.push_back("label " + label.text()); }
    // Only the register is kept, so two tables using the same register log the same line.
    void emit_jtbl_addend_declaration(const D64Edorid::JumpTable&, int reg) const override {
        log.push_back("addend " + std::to_string(reg));
    }
    void emit_branch_condition(const D64Edorid::ConditionalBranchOp&,
                               const D64Edorid::InstructionContext&) const override {
        log.push_back("if");
    }
    void emit_branch_close() const override { log.push_back("endif"); }
    void emit_switch(const D64Edorid::Context&, const D64Edorid::JumpTable&, int reg) const override {
        log.push_back("switch " + std::to_string(reg));
    }
    // The case index comes before its label, as in "case 3 " followed by the label's text.
    void emit_case(int index, const D64Edorid::LabelName& target) const override {
        log.push_back("case " + std::to_string(index) + " " + target.text());
    }
    void emit_switch_error(uint32_t, uint32_t) const override { log.push_back("switch error"); }
    void emit_switch_close() const override { log.push_back("switch end"); }
    void emit_return(const D64Edorid::Context&, std::size_t) const override { log.push_back("return"); }
    // These two checks leave no trace: expected logs need no line for them, and a test cannot tell
    // from the log whether they were asked for.
    void emit_check_fr(int) const override {}
    void emit_check_nan(int, bool) const override {}
    void emit_cop0_status_read(int reg) const override { log.push_back("status read " + std::to_string(reg)); }
    void emit_cop0_status_write(int reg) const override { log.push_back("status write " + std::to_string(reg)); }
    void emit_cop1_cs_read(int reg) const override { log.push_back("fcr read " + std::to_string(reg)); }
    void emit_cop1_cs_write(int reg) const override { log.push_back("fcr write " + std::to_string(reg)); }
    // rs comes before rt, which matters for divisions, where rs is the dividend. The identity is a
    // number, as with the kinds above.
    void emit_muldiv(r4300::InstrId id, int rs, int rt) const override {
        log.push_back("muldiv " + std::to_string(static_cast<int>(id)) + " " + std::to_string(rs) + " " +
                      std::to_string(rt));
    }
    void emit_syscall(uint32_t) const override { log.push_back("syscall"); }
    void emit_do_break(uint32_t) const override { log.push_back("break"); }
    // Keeps the trap's code and drops the first argument.
    void emit_trap(uint32_t, uint32_t code) const override { log.push_back("trap " + std::to_string(code)); }
    void emit_pause_self() const override { log.push_back("pause"); }
    void emit_trigger_event(uint32_t index) const override { log.push_back("event " + std::to_string(index)); }
    void emit_comment(const D64Edorid::InstructionComment& comment) const override {
        comments.push_back(comment.text());
    }
};

} // namespace d64_test
