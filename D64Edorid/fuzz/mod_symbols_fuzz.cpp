// Fuzz target for the mod symbol file reader, with the libFuzzer entry
// point. The first two input bytes choose the size of the code image (up to
// 4 KiB), the rest is the symbol file. A file either reads into a context
// whose every section, function and relocation lies where the loader may
// use it, or fails and leaves the context empty; the sanitizers catch any
// read out of bounds.
#include <D64Edorid/mod_symbols.hpp>

#include <cstdlib>

namespace {

void require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool is_empty(const D64Edorid::Context& context) {
    return context.sections.empty() && context.functions.empty() && context.functions_by_vram.empty() &&
           context.dependencies.empty() && context.dependencies_by_name.empty() && context.import_symbols.empty() &&
           context.dependency_events.empty() && context.replacements.empty() && context.exported_funcs.empty() &&
           context.callbacks.empty() && context.event_symbols.empty() && context.hooks.empty() &&
           context.reference_symbols_by_name.empty();
}

void check_read_context(const D64Edorid::Context& context, std::span<const uint8_t> binary) {
    for (const D64Edorid::Section& section : context.sections) {
        require(uint64_t{section.rom_addr} + section.size <= binary.size());
        require(uint64_t{section.ram_addr} + section.size + section.bss_size <= 0xA0000000);
        for (const D64Edorid::Reloc& reloc : section.relocs) {
            require(reloc.address >= section.ram_addr &&
                    uint64_t{reloc.address} + 4 <= uint64_t{section.ram_addr} + section.size);
            require(reloc.reference_symbol || reloc.target_section < context.sections.size());
        }
    }
    for (const D64Edorid::Function& function : context.functions) {
        require(function.section_index < context.sections.size());
        const D64Edorid::Section& section = context.sections[function.section_index];
        const uint64_t size = 4 * uint64_t{function.words.size()};
        require(function.vram >= section.ram_addr && function.vram - section.ram_addr + size <= section.size);
        require(uint64_t{function.rom} + size <= binary.size());
    }
    require(context.dependency_events_by_name.size() == context.dependencies.size());
    require(context.dependency_imports_by_name.size() == context.dependencies.size());
    for (const D64Edorid::ImportSymbol& symbol : context.import_symbols) {
        require(symbol.dependency_index < context.dependencies.size());
    }
    for (const std::size_t function_index : context.exported_funcs) {
        require(function_index < context.functions.size());
    }
    for (const D64Edorid::Callback& callback : context.callbacks) {
        require(callback.function_index < context.functions.size());
        require(callback.dependency_event_index < context.dependency_events.size());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::size_t binary_size = (data[0] | static_cast<std::size_t>(data[1]) << 8) % 4097;
    std::vector<uint8_t> binary(binary_size);
    for (std::size_t i = 0; i < binary_size; i++) {
        binary[i] = static_cast<uint8_t>(i * 13 + 5);
    }
    const std::unordered_map<uint32_t, uint16_t> game_sections = {{0x1000, 0}, {0x2000, 1}};
    D64Edorid::Context context;
    const auto result =
        D64Edorid::parse_mod_symbols(std::span<const uint8_t>(data + 2, size - 2), binary, game_sections, context);
    if (result != D64Edorid::ModSymbolsError::Good) {
        require(is_empty(context));
        return 0;
    }
    check_read_context(context, binary);
    // Writing what was read must not read out of bounds either.
    D64Edorid::symbols_to_bin_v1(context);
    return 0;
}
