// What hook regeneration rebuilds: the hooked game functions (or, for game
// functions the runtime's own patches replace, the patch functions), grouped
// by section, with their relocations and the hook slots to call.
#pragma once

#include <dideve/mods/mod_context.hpp>

#include <D64Edorid/context.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dideve::mods {

struct RegeneratedSection {
    uint32_t rom_addr = 0;
    uint32_t ram_addr = 0;
    uint16_t section_index = 0; // in the runtime's game or patch section table
    std::size_t first_function = 0;
    std::size_t first_reloc = 0;
    bool relocatable = false; // the runtime may load the section elsewhere
};

struct RegeneratedFunction {
    uint32_t section_offset = 0;
    uint32_t size = 0;
};

struct RegeneratedReloc {
    uint32_t section_offset = 0;
    uint32_t target_section = 0;
    uint32_t target_section_offset = 0;
    uint32_t type = 0;
};

struct RegeneratedList {
    std::vector<RegeneratedSection> sections;
    std::vector<RegeneratedFunction> functions;
    std::vector<RegeneratedReloc> relocs;
    std::vector<dideve_func_t*> base_functions; // what entry i of `functions` rebuilds
    std::unordered_map<std::size_t, std::size_t> entry_func_hooks;
    std::unordered_map<std::size_t, std::size_t> return_func_hooks;
    // Hooks of game functions that the runtime's patches replace.
    std::vector<std::pair<overlays::BasePatchedFunction, HookSlot>> patched_hooks;
};

enum class RegenerationSide { Game, Patch };

// At most one error, for a hook whose function the runtime does not know or
// cannot rebuild.
std::vector<ModLoadErrorDetails> build_regen_list(RegenerationSide side, const std::vector<HookSlot>& sorted_hooks,
                                                  const SectionVromMap& section_vrom_map,
                                                  const BasePatchedFunctions& base_patched_funcs,
                                                  RegeneratedList& list);

// None when a function's code lies outside the image.
std::optional<D64Edorid::Context> context_from_regenerated_list(const RegeneratedList& list,
                                                                std::span<const uint8_t> image);

} // namespace dideve::mods
