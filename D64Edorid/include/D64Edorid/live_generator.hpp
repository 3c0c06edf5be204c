// The live generator: the MIPS functions of one mod translated into native
// code while the program runs, all into one code block. The translation walk
// drives it one function after the other, in index order; `finish` then
// binds the calls between the mod's functions and its jump tables and
// generates the code.
//
// Generated functions have the form of all translated code: console memory
// and the register file in, nothing out. Each is a stub that enters the
// function's body through the module's trampoline; the functions of the
// module call each other's bodies directly. In the bodies S0 holds console
// memory plus 0x80000000 (a console address, sign-extended, is then an
// offset from it) and S1 the register file. The float condition flag, hi and
// lo live only inside one native function and survive its calls. The values
// a function uses most are kept in host registers while it runs (see
// live_register_plan.hpp); the register file holds every general register
// whenever a function calls out of the module or returns to a caller
// outside it.
#pragma once

#include <D64Edorid/context.hpp>
#include <D64Edorid/generator.hpp>
#include <D64Edorid/live_output.hpp>

#include <native_emitter/emitter.hpp>

#include <divederirid/context.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace D64Edorid {

// What the generated code reaches of the runtime. The two address tables are
// read by the code each time it runs, not when it is generated.
struct LiveGeneratorInputs {
    uint32_t base_event_index = 0;
    void (*cop0_status_write)(dideve_context* ctx, uint32_t value) = nullptr;
    uint32_t (*cop0_status_read)(dideve_context* ctx) = nullptr;
    void (*switch_error)(const char* func, uint32_t vram, uint32_t jtbl) = nullptr;
    void (*do_break)(uint32_t vram) = nullptr;
    // A trap whose condition held: the module's name, the function's, the
    // trap's address and its code field. It does not return.
    void (*trap)(const char* module_name, const char* function_name, uint32_t vram, uint32_t code) = nullptr;
    std::string module_name;
    dideve_func_t* (*get_function)(uint32_t vram) = nullptr;
    // Empty for mods: a module with a `syscall` is then refused.
    void (*syscall_handler)(uint8_t* rdram, dideve_context* ctx, uint32_t instruction_vram) = nullptr;
    void (*pause_self)(uint8_t* rdram) = nullptr;
    void (*trigger_event)(uint8_t* rdram, dideve_context* ctx, uint32_t event_index) = nullptr;
    const int32_t* reference_section_addresses = nullptr; // one per section of the game
    const int32_t* section_addresses = nullptr;           // one per section of the mod
    void (*run_hook)(uint8_t* rdram, dideve_context* ctx, std::size_t hook_slot) = nullptr;
    std::unordered_map<std::size_t, std::size_t> entry_hooks;  // function index to hook slot
    std::unordered_map<std::size_t, std::size_t> return_hooks; // function index to hook slot
    // Per section of the context, the index into `section_addresses` of its
    // jump tables; empty means each section's own index.
    std::vector<std::size_t> section_index_map;
};

struct LiveGeneratorContext;

class LiveGenerator final : public Generator {
public:
    LiveGenerator(std::size_t num_funcs, const LiveGeneratorInputs& inputs);
    ~LiveGenerator();
    LiveGenerator(const LiveGenerator&) = delete;
    LiveGenerator& operator=(const LiveGenerator&) = delete;

    // Generates the module. After it the generator emits nothing more.
    LiveGeneratorOutput finish();

    // Plans the module's registers from the context whose functions are
    // walked into the generator; without it a function keeps every value
    // in its home.
    void plan_module(const Context& translator_context);

