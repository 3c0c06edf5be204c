// Mod code compiled ahead of time into a native library. The library
// exports one function per mod function, the tables the runtime fills
// (imports, calls into the game, section addresses) and variables that
// receive the runtime's entry points.
#include <dideve/mods/code_handles.hpp>
#include <dideve/overlays.hpp>

namespace dideve::mods {

namespace {

constexpr uint8_t reloc_jump_target = 4;

template <typename Variable>
Variable* find_variable(const DynamicLibrary& library, const char* name, bool& good) {
    void* symbol = library.get_symbol(name);
    if (symbol == nullptr) {
        good = false;
    }
    return static_cast<Variable*>(symbol);
}

void* as_address(auto function) { return reinterpret_cast<void*>(function); }

} // namespace

DynamicLibraryCodeHandle::DynamicLibraryCodeHandle(const std::filesystem::path& library_path,
                                                   const D64Edorid::Context& context, const ModCodeHandleInputs& inputs)
    : library(std::make_unique<DynamicLibrary>(library_path)) {
    if (!library->good()) {
        is_good = false;
        return;
    }
    functions.reserve(context.functions.size());
    for (std::size_t i = 0; i < context.functions.size(); i++) {
        const std::string& name = context.functions[i].name;
        const std::string symbol = name.empty() ? "mod_func_" + std::to_string(i) : name;
        void* function = library->get_symbol(symbol.c_str());
        if (function == nullptr) {
            is_good = false;
            return;
        }
        functions.push_back(reinterpret_cast<dideve_func_t*>(function));
    }
    imported_funcs = find_variable<dideve_func_t*>(*library, "imported_funcs", is_good);
    reference_symbol_funcs = find_variable<dideve_func_t*>(*library, "reference_symbol_funcs", is_good);
    base_event_index = find_variable<uint32_t>(*library, "base_event_index", is_good);
    dideve_trigger_event = find_variable<void*>(*library, "dideve_trigger_event", is_good);
    get_function = find_variable<void*>(*library, "get_function", is_good);
    cop0_status_write = find_variable<void*>(*library, "cop0_status_write", is_good);
    cop0_status_read = find_variable<void*>(*library, "cop0_status_read", is_good);
    switch_error = find_variable<void*>(*library, "switch_error", is_good);
    do_break = find_variable<void*>(*library, "do_break", is_good);
    reference_section_addresses = find_variable<const int32_t*>(*library, "reference_section_addresses", is_good);
    section_addresses = find_variable<int32_t>(*library, "section_addresses", is_good);
    // A library missing any of them is written nothing.
    if (!is_good) {
        return;
    }
    *base_event_index = inputs.base_event_index;
    *dideve_trigger_event = as_address(inputs.dideve_trigger_event);
    *get_function = as_address(inputs.get_function);
    *cop0_status_write = as_address(inputs.cop0_status_write);
    *cop0_status_read = as_address(inputs.cop0_status_read);
    *switch_error = as_address(inputs.switch_error);
    *do_break = as_address(inputs.do_break);
    *reference_section_addresses = inputs.reference_section_addresses;
}

bool DynamicLibraryCodeHandle::set_imported_function(std::size_t import_index, const FunctionHandle& function) {
    imported_funcs[import_index] = std::get<dideve_func_t*>(function);
    return true;
}

CodeModLoadError DynamicLibraryCodeHandle::populate_reference_symbols(const D64Edorid::Context& context,
                                                                      std::string& error_param) {
    std::size_t next = 0;
    for (const D64Edorid::Section& section : context.sections) {
        for (const D64Edorid::Reloc& reloc : section.relocs) {
            if (reloc.type != reloc_jump_target || !reloc.reference_symbol ||
                reloc.target_section == D64Edorid::SectionEvent || reloc.target_section == D64Edorid::SectionImport) {
                continue;
            }
            dideve_func_t* target =
                overlays::get_func_by_section_index_function_offset(reloc.target_section, reloc.target_section_offset);
            if (target == nullptr) {
                error_param = reference_symbol_location(reloc.target_section, reloc.target_section_offset);
                return CodeModLoadError::ReferenceSymbolMissing;
            }
            reference_symbol_funcs[next++] = target;
        }
    }
    return CodeModLoadError::Good;
}

uint32_t DynamicLibraryCodeHandle::get_base_event_index() const { return *base_event_index; }

void DynamicLibraryCodeHandle::set_local_section_address(std::size_t section_index, int32_t address) {
    section_addresses[section_index] = address;
}

FunctionHandle DynamicLibraryCodeHandle::get_function_handle(std::size_t function_index) const {
    return functions[function_index];
}

void DynamicLibraryCodeHandle::set_bad() {
    library->close();
    is_good = false;
}

} // namespace dideve::mods
