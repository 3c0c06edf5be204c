/*
 * Gives access to the patch binary and its section table, both held in overlay_state, and works
 * out which base functions the patches also list. Section lookups compare the index with
 * num_patch_sections first, so while no patches are registered they return their "not found" value
 * without touching the null table. Manual patch symbols are collected here by address for the
 * lookup in section_lookup.cpp.
 */
#include "overlay_state.hpp"

#include <divederirid/error_handling.hpp>

#include <cstdio>

void dideve::overlays::read_patch_data(uint8_t* rdram, int32_t vram) {
    const uint32_t start = static_cast<uint32_t>(vram);
    for (size_t i = 0; i < overlay_state.patch_data.size(); ++i) {
        memory::byte(rdram, start + i) = static_cast<uint8_t>(overlay_state.patch_data[i]);
    }
}

// A view, not a copy: it ends with any change to the size of patch_data.
std::span<const char> dideve::overlays::get_patch_binary() { return overlay_state.patch_data; }

const std::unordered_map<uint32_t, size_t>& dideve::overlays::get_patch_vrom_to_section_map() {
    return overlay_state.patch_code_sections_by_rom;
}

// All bits set marks an unknown section, since 0 could be mistaken for an address.
uint32_t dideve::overlays::get_patch_section_ram_addr(size_t section) {
    return section < overlay_state.num_patch_sections ? overlay_state.patch_sections[section].ram_addr : 0xFFFFFFFFu;
}

uint32_t dideve::overlays::get_patch_section_rom_addr(size_t section) {
    return section < overlay_state.num_patch_sections ? overlay_state.patch_sections[section].rom_addr : 0xFFFFFFFFu;
}

const FuncEntry* dideve::overlays::get_patch_function_entry(size_t section, size_t function_index) {
    if (section >= overlay_state.num_patch_sections) {
        return nullptr;
    }
    const SectionTableEntry& patch = overlay_state.patch_sections[section];
    return function_index < patch.num_funcs ? &patch.funcs[function_index] : nullptr;
}

bool dideve::overlays::get_patch_func_entry_by_section_index_function_offset(size_t section, uint32_t offset,
                                                                             FuncEntry& entry) {
    return section < overlay_state.num_patch_sections &&
           find_func_entry(overlay_state.patch_sections[section], offset, entry);
}

std::span<const RelocEntry> dideve::overlays::get_patch_section_relocs(size_t section) {
    return section_relocs(overlay_state.patch_sections, overlay_state.num_patch_sections, section);
}

// Functions are matched by pointer, not by address or name. The first map serves only as a set of
// the base pointers; its values are never read. If the second function of patch section 1 is also
// a base function, its pointer maps to {1, 1}. A pointer listed twice in the patches keeps its
// first position.
std::unordered_map<dideve_func_t*, dideve::overlays::BasePatchedFunction> dideve::overlays::get_base_patched_funcs() {
    std::unordered_map<dideve_func_t*, BasePatchedFunction> base_functions;
    const overlay_section_table_data_t& sections = overlay_state.sections_info;
    for (const SectionTableEntry& code : std::span(sections.code_sections, sections.num_code_sections)) {
        for (const FuncEntry& func : std::span(code.funcs, code.num_funcs)) {
            base_functions.emplace(func.func, BasePatchedFunction{});
        }
    }
    std::unordered_map<dideve_func_t*, BasePatchedFunction> patched;
    for (size_t section = 0; section < overlay_state.num_patch_sections; ++section) {
        const SectionTableEntry& patch = overlay_state.patch_sections[section];
        for (size_t i = 0; i < patch.num_funcs; ++i) {
            if (base_functions.contains(patch.funcs[i].func)) {
                patched.emplace(patch.funcs[i].func, BasePatchedFunction{section, i});
            }
        }
    }
    return patched;
}

// Two symbols at one address mean the linker script lists a function twice;
// which one a mod would get is undefined, so the program refuses to run.
void dideve::overlays::register_manual_patch_symbols(const ManualPatchSymbol* symbols) {
    // The array has no count, so it must end with an entry whose func is null.
    for (const ManualPatchSymbol* symbol = symbols; symbol->func != nullptr; ++symbol) {
        if (overlay_state.manual_patch_symbols_by_vram.emplace(symbol->ram_addr, symbol->func).second) {
            continue;
        }
        std::printf("Duplicate manual patch symbol address: %08X\n", symbol->ram_addr);
        // Flushed now, as the program is about to end and buffered output could be lost.
        std::fflush(stdout);
        divederirid::error_handling::message_box("Duplicate manual patch symbol address (syms.ld)!");
        divederirid::error_handling::quick_exit("libdideve/src/overlays", 329, "register_manual_patch_symbols", 1);
    }
}
