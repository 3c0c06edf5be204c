// Game functions are native code compiled ahead of time, with no calls to
// mod hooks in them. A hooked game function that no mod replaces is rebuilt
// at load time from its MIPS code, with its hook slots, and its compiled
// code is redirected to the rebuilt one; hooks of game functions that the
// runtime's own patches replace rebuild the patch functions instead. Each
// side is rebuilt in one translation.
#include "mods/hook_regeneration.hpp"

#include <dideve/mods/function_patching.hpp>

#include <algorithm>
#include <cstring>
#include <tuple>

namespace dideve::mods {

namespace {

constexpr uint16_t section_event = 0xFFFC;

ModLoadErrorDetails regeneration_error(CodeModLoadError error, const HookDefinition& definition) {
    return {"", ModLoadError::CodeLoadFailed,
            error_to_string(error) + ":" + game_function_location(definition.section_rom, definition.function_vram)};
}

ModLoadErrorDetails internal_error() {
    return {"", ModLoadError::CodeLoadFailed, error_to_string(CodeModLoadError::InternalError)};
}

// The runtime's sections of one side.
struct SectionSource {
    uint32_t (*ram_addr)(std::size_t section);
    std::span<const RelocEntry> (*relocs)(std::size_t section);
    bool (*function_entry)(std::size_t section, uint32_t offset, FuncEntry& entry);
};

SectionSource section_source(RegenerationSide side) {
    if (side == RegenerationSide::Game) {
        return {overlays::get_section_ram_addr, overlays::get_section_relocs,
                overlays::get_func_entry_by_section_index_function_offset};
    }
    return {overlays::get_patch_section_ram_addr, overlays::get_patch_section_relocs,
            overlays::get_patch_func_entry_by_section_index_function_offset};
}

} // namespace

std::vector<ModLoadErrorDetails> build_regen_list(RegenerationSide side, const std::vector<HookSlot>& sorted_hooks,
                                                  const SectionVromMap& section_vrom_map,
                                                  const BasePatchedFunctions& base_patched_funcs,
                                                  RegeneratedList& list) {
    const SectionSource source = section_source(side);
    bool in_section = false;
    std::size_t section_index = 0;
    std::span<const RelocEntry> section_relocs;
    std::size_t reloc_cursor = 0;
    bool in_function = false;
    uint32_t function_vram = 0;
    // The current function goes to the patch side, as this patch function.
    std::optional<overlays::BasePatchedFunction> patched;

    for (const auto& [definition, slot] : sorted_hooks) {
        if (!in_section || definition.section_rom != list.sections.back().rom_addr) {
            const auto found = section_vrom_map.find(definition.section_rom);
            if (found == section_vrom_map.end()) {
                return {regeneration_error(CodeModLoadError::HookedFunctionMissing, definition)};
            }
            section_index = found->second;
            section_relocs = source.relocs(section_index);
            reloc_cursor = 0;
            list.sections.push_back({definition.section_rom, source.ram_addr(section_index),
                                     static_cast<uint16_t>(section_index), list.functions.size(), list.relocs.size(),
                                     !section_relocs.empty()});
            in_section = true;
            in_function = false;
        }
        const RegeneratedSection& section = list.sections.back();
        const uint32_t offset = definition.function_vram - section.ram_addr;
        if (!in_function || definition.function_vram != function_vram) {
            FuncEntry entry{};
            if (!source.function_entry(section_index, offset, entry)) {
                return {regeneration_error(CodeModLoadError::HookedFunctionMissing, definition)};
            }
            if (entry.rom_size == 0) {
                return {regeneration_error(CodeModLoadError::FunctionNotHookable, definition)};
            }
            patched.reset();
            if (side == RegenerationSide::Game) {
                if (const auto found = base_patched_funcs.find(entry.func); found != base_patched_funcs.end()) {
                    patched = found->second;
                }
            }
            if (!patched) {
                list.functions.push_back({offset, entry.rom_size});
                list.base_functions.push_back(entry.func);
            }
            while (reloc_cursor < section_relocs.size() && section_relocs[reloc_cursor].offset < offset) {
                reloc_cursor++;
            }
            for (;
                 reloc_cursor < section_relocs.size() && section_relocs[reloc_cursor].offset < offset + entry.rom_size;
                 reloc_cursor++) {
                const RelocEntry& reloc = section_relocs[reloc_cursor];
                list.relocs.push_back({reloc.offset, reloc.target_section, reloc.target_section_offset, reloc.type});
            }
            in_function = true;
            function_vram = definition.function_vram;
        }
        if (patched) {
            list.patched_hooks.push_back({*patched, {definition, slot}});
        } else {
            auto& hooks = definition.at_return ? list.return_func_hooks : list.entry_func_hooks;
            hooks[list.functions.size() - 1] = slot;
        }
    }
    return {};
}

std::optional<D64Edorid::Context> context_from_regenerated_list(const RegeneratedList& list,
                                                                std::span<const uint8_t> image) {
    D64Edorid::Context context;
    context.rom.assign(image.begin(), image.end());
    for (std::size_t i = 0; i < list.sections.size(); i++) {
        const RegeneratedSection& entry = list.sections[i];
        const bool last = i + 1 == list.sections.size();
        const std::size_t functions_end = last ? list.functions.size() : list.sections[i + 1].first_function;
        const std::size_t relocs_end = last ? list.relocs.size() : list.sections[i + 1].first_reloc;

        D64Edorid::Section& section = context.sections.emplace_back();
        section.rom_addr = entry.rom_addr;
        section.ram_addr = entry.ram_addr;
        section.name = "patch_section_" + std::to_string(i);
        section.relocatable = entry.relocatable;
        std::vector<std::size_t>& section_functions = context.section_functions.emplace_back();
        for (std::size_t k = entry.first_function; k < functions_end; k++) {
            const RegeneratedFunction& rebuilt = list.functions[k];
            D64Edorid::Function& function = context.functions.emplace_back();
            function.vram = entry.ram_addr + rebuilt.section_offset;
            function.rom = entry.rom_addr + rebuilt.section_offset;
            if (uint64_t{function.rom} + rebuilt.size > image.size()) {
                return std::nullopt;
            }
            function.words.resize(rebuilt.size / 4);
            std::memcpy(function.words.data(), image.data() + function.rom, function.words.size() * 4);
            function.name = "patch_function_" + std::to_string(k);
            function.section_index = static_cast<uint16_t>(i);
            section_functions.push_back(k);
            context.functions_by_vram[function.vram].push_back(k);
        }
        for (std::size_t r = entry.first_reloc; r < relocs_end; r++) {
            const RegeneratedReloc& rebuilt = list.relocs[r];
            D64Edorid::Reloc& reloc = section.relocs.emplace_back();
            reloc.address = entry.ram_addr + rebuilt.section_offset;
            reloc.target_section_offset = rebuilt.target_section_offset;
            reloc.symbol_index = rebuilt.target_section == section_event ? rebuilt.target_section_offset : 0;
            reloc.target_section = static_cast<uint16_t>(rebuilt.target_section);
            reloc.type = static_cast<uint8_t>(rebuilt.type);
            reloc.reference_symbol = true;
        }
    }
    return context;
}

std::unique_ptr<ModCodeHandle> ModContext::apply_regenlist(const RegeneratedList& list,
                                                           std::span<const uint8_t> image) {
    std::optional<D64Edorid::Context> context = context_from_regenerated_list(list, image);
    if (!context) {
        return nullptr;
    }
    // Every direct call of rebuilt code goes through the runtime's lookup.
    context->treat_reference_sections_as_relocatable = true;
    context->lookup_all_calls = true;
    std::vector<std::size_t> section_indices;
    for (const RegeneratedSection& section : list.sections) {
        section_indices.push_back(section.section_index);
    }
    auto handle = std::make_unique<LiveDideveilerCodeHandle>(
        *context, runtime_code_inputs(0), std::unordered_map<std::size_t, std::size_t>(list.entry_func_hooks),
        std::unordered_map<std::size_t, std::size_t>(list.return_func_hooks), std::move(section_indices), true);
    std::string ignored;
    if (!handle->good() || handle->populate_reference_symbols(*context, ignored) != CodeModLoadError::Good ||
        !handle->make_executable()) {
        return nullptr;
    }
    const std::size_t first_redirected = regenerated_patches.size();
    for (std::size_t i = 0; i < list.base_functions.size(); i++) {
        void* code = reinterpret_cast<void*>(list.base_functions[i]);
        PatchData saved;
        std::memcpy(saved.original_code.data(), code, patched_code_size);
        if (!patch_func(code, handle->get_function_handle(i))) {
            // No function may be left jumping into code that is dropped.
            for (std::size_t k = regenerated_patches.size(); k-- > first_redirected;) {
                unpatch_func(reinterpret_cast<void*>(regenerated_patches[k].first), regenerated_patches[k].second);
            }
            regenerated_patches.resize(first_redirected);
            return nullptr;
        }
        regenerated_patches.emplace_back(list.base_functions[i], std::move(saved));
    }
    return handle;
}

std::vector<ModLoadErrorDetails> ModContext::regenerate_with_hooks(const std::vector<HookSlot>& sorted_hooks,
                                                                   const SectionVromMap& section_vrom_map,
                                                                   const BasePatchedFunctions& base_patched_funcs,
                                                                   std::span<const uint8_t> image) {
    RegeneratedList game_list;
    std::vector<ModLoadErrorDetails> errors =
        build_regen_list(RegenerationSide::Game, sorted_hooks, section_vrom_map, base_patched_funcs, game_list);
    if (!errors.empty()) {
        return errors;
    }
    if (!game_list.functions.empty()) {
        regenerated_code = apply_regenlist(game_list, image);
        if (regenerated_code == nullptr) {
            return {internal_error()};
        }
    }
    if (game_list.patched_hooks.empty()) {
        return {};
    }

    std::vector<HookSlot> patch_hooks;
    for (const auto& [function, hook] : game_list.patched_hooks) {
        const FuncEntry* entry = overlays::get_patch_function_entry(function.patch_section, function.function_index);
        patch_hooks.push_back(
            {{overlays::get_patch_section_rom_addr(function.patch_section),
              overlays::get_patch_section_ram_addr(function.patch_section) + entry->offset, hook.first.at_return},
             hook.second});
    }
    std::sort(patch_hooks.begin(), patch_hooks.end(), [](const HookSlot& a, const HookSlot& b) {
        return std::tie(a.first.section_rom, a.first.function_vram) <
               std::tie(b.first.section_rom, b.first.function_vram);
    });
    RegeneratedList patch_list;
    const SectionVromMap patch_sections = overlays::get_patch_vrom_to_section_map();
    errors = build_regen_list(RegenerationSide::Patch, patch_hooks, patch_sections, {}, patch_list);
    if (!errors.empty()) {
        return errors;
    }
    const std::span<const char> patch_binary = overlays::get_patch_binary();
    regenerated_patch_code = apply_regenlist(
        patch_list, std::span(reinterpret_cast<const uint8_t*>(patch_binary.data()), patch_binary.size()));
    if (regenerated_patch_code == nullptr) {
        return {internal_error()};
    }
    return {};
}

} // namespace dideve::mods
