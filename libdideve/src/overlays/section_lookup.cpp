/*
 * Finds translated functions and relocations by section index, ROM address or offset, using the
 * tables in overlay_state. The lookup by ROM address turns its arguments into an index and an
 * offset and hands them to the lookup by index, which falls back to the manual patch symbols.
 */
#include "overlay_state.hpp"

// Lookups by section position serve mod linking only, so a linear scan of the
// section's functions is enough.
bool dideve::overlays::find_func_entry(const SectionTableEntry& section, uint32_t offset, FuncEntry& entry) {
    for (const FuncEntry& func : std::span(section.funcs, section.num_funcs)) {
        if (func.offset == offset) {
            entry = func;
            return true;
        }
    }
    return false;
}

std::span<const RelocEntry> dideve::overlays::section_relocs(const SectionTableEntry* sections, size_t count,
                                                             size_t section) {
    if (section >= count) {
        return {};
    }
    return {sections[section].relocs, sections[section].num_relocs};
}

bool dideve::overlays::get_func_entry_by_section_index_function_offset(size_t section, uint32_t offset,
                                                                       FuncEntry& entry) {
    if (section >= overlay_state.sections_info.num_code_sections) {
        return false;
    }
    const SectionTableEntry& code = overlay_state.sections_info.code_sections[section];
    return offset < code.size && find_func_entry(code, offset, entry);
}

// For the section number 0xFFFE the offset is a full address, not a distance: 0x8F000010 has the
// top byte 0x8F and is looked up among the manual symbols as it stands.
dideve_func_t* dideve::overlays::get_func_by_section_index_function_offset(size_t section, uint32_t offset) {
    constexpr size_t manual_patch_section = 0xFFFE;
    FuncEntry entry;
    if (get_func_entry_by_section_index_function_offset(section, offset, entry)) {
        return entry.func;
    }
    if (section != manual_patch_section || !is_manual_patch_symbol(offset)) {
        return nullptr;
    }
    const auto found = overlay_state.manual_patch_symbols_by_vram.find(offset);
    return found == overlay_state.manual_patch_symbols_by_vram.end() ? nullptr : found->second;
}

dideve_func_t* dideve::overlays::get_func_by_section_rom_function_vram(uint32_t section_rom, uint32_t vram) {
    const auto found = overlay_state.code_sections_by_rom.find(section_rom);
    if (found == overlay_state.code_sections_by_rom.end()) {
        return nullptr;
    }
    const SectionTableEntry& section = overlay_state.sections_info.code_sections[found->second];
    // With a section at 0x80100000, address 0x80100040 gives offset 0x40. An address below the
    // start wraps to a huge offset, which the size check turns away.
    return get_func_by_section_index_function_offset(found->second, vram - section.ram_addr);
}

uint32_t dideve::overlays::get_section_ram_addr(size_t section) {
    return overlay_state.sections_info.code_sections[section].ram_addr;
}

std::span<const RelocEntry> dideve::overlays::get_section_relocs(size_t section) {
    return section_relocs(overlay_state.sections_info.code_sections, overlay_state.sections_info.num_code_sections,
                          section);
}

const std::unordered_map<uint32_t, size_t>& dideve::overlays::get_vrom_to_section_map() {
    return overlay_state.code_sections_by_rom;
}

// The same words seen as signed; the pointer holds until section_addresses is resized.
const int32_t* dideve::overlays::get_section_addresses() {
    return reinterpret_cast<const int32_t*>(overlay_state.section_addresses.data());
}

bool is_manual_patch_symbol(uint32_t vram) { return (vram >> 24) == 0x8F; }
