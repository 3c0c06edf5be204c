// Code sections, overlays and function lookup. The game arrives as sections
// of native functions, each listed with its offset in the section; overlays
// share console addresses and are swapped at run time. This keeps which
// sections are loaded where, answers which native function lives at a console
// address now, and holds the registries that mods link against.
#pragma once

#include <divederirid/context.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

struct FuncEntry {
    dideve_func_t* func;
    uint32_t offset;
    // Bytes of MIPS code the function was made from; 0 for native
    // replacements of console OS functions.
    uint32_t rom_size;
};

struct RelocEntry {
    uint32_t offset;
    uint32_t target_section_offset;
    uint16_t target_section;
    uint32_t type;
};
static_assert(sizeof(RelocEntry) == 16);

struct SectionTableEntry {
    uint32_t rom_addr;
    uint32_t ram_addr;
    uint32_t size;
    FuncEntry* funcs;
    size_t num_funcs;
    RelocEntry* relocs;
    size_t num_relocs;
    size_t index;
};

// Called by indirect calls of game code: the native function at console
// address `vram` now. An address where nothing is registered ends the process.
extern "C" dideve_func_t* get_function(int32_t vram);

// A copy of ROM [rom, rom + size) to console address `ram` registers every
// section lying wholly inside it at the place where its code landed.
void load_overlays(uint32_t rom, int32_t ram, uint32_t size);
// Sections wholly inside [ram, ram + size) are forgotten; a section the range
// covers only in part ends the process.
void unload_overlays(int32_t ram, uint32_t size);

// Manual patch symbols live in the 0x8F000000 segment.
bool is_manual_patch_symbol(uint32_t vram);

namespace dideve::overlays {

struct overlay_section_table_data_t {
    SectionTableEntry* code_sections;
    size_t num_code_sections;
    size_t total_num_sections;
};

struct overlays_by_index_t {
    int* table;
    size_t len;
};

struct ManualPatchSymbol {
    uint32_t ram_addr;
    dideve_func_t* func;
};

struct BasePatchedFunction {
    size_t patch_section;
    size_t function_index;
};

using dideve_ext_func_t = void(uint8_t* rdram, dideve_context* ctx, size_t mod_index);

void register_overlays(const overlay_section_table_data_t& sections, const overlays_by_index_t& overlays);
// Run at every game start: rebuilds the lookup from the section tables.
void init_overlays();

// What get_function would call at console address `vram` now, or null where
// nothing is registered: for checks that must not end the process.
dideve_func_t* find_function(int32_t vram);

bool get_func_entry_by_section_index_function_offset(size_t section, uint32_t offset, FuncEntry& entry);
dideve_func_t* get_func_by_section_index_function_offset(size_t section, uint32_t offset);
dideve_func_t* get_func_by_section_rom_function_vram(uint32_t section_rom, uint32_t vram);
uint32_t get_section_ram_addr(size_t section);
std::span<const RelocEntry> get_section_relocs(size_t section);
const std::unordered_map<uint32_t, size_t>& get_vrom_to_section_map();
// The current console address of every game section, by section index;
// mod code reads it each time it runs. Valid from the game's start on.
const int32_t* get_section_addresses();
void add_loaded_function(int32_t vram, dideve_func_t* func);

void register_base_export(const std::string& name, dideve_func_t* func);
void register_ext_base_export(const std::string& name, dideve_ext_func_t* func);
dideve_func_t* get_base_export(const std::string& name);
dideve_ext_func_t* get_ext_base_export(const std::string& name);
// This program's game code declares no events of its own for mods: no name
// has an index, and there are none.
ptrdiff_t get_base_event_index(const std::string& name);
size_t num_base_events();

// The game code carries no patch sections of its own: the patch readers see
// none, and the patch bytes are empty.
// Copies the patch bytes to console address `vram`, byte by byte.
void read_patch_data(uint8_t* rdram, int32_t vram);
std::span<const char> get_patch_binary();
const std::unordered_map<uint32_t, size_t>& get_patch_vrom_to_section_map();
uint32_t get_patch_section_ram_addr(size_t section);
uint32_t get_patch_section_rom_addr(size_t section);
const FuncEntry* get_patch_function_entry(size_t section, size_t function_index);
bool get_patch_func_entry_by_section_index_function_offset(size_t section, uint32_t offset, FuncEntry& entry);
std::span<const RelocEntry> get_patch_section_relocs(size_t section);
std::unordered_map<dideve_func_t*, BasePatchedFunction> get_base_patched_funcs();

void register_manual_patch_symbols(const ManualPatchSymbol* symbols);

} // namespace dideve::overlays
