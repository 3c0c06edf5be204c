// Placing a code mod: its symbol file read into its translator context, its
// sections copied into console RAM one after another from the load address,
// the data words that point into its own sections relocated, its exports,
// events and hook points registered; then its native code made, by
// translation or from a library compiled ahead of time, and every function
// registered under its placed address.
#include <dideve/mods/mod_context.hpp>

#include <D64Edorid/mod_symbols.hpp>

#include <divederirid/context.hpp>

#include <algorithm>

namespace dideve::mods {

namespace {

constexpr uint8_t reloc_word = 2;
// Sections of one mod, and consecutive mods, lie this far apart.
constexpr uint32_t section_gap = 0x400;
// Where console RAM that mods may occupy ends.
constexpr uint64_t console_ram_end = 0xA0000000;

uint64_t align_16(uint64_t address) { return (address + 15) & ~uint64_t{15}; }

bool inside_console_ram(uint64_t address, uint64_t size) {
    return address >= memory::console_base && address + size <= console_ram_end;
}

// Console RAM keeps bytes in host-order words, so a word at any address is
// read and written byte by byte.
uint32_t read_console_word(uint8_t* rdram, uint32_t address) {
    uint32_t value = 0;
    for (uint32_t i = 0; i < 4; i++) {
        value = value << 8 | memory::byte(rdram, address + i);
    }
    return value;
}

void write_console_word(uint8_t* rdram, uint32_t address, uint32_t value) {
    for (uint32_t i = 0; i < 4; i++) {
        memory::byte(rdram, address + i) = static_cast<uint8_t>(value >> (24 - 8 * i));
    }
}

// The symbol file is outside input: function indices of replacements and
// hooks are checked before anything uses them.
bool function_indices_valid(const D64Edorid::Context& context) {
    const std::size_t count = context.functions.size();
    return std::all_of(context.replacements.begin(), context.replacements.end(),
                       [&](const D64Edorid::FunctionReplacement& r) { return r.func_index < count; }) &&
           std::all_of(context.hooks.begin(), context.hooks.end(),
                       [&](const D64Edorid::FunctionHook& h) { return h.func_index < count; });
}

} // namespace

CodeModLoadError ModContext::init_mod_code(uint8_t* rdram, const SectionVromMap& section_vrom_map, ModHandle& mod,
                                           int32_t load_address, bool hooks_available, uint32_t& ram_used) {
    bool has_symbols = false;
    bool has_binary = false;
    const std::vector<uint8_t> symbols =
        mod.manifest.file_handle->read_file("mod_syms.bin", has_symbols, max_zip_entry_size);
    std::vector<uint8_t> binary = mod.manifest.file_handle->read_file("mod_binary.bin", has_binary, max_zip_entry_size);
    if (has_symbols && !has_binary) {
        return CodeModLoadError::SymbolFileWithoutBinary;
    }
    if (!has_symbols && has_binary) {
        return CodeModLoadError::BinaryWithoutSymbolFile;
    }
    std::unordered_map<uint32_t, uint16_t> reference_sections;
    for (const auto& [vrom, index] : section_vrom_map) {
        reference_sections.emplace(vrom, static_cast<uint16_t>(index));
    }
    D64Edorid::Context& context = mod.recompiler_context;
    if (D64Edorid::parse_mod_symbols(symbols, binary, reference_sections, context) !=
            D64Edorid::ModSymbolsError::Good ||
        !function_indices_valid(context)) {
        return CodeModLoadError::SymbolFileUnparsable;
    }
    if (!hooks_available && !context.hooks.empty()) {
        return CodeModLoadError::HooksUnavailable;
    }
    context.treat_reference_sections_as_relocatable = true;
    context.skip_reference_symbol_validation = true;
    mod.exports_by_name.clear();
    mod.events_by_name.clear();
    mod.populate_exports();
    mod.populate_events();
    for (const std::string& dependency : context.dependencies) {
        if (dependency != "*" && dependency != "." && !mod.manifest.dependencies_by_id.contains(dependency)) {
            return CodeModLoadError::DependencyNotInManifest;
        }
    }

    // Each section follows the last one's zero-filled bytes, 16-byte
    // aligned, after a gap.
    mod.section_load_addresses.assign(context.sections.size(), 0);
    uint64_t address = static_cast<uint32_t>(load_address);
    for (std::size_t i = 0; i < context.sections.size(); i++) {
        const D64Edorid::Section& section = context.sections[i];
        if (section.fixed_address) {
            mod.section_load_addresses[i] = static_cast<int32_t>(section.ram_addr);
            continue;
        }
        // Placement must stay inside console RAM whatever the file says.
        if (!inside_console_ram(address, uint64_t{section.size} + section.bss_size)) {
            return CodeModLoadError::SymbolFileUnparsable;
        }
        for (uint32_t offset = 0; offset < section.size; offset++) {
            memory::byte(rdram, address + offset) = binary[section.rom_addr + offset];
        }
        for (uint32_t offset = 0; offset < section.bss_size; offset++) {
            memory::byte(rdram, address + section.size + offset) = 0;
        }
        mod.section_load_addresses[i] = static_cast<int32_t>(address);
        address = align_16(address + section.size + section.bss_size) + section_gap;
    }

    for (std::size_t j = 0; j < context.sections.size(); j++) {
        const D64Edorid::Section& section = context.sections[j];
        for (const D64Edorid::Reloc& reloc : section.relocs) {
            if (reloc.type != reloc_word || reloc.reference_symbol) {
                continue;
            }
            if (reloc.target_section >= context.sections.size()) {
                return CodeModLoadError::SymbolFileUnparsable;
            }
            const uint64_t word_address =
                uint64_t{reloc.address} - section.ram_addr + static_cast<uint32_t>(mod.section_load_addresses[j]);
            if (!inside_console_ram(word_address, 4)) {
                return CodeModLoadError::SymbolFileUnparsable;
            }
            const D64Edorid::Section& target = context.sections[reloc.target_section];
            const uint32_t moved_by =
                static_cast<uint32_t>(mod.section_load_addresses[reloc.target_section]) - target.ram_addr;
            const auto word = static_cast<uint32_t>(word_address);
            write_console_word(rdram, word, read_console_word(rdram, word) + moved_by);
        }
    }
    ram_used = static_cast<uint32_t>(address - static_cast<uint32_t>(load_address));
    num_events += context.event_symbols.size();

    for (const D64Edorid::FunctionHook& hook : context.hooks) {
        const HookDefinition definition{hook.section_vrom, hook.vram, (hook.flags & 1) != 0};
        hook_slots.try_emplace(definition, hook_slots.size());
    }
    context.rom = std::move(binary);
    return CodeModLoadError::Good;
}

CodeModLoadError ModContext::load_mod_code(uint8_t*, ModHandle& mod, uint32_t base_event_index,
                                           std::string& error_param) {
    const D64Edorid::Context& context = mod.recompiler_context;
    // A replacement runs the hooks of the game function it replaces, so
    // that function needs no rebuild for them.
    std::unordered_map<std::size_t, std::size_t> entry_hooks;
    std::unordered_map<std::size_t, std::size_t> return_hooks;
    for (const D64Edorid::FunctionReplacement& replacement : context.replacements) {
        for (const bool at_return : {false, true}) {
            const auto slot = hook_slots.find({replacement.section_vrom, replacement.vram, at_return});
            if (slot == hook_slots.end()) {
                continue;
            }
            (at_return ? return_hooks : entry_hooks)[replacement.func_index] = slot->second;
            processed_hook_slots[slot->second] = true;
        }
    }
    ModCodeHandleInputs inputs = runtime_code_inputs(base_event_index);
    inputs.module_name = "mod \"" + mod.manifest.display_name + "\"";

    const std::string file_name = mod.manifest.mod_root_path.filename().string();
    const std::string offline_suffix = ".offline.dvm";
    if (file_name.size() > offline_suffix.size() - 1 && file_name.ends_with(offline_suffix)) {
        if (!entry_hooks.empty() || !return_hooks.empty()) {
            return CodeModLoadError::OfflineFunctionHooked;
        }
        std::filesystem::path library_path = mod.manifest.mod_root_path;
        library_path.replace_extension(DynamicLibrary::platform_extension);
        mod.code_handle = std::make_unique<DynamicLibraryCodeHandle>(library_path, context, inputs);
        if (!mod.code_handle->good()) {
            mod.code_handle.reset();
            error_param = library_path.string();
            return CodeModLoadError::OfflineLibraryLoadFailed;
        }
        std::string version_text;
        if (const CodeModLoadError error = validate_api_version(mod.code_handle->get_api_version(), version_text);
            error != CodeModLoadError::Good) {
            error_param = library_path.filename().string();
            if (!version_text.empty()) {
                error_param += ":" + version_text;
            }
            return error;
        }
    } else {
        mod.code_handle = std::make_unique<LiveDideveilerCodeHandle>(
            context, inputs, std::move(entry_hooks), std::move(return_hooks), std::vector<std::size_t>{}, false);
        if (!mod.code_handle->good()) {
            mod.code_handle.reset();
            error_param.clear();
            return CodeModLoadError::DideveileFailed;
        }
    }

    for (const NativeLibraryManifest& library : mod.manifest.native_libraries) {
        if (const CodeModLoadError error = mod.load_native_library(library, error_param);
            error != CodeModLoadError::Good) {
            return error;
        }
    }
    for (std::size_t i = 0; i < context.functions.size(); i++) {
        const D64Edorid::Function& function = context.functions[i];
        if (function.section_index >= context.sections.size()) {
            return CodeModLoadError::SymbolFileUnparsable;
        }
        const uint32_t placed = function.vram - context.sections[function.section_index].ram_addr +
                                static_cast<uint32_t>(mod.section_load_addresses[function.section_index]);
        overlays::add_loaded_function(static_cast<int32_t>(placed),
                                      std::get<dideve_func_t*>(mod.code_handle->get_function_handle(i)));
    }
    return CodeModLoadError::Good;
}

} // namespace dideve::mods
