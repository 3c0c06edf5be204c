// What the overlay files share: the section tables, what is loaded where, and
// the patch sections. Changed only on the game thread that copies code, or on
// the UI thread before the game starts.
#pragma once

#include <dideve/overlays.hpp>

#include <unordered_map>
#include <vector>

namespace dideve::overlays {

struct LoadedSection {
    int32_t loaded_ram;
    size_t section_table_index;
};

struct OverlayState {
    overlay_section_table_data_t sections_info{};
    overlays_by_index_t overlays_info{};
    std::unordered_map<uint32_t, dideve_func_t*> func_map;
    std::vector<uint32_t> section_addresses;
    std::unordered_map<uint32_t, size_t> code_sections_by_rom;
    std::vector<LoadedSection> loaded_sections;

    std::vector<char> patch_data;
    SectionTableEntry* patch_sections = nullptr;
    size_t num_patch_sections = 0;
    std::unordered_map<uint32_t, size_t> patch_code_sections_by_rom;
    std::unordered_map<uint32_t, dideve_func_t*> manual_patch_symbols_by_vram;
};

extern OverlayState overlay_state;

bool find_func_entry(const SectionTableEntry& section, uint32_t offset, FuncEntry& entry);
std::span<const RelocEntry> section_relocs(const SectionTableEntry* sections, size_t count, size_t section);

} // namespace dideve::overlays
