/*
 * Keeps the map from console RAM addresses to translated functions in step with the code sections
 * that are loaded. The table stored by register_overlays is sorted and indexed by init_overlays,
 * which has to run after it and before load_overlays or unload_overlays. Loading adds a section's
 * functions to func_map and unloading takes them out again, while section_addresses follows where
 * each section sits. Lookups read only func_map, so a function is found just as long as its entry
 * is there.
 */
#include "overlay_state.hpp"

#include <divederirid/fatal_exit.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace dideve::overlays {
OverlayState overlay_state;
}

namespace {

using namespace dideve::overlays;

std::span<SectionTableEntry> code_sections() {
    return {overlay_state.sections_info.code_sections, overlay_state.sections_info.num_code_sections};
}

uint32_t section_rom_end(const SectionTableEntry& section) { return section.rom_addr + section.size; }

// `position` is an index into the ROM-sorted table, while section.index is the slot in
// section_addresses; the two must not be swapped. An entry already in func_map at the same address
// is replaced.
void load_overlay(size_t position, int32_t ram) {
    const SectionTableEntry& section = code_sections()[position];
    for (const FuncEntry& func : std::span(section.funcs, section.num_funcs)) {
        overlay_state.func_map[static_cast<uint32_t>(ram) + func.offset] = func.func;
    }
    overlay_state.loaded_sections.push_back({ram, position});
    overlay_state.section_addresses[section.index] = static_cast<uint32_t>(ram);
}

// Undoes load_overlay for one record and returns the iterator after it, so that the caller's loop
// can go on. The record has to be read before the erase, which invalidates `loaded`.
std::vector<LoadedSection>::iterator forget_loaded_section(std::vector<LoadedSection>::iterator loaded) {
    const SectionTableEntry& section = code_sections()[loaded->section_table_index];
    for (const FuncEntry& func : std::span(section.funcs, section.num_funcs)) {
        overlay_state.func_map.erase(static_cast<uint32_t>(loaded->loaded_ram) + func.offset);
    }
    // Back to the table's own address, the value init_overlays gives a section before it is
    // loaded.
    overlay_state.section_addresses[section.index] = section.ram_addr;
    return overlay_state.loaded_sections.erase(loaded);
}

} // namespace

// Only stores the tables; func_map and the indexes keep describing the earlier ones until
// init_overlays runs.
void dideve::overlays::register_overlays(const overlay_section_table_data_t& sections,
                                         const overlays_by_index_t& overlays) {
    overlay_state.sections_info = sections;
    overlay_state.overlays_info = overlays;
}

void dideve::overlays::init_overlays() {
    // Sections loaded under an earlier table are nothing in this one: their
    // records give positions in the old table.
    overlay_state.loaded_sections.clear();
    overlay_state.func_map.clear();
    overlay_state.section_addresses.assign(overlay_state.sections_info.total_num_sections, 0);
    // Reorders the registered table itself, not a copy. load_overlays needs ROM order to take its
    // matches as one unbroken run, and positions may be recorded only after this point.
    std::ranges::sort(code_sections(), {}, &SectionTableEntry::rom_addr);
    overlay_state.code_sections_by_rom.clear();
    for (size_t i = 0; i < code_sections().size(); ++i) {
        const SectionTableEntry& section = code_sections()[i];
        overlay_state.section_addresses[section.index] = section.ram_addr;
        overlay_state.code_sections_by_rom[section.rom_addr] = i;
    }
    // Patch functions stay callable whatever is loaded.
    for (const SectionTableEntry& patch : std::span(overlay_state.patch_sections, overlay_state.num_patch_sections)) {
        for (const FuncEntry& func : std::span(patch.funcs, patch.num_funcs)) {
            overlay_state.func_map[patch.ram_addr + func.offset] = func.func;
        }
    }
}

// Loads the sections lying wholly inside the ROM range, each as far from `ram` as it is from
// `rom`. With rom 0x1000 and ram 0x80200000, a section at ROM 0x1200 lands at 0x80200200.
void load_overlays(uint32_t rom, int32_t ram, uint32_t size) {
    const std::span<SectionTableEntry> sections = code_sections();
    const auto lower = std::ranges::find_if(sections, [&](const SectionTableEntry& s) { return s.rom_addr >= rom; });
    const auto upper =
        std::ranges::find_if(sections, [&](const SectionTableEntry& s) { return section_rom_end(s) > rom + size; });
    // The comparison has to be `<`, as upper can come before lower. Loading 0x40 bytes at 0x1080
    // from inside a section at 0x1000 of size 0x200 makes upper that section and lower a later
    // one, so nothing is loaded.
    for (auto section = lower; section < upper; ++section) {
        const uint32_t landed = static_cast<uint32_t>(ram) + (section->rom_addr - rom);
        load_overlay(static_cast<size_t>(section - sections.begin()), static_cast<int32_t>(landed));
    }
}

void unload_overlays(int32_t ram, uint32_t size) {
    // The bounds are 64-bit so that a range reaching the top of the 32-bit address space does not
    // wrap round.
    const uint64_t start = static_cast<uint32_t>(ram);
    const uint64_t end = start + size;
    for (auto loaded = overlay_state.loaded_sections.begin(); loaded != overlay_state.loaded_sections.end();) {
        const SectionTableEntry& section = code_sections()[loaded->section_table_index];
        const uint64_t section_start = static_cast<uint32_t>(loaded->loaded_ram);
        const uint64_t section_end = section_start + section.size;
        // Ends are exclusive: a section that merely touches the range stays loaded.
        if (end <= section_start || start >= section_end) {
            ++loaded;
            continue;
        }
        // Half a section would leave calls into the other half pointing at
        // code that is no longer there.
        if (start > section_start || end < section_end) {
            std::fprintf(stderr,
                         "Cannot partially unload section\n  rom: 0x%08X size: 0x%08X loaded_addr: 0x%08X\n"
                         "  unloaded_ram: 0x%08X unloaded_size : 0x%08X\n",
                         section.rom_addr, section.size, static_cast<uint32_t>(loaded->loaded_ram),
                         static_cast<uint32_t>(ram), size);
            std::fflush(stderr);
            divederirid::fatal_exit(1);
        }
        loaded = forget_loaded_section(loaded);
    }
}

// Addresses arrive signed but are keyed unsigned, so -0x7FE00000 is looked up as 0x80200000. An
// unknown address gives null here, whereas get_function ends the program.
dideve_func_t* dideve::overlays::find_function(int32_t vram) {
    const auto found = overlay_state.func_map.find(static_cast<uint32_t>(vram));
    return found == overlay_state.func_map.end() ? nullptr : found->second;
}

// An unknown target means the game jumped somewhere no translated code
// exists; there is nothing sensible to run.
dideve_func_t* get_function(int32_t vram) {
    dideve_func_t* const found = dideve::overlays::find_function(vram);
    if (found == nullptr) {
        std::fprintf(stderr, "Failed to find function at 0x%08X\n", static_cast<uint32_t>(vram));
        std::fflush(stderr);
        divederirid::fatal_exit(1);
    }
    return found;
}

// Adds no record to loaded_sections, so the entry lasts until it is replaced, a section with a
// function at that address is unloaded, or init_overlays clears the map.
void dideve::overlays::add_loaded_function(int32_t vram, dideve_func_t* func) {
    overlay_state.func_map[static_cast<uint32_t>(vram)] = func;
}
