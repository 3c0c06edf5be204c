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
    for (std::size_t i = 0; i < num_funcs; i++) {
        context->function_labels.push_back(compiler->new_label());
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
    write_values_home();
    call_service(function, arguments, result);
    read_values_back();
}

void LiveGenerator::call_helper(const void* function, std::initializer_list<native_emitter::Operand> arguments,
                                native_emitter::CallResult result) const {
    write_values_home(true);
    call_service(function, arguments, result);
    read_values_back(true);
}

// A general register goes home where the function may have changed it;
// hi, lo and the flag live in frame slots that calls keep, so they go home
// only from registers that calls clobber. Float registers kept as words go
// home as their slot's first word; calls clobber every host float register.
void LiveGenerator::write_values_home(bool clobbered_only) const {
    const RegisterPlan& plan = context->plan;
    for (std::size_t k = 0; k < plan.kept_count; k++) {
        const int value = plan.kept[k];
        const std::optional<Reg>& host = plan.host[static_cast<std::size_t>(value)];
        const bool survives = plan.kept_survives_calls[k];
        if (!host || (clobbered_only && survives)) {
            continue;
        }
        if (value < hi_value ? plan.written[static_cast<std::size_t>(value)] : !survives) {
            compiler->store(home_of(value), Place::reg(*host), StoreSize::B64);
        }
    }
    for (std::size_t k = 0; k < plan.kept_float_count; k++) {
        const int number = plan.kept_floats[k];
        compiler->float_move(native_emitter::Precision::Single, fpr_slot(number),
                             Place::float_register(*plan.float_host[static_cast<std::size_t>(number)]));
    }
}

// After a call every general register is read again (the callee may have
// changed any of them in the file); hi, lo and the flag only where the call
// clobbered their registers.
void LiveGenerator::read_values_back(bool clobbered_only) const {
    const RegisterPlan& plan = context->plan;
    for (std::size_t k = 0; k < plan.kept_count; k++) {
        const int value = plan.kept[k];
        const std::optional<Reg>& host = plan.host[static_cast<std::size_t>(value)];
        const bool survives = plan.kept_survives_calls[k];
        if (!host || (clobbered_only && survives)) {
            continue;
        }
        if (value < hi_value || !survives) {
            compiler->move(*host, home_of(value));
        }
    }
    read_float_values_back();
}

void LiveGenerator::read_float_values_back() const {
    const RegisterPlan& plan = context->plan;
    for (std::size_t k = 0; k < plan.kept_float_count; k++) {
        const int number = plan.kept_floats[k];
        compiler->float_move(native_emitter::Precision::Single,
                             Place::float_register(*plan.float_host[static_cast<std::size_t>(number)]),
                             fpr_slot(number));
    }
}

native_emitter::Operand LiveGenerator::gpr(int number) const { return place_of_value(context->plan, number); }

void LiveGenerator::plan_next_function(const Function& function) { context->next_plan = plan_registers(function); }

const char* LiveGenerator::literal(const std::string& text) const {
    auto& copy = context->literals.emplace_back(std::make_unique<char[]>(text.size() + 1));
    std::memcpy(copy.get(), text.c_str(), text.size() + 1);
    return copy.get();
}

void LiveGenerator::emit_function_start(const std::string& function_name, std::size_t func_index) const {
    context->function_name = function_name;
    context->function_name_literal = nullptr;
    context->function_exit.reset();
    context->plan = context->next_plan;
    context->next_plan = {};
    for (std::size_t k = 0; k < context->plan.kept_count; k++) {
        const std::optional<Reg>& host = context->plan.host[context->plan.kept[k]];
        context->plan.kept_survives_calls[k] = host && compiler->survives_calls(*host);
    }
    if (func_index >= context->function_labels.size() || context->function_started[func_index]) {
        errored = true;
        return;
    }
    native_emitter::Emitter& e = *compiler;
    e.bind(context->function_labels[func_index]);
    context->function_started[func_index] = true;
    e.enter_function();
    // S0 = console memory + 0x80000000.
    e.operate(IntOp::Sub, Width::W64, Reg::S0, Place::reg(Reg::S0), Place::imm(INT32_MIN));
    // hi, lo and the condition flag start at 0 in every function that
    // reads them; the general registers kept in host registers start as
    // the file has them.
    for (const int value : {hi_value, lo_value, condition_flag_value}) {
        if (context->plan.read[static_cast<std::size_t>(value)]) {
            write_constant(e, place_of_value(context->plan, value), 0);
        }
    }
    for (int value = 1; value < hi_value; value++) {
        if (const std::optional<Reg>& host = context->plan.host[static_cast<std::size_t>(value)]) {
            e.move(*host, home_of(value));
        }
    }
    read_float_values_back();
    if (const auto hook = inputs.entry_hooks.find(func_index); hook != inputs.entry_hooks.end()) {
        call_runtime(as_code(inputs.run_hook), {rdram, register_file, Place::imm(static_cast<int64_t>(hook->second))});
    }
}

