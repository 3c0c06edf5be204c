// The source-text generator: the translation walk's operations written as
// source text instead of native code, one function definition per MIPS
// function, with the signature of the program's translated game functions.
// The text names the runtime's functions (switch_error, do_break, trap,
// pause_self, dideve_trigger_event) and macros that the file compiling it
// defines: memory access (MEM_W, MEM_H, MEM_B and their unsigned forms, LD,
// SD, do_lwl and the other unaligned accesses), arithmetic (ADD32, SUB32,
// S32, U32, S64, U64, SIGNED, MUL_S, DIV_D and the like), multiplication and
// division into hi and lo (DMULT, DMULTU, DIV, DIVU, DDIV, DDIVU), float
// conversions (CVT_S_W, TRUNC_W_S, ROUND_W_S and the like), float checks
// (CHECK_FR, NAN_CHECK), the float control register (get_cop1_cs,
// set_cop1_cs), calls by address (LOOKUP_FUNC), relocated immediates
// (RELOC_HI16, RELOC_LO16 and the "REF_" forms for the game's sections), the
// function prefix DIDEVE_FUNC and the type gpr.
//
// The program links it beside the live generator; mods are always
// translated by the live generator.
#pragma once

#include <D64Edorid/context.hpp>
#include <D64Edorid/generator.hpp>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace D64Edorid {

class CGenerator final : public Generator {
public:
    explicit CGenerator(std::ostream& output_file) : output_file(output_file) {}

    void process_binary_op(const BinaryOp& op, const InstructionContext& ctx) const override;
    void process_unary_op(const UnaryOp& op, const InstructionContext& ctx) const override;
    void process_store_op(const StoreOp& op, const InstructionContext& ctx) const override;
    void emit_function_start(const std::string& function_name, std::size_t func_index) const override;
    void emit_function_end() const override;
    void emit_function_call_lookup(uint32_t addr) const override;
    void emit_function_call_by_register(int reg) const override;
    void emit_function_call_reference_symbol(const Context& context, uint16_t section_index, std::size_t symbol_index,
                                             uint32_t target_section_offset) const override;
    void emit_function_call(const Context& context, std::size_t function_index) const override;
    void emit_named_function_call(const std::string& function_name) const override;
    void emit_goto(const LabelName& target) const override;
    void emit_label(const LabelName& label) const override;
    void emit_jtbl_addend_declaration(const JumpTable& jtbl, int reg) const override;
    void emit_branch_condition(const ConditionalBranchOp& op, const InstructionContext& ctx) const override;
    void emit_branch_close() const override;
    void emit_switch(const Context& context, const JumpTable& jtbl, int reg) const override;
    void emit_case(int case_index, const LabelName& target) const override;
    void emit_switch_error(uint32_t instr_vram, uint32_t jtbl_vram) const override;
    void emit_switch_close() const override;
    void emit_return(const Context& context, std::size_t func_index) const override;
    void emit_check_fr(int fpr) const override;
    void emit_check_nan(int fpr, bool is_double) const override;
    void emit_cop0_status_read(int reg) const override;
    void emit_cop0_status_write(int reg) const override;
    void emit_cop1_cs_read(int reg) const override;
    void emit_cop1_cs_write(int reg) const override;
    void emit_muldiv(r4300::InstrId instr_id, int reg1, int reg2) const override;
    void emit_syscall(uint32_t instr_vram) const override;
    void emit_do_break(uint32_t instr_vram) const override;
    void emit_trap(uint32_t instr_vram, uint32_t code) const override;
    void emit_pause_self() const override;
    void emit_trigger_event(uint32_t event_index) const override;
    void emit_comment(const InstructionComment& comment) const override;

    // The text of an operand, converted; an immediate with a relocation of
    // another type than high or low 16 bits throws std::runtime_error.
    static std::string get_operand_string(Operand operand, UnaryOpType conversion, const InstructionContext& ctx);
    static std::string get_binary_expr_string(BinaryOpType type, const BinaryOperands& operands,
                                              const InstructionContext& ctx, const std::string& output);

private:
    std::ostream& output_file;
};

// The translation walk with a source-text generator writing to
// `output_file`; true when the whole function was written.
bool dideveile_function(const Context& context, std::size_t function_index, std::ostream& output_file,
                        std::span<std::vector<uint32_t>> static_funcs_out, bool tag_reference_relocs);

} // namespace D64Edorid