    std::span<const r4300::Instruction> decoded_instructions(std::size_t function_index) const override;
    bool moves_delay_slots() const override { return true; }
    bool checks_floats() const override { return false; }
    void process_binary_op(const BinaryOp& op, const InstructionContext& ctx) const override;
    void process_unary_op(const UnaryOp& op, const InstructionContext& ctx) const override;
    void process_store_op(const StoreOp& op, const InstructionContext& ctx) const override;
    void emit_function_start(const std::string& function_name, std::size_t func_index) const override;
    void emit_function_end() const override;
    void emit_function_call_lookup(uint32_t addr) const override;
    void emit_function_call_by_register(int reg) const override;
    void emit_function_call_reference_symbol(const Context& translator_context, uint16_t section_index,
                                             std::size_t symbol_index, uint32_t target_section_offset) const override;
    void emit_function_call(const Context& translator_context, std::size_t function_index) const override;
    void emit_named_function_call(const std::string& function_name) const override;
    void emit_goto(const LabelName& target) const override;
    void emit_label(const LabelName& label) const override;
    void emit_jtbl_addend_declaration(const JumpTable& jtbl, int reg) const override;
    void emit_branch_condition(const ConditionalBranchOp& op, const InstructionContext& ctx) const override;
    void emit_branch_close() const override;
    void emit_branch_goto(const ConditionalBranchOp& op, const InstructionContext& ctx,
                          const LabelName& target) const override;
    void emit_switch(const Context& translator_context, const JumpTable& jtbl, int reg) const override;
    void emit_case(int case_index, const LabelName& target) const override;
    void emit_switch_error(uint32_t instr_vram, uint32_t jtbl_vram) const override;
    void emit_switch_close() const override;
    void emit_return(const Context& translator_context, std::size_t func_index) const override;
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

    // What a call may do to the values a function keeps in registers: a
    // function of the module, code outside it (which reads and writes the
    // register file), a helper of the runtime that does not touch the
    // register file; or the function returns.
    enum class Scope : uint8_t { ModuleCall, Outside, Helper, Return };

private:
    // Calls a runtime service, with every value the function keeps in a
    // host register written home before and read back after; an absent
    // service makes the module fail. Arguments that name a general
    // register take it from its home.
    void call_runtime(const void* function, std::initializer_list<native_emitter::Operand> arguments,
                      native_emitter::CallResult result = {}) const;
    // The same without writing values home and back: for a run of calls
    // between `write_values_home` and `read_values_back`.
    void call_service(const void* function, std::initializer_list<native_emitter::Operand> arguments,
                      native_emitter::CallResult result = {}) const;
    // Calls a helper that does not touch the register file: only the values
    // in registers the call clobbers are kept home around it.
    void call_helper(const void* function, std::initializer_list<native_emitter::Operand> arguments,
                     native_emitter::CallResult result = {}) const;
    // Calls a function of the translated form through a register, as code
    // outside the module is called, and reads the values back.
    void call_outside(native_emitter::Reg target) const;
    // Writes the values kept in host registers home where the scope needs
    // them there, or reads them back after.
    void write_values_home(Scope scope) const;
    void read_values_back(Scope scope) const;
    void read_float_values_back() const;
    void read_module_values_back() const;
    bool uses_value(int value) const;
    // Returns from the current function; the epilogue proper, made at the
    // first return and jumped to by the others.
    void leave_function(std::size_t func_index) const;
    void emit_epilogue() const;
    // The jump of a branch: to `target` when the branch is taken, or when
    // it is not (`when_taken` false).
    void emit_branch_jump(const ConditionalBranchOp& op, const InstructionContext& ctx, bool when_taken,
                          native_emitter::Label target) const;
    // Where general register n is now, sign-extended unless the operation
    // only reads its low word.
    native_emitter::Operand gpr(int number, bool low_word_enough = false) const;
    void emit_relocated_address(const InstructionContext& ctx, native_emitter::Reg destination) const;
    // A copy of the text that lives as long as the generated code.
    const char* literal(const std::string& text) const;
    const char* function_name_literal() const;

    std::unique_ptr<native_emitter::Emitter> compiler;
    LiveGeneratorInputs inputs;
    std::unique_ptr<LiveGeneratorContext> context;
    mutable bool errored = false;
};

// Prepares the live translator before the first mod is decoded.
void live_dideveiler_init();

// The translation walk on the live generator.
bool dideveile_function_live(LiveGenerator& generator, const Context& translator_context, std::size_t function_index,
                             std::ostream& output_file, std::span<std::vector<uint32_t>> static_funcs_out,
                             bool tag_reference_relocs);

} // namespace D64Edorid
