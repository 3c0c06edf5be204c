// Function frames, labels, branches, calls, switches and the runtime
// services of the live generator. Anything it cannot emit sets `errored`:
// the walk goes on, and `finish` then reports the module as failed.
#include "float_conversions.hpp"
#include "live_emission.hpp"

#include <D64Edorid/live_generator.hpp>
#include <D64Edorid/translation.hpp>

#include <cstring>

namespace D64Edorid {

namespace {

using namespace live;
using native_emitter::Access;
using native_emitter::Condition;
using native_emitter::Extension;
using native_emitter::IntOp;
using native_emitter::Precision;
using native_emitter::StoreSize;
using native_emitter::Width;

// Targets of rewritable calls until the mod is linked.
const void* const import_placeholder = reinterpret_cast<const void*>(static_cast<intptr_t>(-1));
const void* const reference_placeholder = reinterpret_cast<const void*>(static_cast<intptr_t>(-2));

const void* as_code(auto function) { return reinterpret_cast<const void*>(function); }

bool is_integer_comparison(BinaryOpType test) { return test >= BinaryOpType::CmpEq && test <= BinaryOpType::CmpGe; }

} // namespace

LiveGenerator::LiveGenerator(std::size_t num_funcs, const LiveGeneratorInputs& inputs)
    : compiler(std::make_unique<native_emitter::Emitter>()), inputs(inputs),
      context(std::make_unique<LiveGeneratorContext>()) {
    context->function_labels.reserve(num_funcs);
    context->body_labels.reserve(num_funcs);
    for (std::size_t i = 0; i < num_funcs; i++) {
        context->function_labels.push_back(compiler->new_label());
        context->body_labels.push_back(compiler->new_label());
    }
    context->function_started.assign(num_funcs, false);
}

LiveGenerator::~LiveGenerator() = default;

void LiveGenerator::call_service(const void* function, std::initializer_list<native_emitter::Operand> arguments,
                                 native_emitter::CallResult result) const {
    if (function == nullptr) {
        errored = true;
        return;
    }
    compiler->call(function, std::span(arguments.begin(), arguments.size()), result);
}

void LiveGenerator::call_runtime(const void* function, std::initializer_list<native_emitter::Operand> arguments,
                                 native_emitter::CallResult result) const {
    write_values_home(Scope::Outside);
    call_service(function, arguments, result);
    read_values_back(Scope::Outside);
}

void LiveGenerator::call_helper(const void* function, std::initializer_list<native_emitter::Operand> arguments,
                                native_emitter::CallResult result) const {
    write_values_home(Scope::Helper);
    call_service(function, arguments, result);
    read_values_back(Scope::Helper);
}

namespace {

// Whether a scope's call may change or clobber a value that the function
// keeps in a register that survives calls of the host's functions or not.
// Functions of the module may change any value and use any register but
// those of the module values; code outside may change any general register
// in the file, and clobbers what the host's calls clobber; a helper only
// clobbers.
bool touches(LiveGenerator::Scope scope, int value, bool module_value, bool survives) {
    switch (scope) {
    case LiveGenerator::Scope::ModuleCall:
        return !module_value;
    case LiveGenerator::Scope::Outside:
        return value < hi_value || !survives;
    case LiveGenerator::Scope::Helper:
        return !survives;
    case LiveGenerator::Scope::Return:
        return !module_value && value < hi_value;
    }
    return true;
}

} // namespace

// A kept value goes home where the function may have changed it (a module
// value may have been changed by any function before). Float registers go
// home whole or as their slot's first word.
void LiveGenerator::write_values_home(Scope scope) const {
    native_emitter::Emitter& e = *compiler;
    settle_all(e, context->plan);
    const RegisterPlan& plan = context->plan;
    const live::ModuleRegisters& module = context->module.registers;
    for (std::size_t k = 0; k < plan.kept_count; k++) {
        const int value = plan.kept[k];
        const std::optional<Reg>& host = plan.host[static_cast<std::size_t>(value)];
        const bool is_module = plan.kept_is_module[k];
        if (host && (is_module || plan.written[static_cast<std::size_t>(value)]) &&
            touches(scope, value, is_module, plan.kept_survives_calls[k])) {
            e.store(home_of(value), Place::reg(*host), StoreSize::B64);
        }
    }
    // Module values the function leaves alone are in their registers too.
    if (scope == Scope::Outside || scope == Scope::Helper) {
        for (std::size_t k = 0; k < module.count; k++) {
            const int value = module.values[k];
            const std::optional<Reg>& host = plan.host[value];
            if (host && !uses_value(value) && (scope == Scope::Outside || !e.survives_calls(*host))) {
                e.store(home_of(value), Place::reg(*host), StoreSize::B64);
            }
        }
    }
    // Every call clobbers the float registers.
    for (std::size_t k = 0; k < plan.kept_float_count; k++) {
        const auto number = static_cast<std::size_t>(plan.kept_floats[k]);
        if (plan.float_written[number]) {
            e.float_move(plan.float_whole[number] ? Precision::Double : Precision::Single,
                         fpr_slot(static_cast<int>(number)), Place::float_register(*plan.float_host[number]));
        }
    }
}

// After a call the values it may have changed or clobbered are read again.
void LiveGenerator::read_values_back(Scope scope) const {
    context->plan.words = 0;
    const RegisterPlan& plan = context->plan;
    native_emitter::Emitter& e = *compiler;
    const live::ModuleRegisters& module = context->module.registers;
    for (std::size_t k = 0; k < plan.kept_count; k++) {
        const int value = plan.kept[k];
        const std::optional<Reg>& host = plan.host[static_cast<std::size_t>(value)];
        if (host && touches(scope, value, plan.kept_is_module[k], plan.kept_survives_calls[k])) {
            e.move(*host, home_of(value));
        }
    }
    if (scope == Scope::Outside || scope == Scope::Helper) {
        for (std::size_t k = 0; k < module.count; k++) {
            const int value = module.values[k];
            const std::optional<Reg>& host = plan.host[value];
            if (host && !uses_value(value) && (scope == Scope::Outside || !e.survives_calls(*host))) {
                e.move(*host, home_of(value));
            }
        }
    }
    read_float_values_back();
}

void LiveGenerator::read_float_values_back() const {
    const RegisterPlan& plan = context->plan;
    for (std::size_t k = 0; k < plan.kept_float_count; k++) {
        const int number = plan.kept_floats[k];
        compiler->float_move(plan.float_whole[static_cast<std::size_t>(number)] ? Precision::Double : Precision::Single,
                             Place::float_register(*plan.float_host[static_cast<std::size_t>(number)]),
                             fpr_slot(number));
    }
}

// Whether the current function keeps a value among its kept ones.
bool LiveGenerator::uses_value(int value) const {
    const RegisterPlan& plan = context->plan;
    for (std::size_t k = 0; k < plan.kept_count; k++) {
        if (plan.kept[k] == value) {
            return true;
        }
    }
    return false;
}

native_emitter::Operand LiveGenerator::gpr(int number, bool low_word_enough) const {
    if (!low_word_enough) {
        settle(*compiler, context->plan, number);
    }
    return place_of_value(context->plan, number);
}

void LiveGenerator::plan_module(const Context& translator_context) {
    if (context->planned != &translator_context) {
        live::plan_module(translator_context, context->module);
        context->planned = &translator_context;
        // About what a module's code takes: a few instructions per MIPS
        // instruction, a label for about every third.
        const std::size_t instructions = context->module.instructions.size();
        compiler->reserve(16 * instructions + 64 * translator_context.functions.size(),
                          instructions / 2 + 4 * translator_context.functions.size());
    }
}

std::span<const r4300::Instruction> LiveGenerator::decoded_instructions(std::size_t function_index) const {
    if (context->planned == nullptr || function_index + 1 >= context->module.first_instruction.size()) {
        return {};
    }
    return context->module.function(function_index);
}

const char* LiveGenerator::literal(const std::string& text) const {
    auto& copy = context->literals.emplace_back(std::make_unique<char[]>(text.size() + 1));
    std::memcpy(copy.get(), text.c_str(), text.size() + 1);
    return copy.get();
}

const char* LiveGenerator::function_name_literal() const {
    if (context->function_name_literal == nullptr) {
        context->function_name_literal = literal(context->function_name);
    }
    return context->function_name_literal;
}

void LiveGenerator::emit_function_start(const std::string& function_name, std::size_t func_index) const {
    native_emitter::Emitter& e = *compiler;
    context->function_name.assign(function_name);
    context->function_name_literal = nullptr;
    context->function_exit.reset();
    context->switch_errors.clear();
    context->function_index = func_index;
    if (func_index >= context->function_labels.size() || context->function_started[func_index]) {
        errored = true;
        return;
    }
    const bool planned = context->planned != nullptr && func_index < context->module.uses.size();
    RegisterPlan& plan = context->plan;
    plan = planned
               ? live::plan_registers(context->module.uses[func_index], context->module.registers, e.float_registers())
               : RegisterPlan{};
    if (inputs.entry_hooks.contains(func_index) || inputs.return_hooks.contains(func_index)) {
        plan.makes_calls = true;
    }
    for (std::size_t k = 0; k < plan.kept_count; k++) {
        plan.kept_survives_calls[k] = e.survives_calls(*plan.host[plan.kept[k]]);
    }
    if (planned) {
        const Function& function = context->planned->functions[func_index];
        context->labels.start(function.vram, context->module.function(func_index).size());
    } else {
        context->labels.start(0, 0);
    }

    if (!context->trampoline) {
        // Bodies find the module values in their registers, and S0 at
        // console memory + 0x80000000.
        const live::ModuleRegisters& module = context->module.registers;
        std::vector<native_emitter::HomeMove> moves;
        for (std::size_t k = 0; k < module.count; k++) {
            moves.push_back({*module.host[module.values[k]], home_of(module.values[k])});
        }
        context->trampoline = e.entry_trampoline(INT32_MIN, moves);
    }
    e.bind(context->function_labels[func_index]);
    e.entry_stub(*context->trampoline, context->body_labels[func_index]);
    e.bind(context->body_labels[func_index]);
    context->function_started[func_index] = true;
    e.enter_body(plan.frame_slots, plan.makes_calls);
    context->falls_through = true;

    // The registers lent by module values take their values home; hi, lo
    // and the condition flag start at 0 in every function that reads them;
    // the function's own general values start as the file has them.
    for (std::size_t k = 0; k < plan.lent_count; k++) {
        const uint8_t value = plan.lent[k];
        e.store(home_of(value), Place::reg(*context->module.registers.host[value]), StoreSize::B64);
    }
    for (const int value : {hi_value, lo_value, condition_flag_value}) {
        if (plan.read[static_cast<std::size_t>(value)]) {
            write_constant(e, place_of_value(plan, value), 0);
        }
    }
    for (std::size_t k = 0; k < plan.kept_count; k++) {
        const int value = plan.kept[k];
        if (!plan.kept_is_module[k] && value < hi_value) {
            e.move(*plan.host[static_cast<std::size_t>(value)], home_of(value));
        }
    }
    read_float_values_back();
    if (const auto hook = inputs.entry_hooks.find(func_index); hook != inputs.entry_hooks.end()) {
        call_runtime(as_code(inputs.run_hook), {rdram, register_file, Place::imm(static_cast<int64_t>(hook->second))});
    }
}

void LiveGenerator::emit_function_end() const {
    native_emitter::Emitter& e = *compiler;
    // Code that would run on past the function's last instruction returns
    // instead (a stubbed function is nothing else).
    if (context->falls_through) {
        leave_function(context->function_index);
    }
    // A switch's index out of range: its values are home already.
    for (const LiveGeneratorContext::SwitchError& error : context->switch_errors) {
        e.bind(error.exit);
        if (inputs.switch_error == nullptr) {
            errored = true;
            break;
        }
        call_service(as_code(inputs.switch_error), {Place::imm(reinterpret_cast<intptr_t>(function_name_literal())),
                                                    Place::imm(error.instr_vram), Place::imm(error.jtbl_vram)});
        read_values_back(Scope::Outside);
        emit_epilogue();
    }
    context->switch_errors.clear();
    if (context->labels.waiting() != 0) {
        errored = true;
    }
    for (std::size_t s = 0; s < context->pending_switch_labels.size(); s++) {
        std::vector<native_emitter::Label> cases;
        cases.reserve(context->pending_switch_labels[s].size());
        for (const LabelName& name : context->pending_switch_labels[s]) {
            const live::FunctionLabels::Entry& entry = context->labels.entry(name);
            if (!entry.bound) {
                errored = true;
                continue;
            }
            cases.push_back(entry.label);
        }
        context->resolved_switches.emplace_back(std::move(cases), std::move(context->pending_switch_tables[s]));
    }
    context->pending_switch_labels.clear();
    context->pending_switch_tables.clear();
    e.end_body();
    context->plan = {};
}

void LiveGenerator::emit_label(const LabelName& label_name) const {
    live::FunctionLabels::Entry& entry = context->labels.entry(label_name);
    if (entry.bound) {
        return; // a name keeps its first place
    }
    settle_all(*compiler, context->plan);
    // Code that jumps here may have left anything in the registers.
    context->plan.words = 0;
    if (entry.made) {
        context->labels.waiting()--;
    } else {
        entry.label = compiler->new_label();
        entry.made = true;
    }
    compiler->bind(entry.label);
    entry.bound = true;
    context->falls_through = true;
}

void LiveGenerator::emit_goto(const LabelName& target) const {
    settle_all(*compiler, context->plan);
    compiler->jump(context->labels.jump_target(*compiler, target));
    context->falls_through = false;
}

void LiveGenerator::emit_branch_jump(const ConditionalBranchOp& op, const InstructionContext& ctx, bool when_taken,
                                     native_emitter::Label target) const {
    const auto [first_conversion, second_conversion] = op.inputs.conversions;
    if (ctx.reloc_kind != 0 || !is_integer_comparison(op.test) ||
        (first_conversion != UnaryOpType::NoOp && first_conversion != UnaryOpType::AsSigned64) ||
        (second_conversion != UnaryOpType::NoOp && second_conversion != first_conversion) ||
        is_low32(op.inputs.sources[0]) || is_low32(op.inputs.sources[1])) {
        errored = true;
        return;
    }
    native_emitter::Emitter& e = *compiler;
    settle_all(e, context->plan);
    const std::optional<Place> lhs = place_of(e, context->plan, op.inputs.sources[0], ctx, Reg::R1);
    const std::optional<Place> rhs = place_of(e, context->plan, op.inputs.sources[1], ctx, Reg::R1);
    if (!lhs || !rhs) {
        errored = true;
        return;
    }
    // The second input, when converted at all, is taken as the first is
    // (the signed traps compare two registers).
    const native_emitter::Condition taken = integer_condition(op.test, first_conversion == UnaryOpType::AsSigned64);
    e.jump_if(when_taken ? taken : native_emitter::negate(taken), *lhs, *rhs, target);
}

void LiveGenerator::emit_branch_condition(const ConditionalBranchOp& op, const InstructionContext& ctx) const {
    if (context->open_branch) {
        errored = true;
        return;
    }
    // The jump skips the block when the branch is not taken.
    const native_emitter::Label skip = compiler->new_label();
    emit_branch_jump(op, ctx, false, skip);
    context->open_branch = skip;
}

void LiveGenerator::emit_branch_goto(const ConditionalBranchOp& op, const InstructionContext& ctx,
                                     const LabelName& target) const {
    if (context->open_branch) {
        errored = true;
        return;
    }
    emit_branch_jump(op, ctx, true, context->labels.jump_target(*compiler, target));
}

void LiveGenerator::emit_branch_close() const {
    if (!context->open_branch) {
        errored = true;
        return;
    }
    settle_all(*compiler, context->plan);
    context->plan.words = 0;
    compiler->bind(*context->open_branch);
    context->open_branch.reset();
    context->falls_through = true;
}

void LiveGenerator::emit_epilogue() const {
    native_emitter::Emitter& e = *compiler;
    if (context->function_exit) {
        e.jump(*context->function_exit);
        return;
    }
    context->function_exit = e.new_label();
    e.bind(*context->function_exit);
    // The registers lent by module values get those back.
    const RegisterPlan& plan = context->plan;
    for (std::size_t k = 0; k < plan.lent_count; k++) {
        const uint8_t value = plan.lent[k];
        e.move(*context->module.registers.host[value], home_of(value));
    }
    e.return_from_body();
}

// The caller finds the general values in the file or in the module values'
// registers; the code that follows (another path) still finds them where
// they were.
void LiveGenerator::leave_function(std::size_t func_index) const {
    if (const auto hook = inputs.return_hooks.find(func_index); hook != inputs.return_hooks.end()) {
        // The hook sees every register in the file and may change any.
        write_values_home(Scope::Outside);
        call_service(as_code(inputs.run_hook), {rdram, register_file, Place::imm(static_cast<int64_t>(hook->second))});
        read_module_values_back();
    } else {
        write_values_home(Scope::Return);
    }
    emit_epilogue();
    context->falls_through = false;
}

void LiveGenerator::emit_return(const Context&, std::size_t func_index) const { leave_function(func_index); }

// The module values, as a call from outside would find them.
void LiveGenerator::read_module_values_back() const {
    const live::ModuleRegisters& module = context->module.registers;
    for (std::size_t k = 0; k < module.count; k++) {
        const int value = module.values[k];
        if (const std::optional<Reg>& host = context->plan.host[value]) {
            compiler->move(*host, home_of(value));
        }
    }
}

void LiveGenerator::call_outside(Reg target) const {
    const Place arguments[] = {rdram, register_file};
    compiler->call(target, arguments);
    read_values_back(Scope::Outside);
}

void LiveGenerator::emit_function_call_lookup(uint32_t addr) const {
    write_values_home(Scope::Outside);
    call_service(as_code(inputs.get_function), {Place::imm(addr)}, native_emitter::CallResult{Reg::R3});
    call_outside(Reg::R3);
}

void LiveGenerator::emit_function_call_by_register(int reg) const {
    write_values_home(Scope::Outside);
    call_service(as_code(inputs.get_function), {home_of(reg)}, native_emitter::CallResult{Reg::R3});
    call_outside(Reg::R3);
}

void LiveGenerator::emit_function_call(const Context&, std::size_t function_index) const {
    if (function_index >= context->body_labels.size()) {
        errored = true;
        return;
    }
    native_emitter::Emitter& e = *compiler;
    write_values_home(Scope::ModuleCall);
    // Registers lent by module values go back to them for the call; the
    // plan lends none in a function it sees call within the module.
    const RegisterPlan& plan = context->plan;
    for (std::size_t k = 0; k < plan.lent_count; k++) {
        const uint8_t value = plan.lent[k];
        e.move(*context->module.registers.host[value], home_of(value));
    }
    e.call_body(context->body_labels[function_index]);
    for (std::size_t k = 0; k < plan.lent_count; k++) {
        const uint8_t value = plan.lent[k];
        e.store(home_of(value), Place::reg(*context->module.registers.host[value]), StoreSize::B64);
    }
    read_values_back(Scope::ModuleCall);
    context->inner_calls.push_back(function_index);
}

void LiveGenerator::emit_function_call_reference_symbol(const Context& translator_context, uint16_t section_index,
                                                        std::size_t symbol_index,
                                                        uint32_t target_section_offset) const {
    const Place arguments[] = {rdram, register_file};
    if (section_index == SectionImport) {
        if (symbol_index >= translator_context.import_symbols.size()) {
            errored = true;
            return;
        }
        write_values_home(Scope::Outside);
        context->import_calls.emplace(symbol_index, compiler->call_rewritable(import_placeholder, arguments));
        read_values_back(Scope::Outside);
        return;
    }
    if (section_index >= SectionEvent) {
        errored = true;
        return;
    }
    write_values_home(Scope::Outside);
    context->reference_calls.emplace_back(ReferenceJumpDetails{section_index, target_section_offset},
                                          compiler->call_rewritable(reference_placeholder, arguments));
    read_values_back(Scope::Outside);
}

void LiveGenerator::emit_named_function_call(const std::string&) const { errored = true; }

void LiveGenerator::emit_switch(const Context& translator_context, const JumpTable& jtbl, int reg) const {
    native_emitter::Emitter& e = *compiler;
    if (jtbl.section_index >= translator_context.sections.size()) {
        errored = true;
        return;
    }
    std::vector<LabelName> names;
    names.reserve(jtbl.targets.size());
    for (const uint32_t target : jtbl.targets) {
        names.push_back(LabelName::instruction(target));
    }
    context->pending_switch_labels.push_back(std::move(names));
    auto& table = context->pending_switch_tables.emplace_back(std::make_unique<const void*[]>(jtbl.targets.size()));

    // R0 = the address of the selected entry, made an offset into the table.
    settle_all(e, context->plan);
    e.move(Reg::R0, gpr(reg));
    const Section& section = translator_context.sections[jtbl.section_index];
    if (section.relocatable) {
        std::size_t index = jtbl.section_index;
        if (!inputs.section_index_map.empty()) {
            if (index >= inputs.section_index_map.size()) {
                errored = true;
                return;
            }
            index = inputs.section_index_map[index];
        }
        if (inputs.section_addresses == nullptr) {
            errored = true;
            return;
        }
        e.move(Reg::R1, Place::imm(reinterpret_cast<intptr_t>(inputs.section_addresses + index)));
        e.load(Reg::R1, Place::mem(Reg::R1), Access::S32);
        if (jtbl.vram != section.ram_addr) {
            e.operate(IntOp::Add, Width::W64, Reg::R1, Place::reg(Reg::R1), Place::imm(jtbl.vram - section.ram_addr));
        }
        e.operate(IntOp::Sub, Width::W64, Reg::R0, Place::reg(Reg::R0), Place::reg(Reg::R1));
    } else {
        e.operate(IntOp::Sub, Width::W64, Reg::R0, Place::reg(Reg::R0), Place::imm(static_cast<int32_t>(jtbl.vram)));
    }
    // Past the end, or between two entries (an index that is no multiple
    // of 4 would read a native address across two entries): the error exit.
    const native_emitter::Label out_of_range = e.new_label();
    e.jump_if(Condition::AboveEqual, Place::reg(Reg::R0), Place::imm(4 * static_cast<int64_t>(jtbl.targets.size())),
              out_of_range);
    e.operate(IntOp::And, Width::W64, Reg::R1, Place::reg(Reg::R0), Place::imm(3));
    e.jump_if(Condition::NotEqual, Place::reg(Reg::R1), Place::imm(0), out_of_range);
    e.operate(IntOp::Add, Width::W64, Reg::R0, Place::reg(Reg::R0), Place::reg(Reg::R0));
    e.move(Reg::R1, Place::imm(reinterpret_cast<intptr_t>(table.get())));
    e.jump_indirect(Place::mem(Reg::R1, Reg::R0));
    // The error exit, made at the function's end: the values go home on
    // the way, as for any call of the runtime.
    e.bind(out_of_range);
    write_values_home(Scope::Outside);
    const native_emitter::Label exit = e.new_label();
    e.jump(exit);
    context->switch_errors.push_back({jtbl.jump_vram, jtbl.vram, exit});
    context->falls_through = false;
}

// The switch is complete after `emit_switch`: its cases come from the table
// and its error exit is made when the module is finished.
void LiveGenerator::emit_case(int, const LabelName&) const {}
void LiveGenerator::emit_switch_error(uint32_t, uint32_t) const {}
void LiveGenerator::emit_switch_close() const {}
void LiveGenerator::emit_jtbl_addend_declaration(const JumpTable&, int) const {}

// Checks that only a source-text form needs.
void LiveGenerator::emit_check_fr(int) const {}
void LiveGenerator::emit_check_nan(int, bool) const {}
void LiveGenerator::emit_comment(const InstructionComment&) const {}

void LiveGenerator::emit_cop0_status_read(int reg) const {
    if (reg == 0) {
        return;
    }
    call_runtime(as_code(inputs.cop0_status_read), {register_file}, native_emitter::CallResult{Reg::R0});
    compiler->extend(Reg::R0, Place::reg(Reg::R0), Extension::SignExtend32);
    const live::WrittenRegister written(context->plan, reg);
    write_place(*compiler, gpr(reg, true), Reg::R0, StoreSize::B64);
}

void LiveGenerator::emit_cop0_status_write(int reg) const {
    call_runtime(as_code(inputs.cop0_status_write), {register_file, home_of(reg)});
}

void LiveGenerator::emit_cop1_cs_read(int reg) const {
    if (reg == 0) {
        return;
    }
    call_helper(as_code(get_cop1_cs), {}, native_emitter::CallResult{Reg::R0});
    compiler->extend(Reg::R0, Place::reg(Reg::R0), Extension::SignExtend32);
    const live::WrittenRegister written(context->plan, reg);
    write_place(*compiler, gpr(reg, true), Reg::R0, StoreSize::B64);
}

void LiveGenerator::emit_cop1_cs_write(int reg) const { call_runtime(as_code(set_cop1_cs), {home_of(reg)}); }

void LiveGenerator::emit_syscall(uint32_t instr_vram) const {
    call_runtime(as_code(inputs.syscall_handler), {rdram, register_file, Place::imm(instr_vram)});
}

void LiveGenerator::emit_do_break(uint32_t instr_vram) const {
    call_runtime(as_code(inputs.do_break), {Place::imm(instr_vram)});
}

void LiveGenerator::emit_trap(uint32_t instr_vram, uint32_t code) const {
    if (context->module_name_literal == nullptr) {
        context->module_name_literal = literal(inputs.module_name);
    }
    call_runtime(as_code(inputs.trap), {Place::imm(reinterpret_cast<intptr_t>(context->module_name_literal)),
                                        Place::imm(reinterpret_cast<intptr_t>(function_name_literal())),
                                        Place::imm(instr_vram), Place::imm(code)});
}

void LiveGenerator::emit_pause_self() const { call_runtime(as_code(inputs.pause_self), {rdram}); }

void LiveGenerator::emit_trigger_event(uint32_t event_index) const {
    call_runtime(as_code(inputs.trigger_event),
                 {rdram, register_file, Place::imm(static_cast<uint32_t>(event_index + inputs.base_event_index))});
}

// The decoder reports every instruction under the identity the walk expects
// (`b` and `negu` as pseudo-instructions, `beqz`, `bnez`, `move`, `not` and
// `bal` under the instructions they abbreviate) from the start, so there is
// no decoding option left to set.
void live_dideveiler_init() {}

bool dideveile_function_live(LiveGenerator& generator, const Context& translator_context, std::size_t function_index,
                             std::ostream& output_file, std::span<std::vector<uint32_t>> static_funcs_out,
                             bool tag_reference_relocs) {
    generator.plan_module(translator_context);
    return dideveile_function_custom(generator, translator_context, function_index, output_file, static_funcs_out,
                                     tag_reference_relocs);
}

} // namespace D64Edorid
