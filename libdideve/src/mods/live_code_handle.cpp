// Mod code translated from MIPS while the game starts: every function of
// the mod in one module, whose calls into the game and into other mods are
// bound afterwards.
#include <dideve/mods/code_handles.hpp>
#include <dideve/mods/mod_hooks.hpp>
#include <dideve/overlays.hpp>

#include <D64Edorid/live_generator.hpp>

#include <divederirid/threads.hpp>

#include <cstdio>
#include <ostream>

namespace dideve::mods {

LiveDideveilerCodeHandle::LiveDideveilerCodeHandle(const D64Edorid::Context& context, const ModCodeHandleInputs& inputs,
                                                   std::unordered_map<std::size_t, std::size_t>&& entry_hooks,
                                                   std::unordered_map<std::size_t, std::size_t>&& return_hooks,
                                                   std::vector<std::size_t>&& section_index_map, bool regenerated)
    : base_event_index(inputs.base_event_index) {
    if (!regenerated) {
        local_section_addresses = std::make_unique<int32_t[]>(context.sections.size());
    }
    D64Edorid::LiveGeneratorInputs generator_inputs;
    generator_inputs.base_event_index = inputs.base_event_index;
    generator_inputs.cop0_status_write = inputs.cop0_status_write;
    generator_inputs.cop0_status_read = inputs.cop0_status_read;
    generator_inputs.switch_error = inputs.switch_error;
    generator_inputs.do_break = inputs.do_break;
    generator_inputs.trap = inputs.trap;
    generator_inputs.module_name = inputs.module_name;
    generator_inputs.get_function = inputs.get_function;
    generator_inputs.pause_self = pause_self;
    generator_inputs.trigger_event = inputs.dideve_trigger_event;
    generator_inputs.reference_section_addresses = inputs.reference_section_addresses;
    generator_inputs.section_addresses =
        regenerated ? inputs.reference_section_addresses : local_section_addresses.get();
    generator_inputs.run_hook = run_hook;
    generator_inputs.entry_hooks = std::move(entry_hooks);
    generator_inputs.return_hooks = std::move(return_hooks);
    generator_inputs.section_index_map = std::move(section_index_map);

    D64Edorid::LiveGenerator generator(context.functions.size(), generator_inputs);
    std::ostream discarded(nullptr);
    bool translated = true;
    for (std::size_t i = 0; i < context.functions.size() && translated; i++) {
        translated = D64Edorid::dideveile_function_live(generator, context, i, discarded, {}, true);
    }
    output = generator.finish();
    is_good = translated && output.succeeded;
}

bool LiveDideveilerCodeHandle::set_imported_function(std::size_t import_index, const FunctionHandle& function) {
    return output.populate_import_symbol_jumps(import_index, std::get<dideve_func_t*>(function));
}

CodeModLoadError LiveDideveilerCodeHandle::populate_reference_symbols(const D64Edorid::Context&,
                                                                      std::string& error_param) {
    for (std::size_t i = 0; i < output.num_reference_symbol_jumps(); i++) {
        const D64Edorid::ReferenceJumpDetails details = output.get_reference_symbol_jump_details(i);
        dideve_func_t* target =
            overlays::get_func_by_section_index_function_offset(details.section, details.section_offset);
        if (target == nullptr) {
            error_param = reference_symbol_location(details.section, details.section_offset);
            return CodeModLoadError::ReferenceSymbolMissing;
        }
        if (!output.set_reference_symbol_jump(i, target)) {
            error_param =
                "Failed to bind the call to " + reference_symbol_location(details.section, details.section_offset);
            return CodeModLoadError::InternalError;
        }
    }
    return CodeModLoadError::Good;
}

void LiveDideveilerCodeHandle::set_local_section_address(std::size_t section_index, int32_t address) {
    local_section_addresses[section_index] = address;
}

FunctionHandle LiveDideveilerCodeHandle::get_function_handle(std::size_t function_index) const {
    return output.functions[function_index];
}

bool LiveDideveilerCodeHandle::make_executable() { return output.make_executable(); }

std::string reference_symbol_location(uint16_t section, uint32_t section_offset) {
    char text[64];
    std::snprintf(text, sizeof(text), "section: %x func offset: 0x%x", section, section_offset);
    return text;
}

} // namespace dideve::mods