void LiveGenerator::emit_function_end() const {
    if (!context->pending_gotos.empty()) {
        errored = true;
    }
    for (std::size_t s = 0; s < context->pending_switch_labels.size(); s++) {
        std::vector<native_emitter::Label> cases;
        for (const uint64_t name : context->pending_switch_labels[s]) {
            const auto label = context->labels.find(name);
            if (label == context->labels.end()) {
                errored = true;
                continue;
            }
            cases.push_back(label->second);
        }
        context->resolved_switches.emplace_back(std::move(cases), std::move(context->pending_switch_tables[s]));
    }
    context->pending_switch_labels.clear();
    context->pending_switch_tables.clear();
    context->labels.clear();
    context->pending_gotos.clear();
    context->plan = {};
}

void LiveGenerator::emit_label(const LabelName& label_name) const {
    const uint64_t name = label_name.key();
    if (const auto pending = context->pending_gotos.find(name); pending != context->pending_gotos.end()) {
        compiler->bind(pending->second);
        context->labels.emplace(name, pending->second);
        context->pending_gotos.erase(pending);
        return;
    }
    if (context->labels.contains(name)) {
        return; // a name keeps its first place
    }
    const native_emitter::Label label = compiler->new_label();
    compiler->bind(label);
    context->labels.emplace(name, label);
}

void LiveGenerator::emit_goto(const LabelName& target) const {
    const uint64_t name = target.key();
    if (const auto known = context->labels.find(name); known != context->labels.end()) {
        compiler->jump(known->second);
        return;
    }
    auto [pending, inserted] = context->pending_gotos.try_emplace(name);
    if (inserted) {
        pending->second = compiler->new_label();
    }
    compiler->jump(pending->second);
}

void LiveGenerator::emit_branch_condition(const ConditionalBranchOp& op, const InstructionContext& ctx) const {
    const auto [first_conversion, second_conversion] = op.inputs.conversions;
    if (context->open_branch || ctx.reloc_kind != 0 || !is_integer_comparison(op.test) ||
        (first_conversion != UnaryOpType::NoOp && first_conversion != UnaryOpType::AsSigned64) ||
        (second_conversion != UnaryOpType::NoOp && second_conversion != first_conversion) ||
        is_low32(op.inputs.sources[0]) || is_low32(op.inputs.sources[1])) {
        errored = true;
        return;
    }
    native_emitter::Emitter& e = *compiler;
    const std::optional<Place> lhs = place_of(e, context->plan, op.inputs.sources[0], ctx, Reg::R1);
    const std::optional<Place> rhs = place_of(e, context->plan, op.inputs.sources[1], ctx, Reg::R1);
    if (!lhs || !rhs) {
        errored = true;
        return;
    }
    const native_emitter::Label skip = e.new_label();
    // The jump skips the block when the branch is not taken. The second
    // input, when converted at all, is taken as the first is (the signed
    // traps compare two registers).
    e.jump_if(native_emitter::negate(integer_condition(op.test, first_conversion == UnaryOpType::AsSigned64)), *lhs,
              *rhs, skip);
    context->open_branch = skip;
}

void LiveGenerator::emit_branch_close() const {
    if (!context->open_branch) {
        errored = true;
        return;
    }
    compiler->bind(*context->open_branch);
    context->open_branch.reset();
}

void LiveGenerator::emit_return(const Context&, std::size_t func_index) const {
    // The caller finds every general register in the file; the code that
    // follows (another path) still finds them in their registers.
    write_values_home();
    if (const auto hook = inputs.return_hooks.find(func_index); hook != inputs.return_hooks.end()) {
        call_service(as_code(inputs.run_hook), {rdram, register_file, Place::imm(static_cast<int64_t>(hook->second))});
    }
    if (context->function_exit) {
        compiler->jump(*context->function_exit);
        return;
    }
    context->function_exit = compiler->new_label();
    compiler->bind(*context->function_exit);
    compiler->return_from_function();
}

void LiveGenerator::emit_function_call_lookup(uint32_t addr) const {
    write_values_home();
    call_service(as_code(inputs.get_function), {Place::imm(addr)}, native_emitter::CallResult{Reg::R3});
    const Place arguments[] = {rdram, register_file};
    compiler->call(Reg::R3, arguments);
    read_values_back();
}

void LiveGenerator::emit_function_call_by_register(int reg) const {
    write_values_home();
    call_service(as_code(inputs.get_function), {home_of(reg)}, native_emitter::CallResult{Reg::R3});
    const Place arguments[] = {rdram, register_file};
    compiler->call(Reg::R3, arguments);
    read_values_back();
}

void LiveGenerator::emit_function_call(const Context&, std::size_t function_index) const {
    if (function_index >= context->function_labels.size()) {
        errored = true;
        return;
    }
    const Place arguments[] = {rdram, register_file};
    write_values_home();
    compiler->call(context->function_labels[function_index], arguments);
    read_values_back();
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
        write_values_home();
        context->import_calls.emplace(symbol_index, compiler->call_rewritable(import_placeholder, arguments));
        read_values_back();
        return;
    }
    if (section_index >= SectionEvent) {
        errored = true;
        return;
    }
    write_values_home();
    context->reference_calls.emplace_back(ReferenceJumpDetails{section_index, target_section_offset},
                                          compiler->call_rewritable(reference_placeholder, arguments));
    read_values_back();
}

void LiveGenerator::emit_named_function_call(const std::string&) const { errored = true; }

void LiveGenerator::emit_switch(const Context& translator_context, const JumpTable& jtbl, int reg) const {
    native_emitter::Emitter& e = *compiler;
    if (jtbl.section_index >= translator_context.sections.size()) {
        errored = true;
        return;
    }
    std::vector<uint64_t> names;
    names.reserve(jtbl.targets.size());
    for (const uint32_t target : jtbl.targets) {
        names.push_back(LabelName::instruction(target).key());
    }
    context->pending_switch_labels.push_back(std::move(names));
    auto& table = context->pending_switch_tables.emplace_back(std::make_unique<const void*[]>(jtbl.targets.size()));

    // R0 = the address of the selected entry, made an offset into the table.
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
    // The error exit is shared by the module's functions: this one's values
    // go home on the way, as at a return.
    e.bind(out_of_range);
    write_values_home();
    const native_emitter::Label exit = e.new_label();
    e.jump(exit);
    context->switch_errors.push_back({jtbl.jump_vram, jtbl.vram, exit, context->function_name});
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
    write_place(*compiler, gpr(reg), Reg::R0, StoreSize::B64);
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
    write_place(*compiler, gpr(reg), Reg::R0, StoreSize::B64);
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
    if (context->function_name_literal == nullptr) {
        context->function_name_literal = literal(context->function_name);
    }
    call_runtime(as_code(inputs.trap), {Place::imm(reinterpret_cast<intptr_t>(context->module_name_literal)),
                                        Place::imm(reinterpret_cast<intptr_t>(context->function_name_literal)),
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
    if (function_index < translator_context.functions.size()) {
        generator.plan_next_function(translator_context.functions[function_index]);
    }
    return dideveile_function_custom(generator, translator_context, function_index, output_file, static_funcs_out,
                                     tag_reference_relocs);
}

} // namespace D64Edorid
