// Turning the enabled mods into running code for one game, once per game
// start, in passes over all selected mods: selection, the one ROM patch,
// dependencies, placement of code, code, linking, then the rebuild of hooked
// game functions. A pass that ends with errors stops the load and undoes it.
#include <dideve/bps_patch.hpp>
#include <dideve/mods/function_patching.hpp>
#include <dideve/mods/mod_context.hpp>
#include <dideve/mods/mod_events.hpp>
#include <dideve/mods/mod_hooks.hpp>
#include <dideve/rom.hpp>

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace dideve::mods {

namespace {

// Only the three numbers are joined, with dots between them: major 1, minor 4, patch 0 reads
// 1.4.0.
std::string version_numbers(const Version& version) {
    return std::to_string(version.major) + "." + std::to_string(version.minor) + "." + std::to_string(version.patch);
}

// The detail follows the error text after a colon; with an empty detail the colon is left out too.
std::string code_error_text(CodeModLoadError error, const std::string& detail) {
    return detail.empty() ? error_to_string(error) : error_to_string(error) + ":" + detail;
}

} // namespace

// Dependencies are looked up among the mods selected for this start, so one that is opened but not
// selected counts as missing. This relies on loaded_mods_by_id being complete, which is why
// load_mods calls it after its selection pass. All problems of the mod are collected, and whatever
// the caller left in the list is dropped first.
void ModContext::check_dependencies(ModHandle& mod, std::vector<std::pair<ModLoadError, std::string>>& errors) {
    errors.clear();
    if (mod.manifest.dependencies.empty()) {
        return;
    }
    // This comes before the optional entries are skipped, so a mod with nothing but optional
    // dependencies loses runtime toggling as well.
    mod.runtime_toggleable = false;
    for (const Dependency& dependency : mod.manifest.dependencies) {
        if (dependency.optional) {
            continue;
        }
        const auto loaded = loaded_mods_by_id.find(dependency.mod_id);
        if (loaded == loaded_mods_by_id.end()) {
            errors.emplace_back(ModLoadError::MissingDependency, dependency.mod_id);
            continue;
        }
        ModHandle& required = opened_mods[loaded->second];
        // The mod that is depended on loses runtime toggling too, even if the version check below
        // then fails.
        required.runtime_toggleable = false;
        // The stated version is a minimum: asking for 1.2.0 accepts 1.3.0 and rejects 1.1.9.
        if (version_lower_than(required.manifest.version, dependency.version)) {
            errors.emplace_back(ModLoadError::WrongDependencyVersion,
                                "requires mod \"" + dependency.mod_id + "\" " + version_numbers(dependency.version) +
                                    ", got " + version_numbers(required.manifest.version));
        }
    }
}

// Writes the saved code back over each redirected function, the regenerated patches from last to
// first. Both containers end up empty, so a second call does nothing, and load_mods can take empty
// containers to mean that no function is redirected.
void ModContext::restore_redirected_functions() {
    for (const auto& [function, saved] : patched_funcs) {
        unpatch_func(reinterpret_cast<void*>(function), saved);
    }
    patched_funcs.clear();
    for (auto redirected = regenerated_patches.rbegin(); redirected != regenerated_patches.rend(); ++redirected) {
        unpatch_func(reinterpret_cast<void*>(redirected->first), redirected->second);
    }
    regenerated_patches.clear();
}

// Rebuilt game functions get their own code back before the rebuilt code
// is released, so that nothing can jump into freed code at a later start.
void ModContext::unload_mods() {
    restore_redirected_functions();
    regenerated_code.reset();
    regenerated_patch_code.reset();
    loaded_mods_by_id.clear();
    loaded_code_mods.clear();
    hook_slots.clear();
    processed_hook_slots.clear();
    // Popping from the back destroys the shims in a fixed order, last added first, which clearing
    // the container would not promise.
    while (!loaded_shims.empty()) {
        loaded_shims.pop_back();
    }
    reset_events();
    reset_hooks();
    // Event numbering starts again right after the base events, so indices given to mods at this
    // start are not carried into the next.
    num_events = overlays::num_base_events();
    active_game = no_game;
}

// An error list is gathered over a whole pass, so the user sees all failing mods of that pass at
// once, and a later pass can rely on the earlier ones having succeeded for each selected mod.
// ram_used grows by the size of each code mod placed.
std::vector<ModLoadErrorDetails> ModContext::load_mods(const GameEntry& game_entry, const std::string& game_mode_id,
                                                       uint8_t* rdram, int32_t load_address, uint32_t& ram_used) {
    ram_used = 0;
    num_events = overlays::num_base_events();
    loaded_code_mods.clear();
    // The code game functions are rebuilt from: the ROM as it is before any
    // patch (the runtime keeps a replaced image alive meanwhile).
    std::vector<uint8_t> decompressed;
    std::span<const uint8_t> image = get_rom();
    if (game_entry.code_is_compressed) {
        // Without a decompressor the image stays empty, and init_mod_code is told below that there
        // is none.
        if (game_entry.code_decompressor != nullptr) {
            decompressed = game_entry.code_decompressor(image);
        }
        // From here image is a view into decompressed, which therefore has to live until the
        // rebuild at the end.
        image = decompressed;
    }
    const BasePatchedFunctions base_patched_funcs = overlays::get_base_patched_funcs();
    const SectionVromMap section_vrom_map = overlays::get_vrom_to_section_map();

    const auto game = registered_games.find(game_entry.mod_game_id);
    // Returned directly and not through failed, since no mod has been selected yet.
    if (game == registered_games.end()) {
        return {{game_entry.mod_game_id, ModLoadError::InvalidGame, ""}};
    }
    const std::size_t game_index = game->second;
    if (!patched_funcs.empty() || !regenerated_patches.empty()) {
        std::printf("Mods already loaded!\n");
        return {};
    }

    std::vector<ModLoadErrorDetails> errors;
    // The failing passes below leave through here, so the half-built state is gone before the
    // caller sees the errors. The list itself is local and survives unload_mods.
    const auto failed = [&] {
        unload_mods();
        return errors;
    };
    std::vector<std::size_t> selected;
    for (std::size_t i = 0; i < opened_mods.size(); i++) {
        ModHandle& mod = opened_mods[i];
        const std::string& id = mod.manifest.mod_id;
        // A mod in either enabled set is taken if it targets this game. A game mode must also be
        // the chosen one: with game_mode_id "arena", an enabled game mode "race" is skipped while
        // ordinary mods still load.
        if (!mod.targets_game(game_index) || !(enabled_mods.contains(id) || auto_enabled_mods.contains(id)) ||
            (mod.manifest.custom_gamemode && id != game_mode_id)) {
            continue;
        }
        selected.push_back(i);
        loaded_mods_by_id.emplace(id, i);
        std::printf("Loading mod %s\n", id.c_str());
        std::string error_param;
        if (const ModLoadError error = load_mod(mod, error_param); error != ModLoadError::Good) {
            errors.push_back({id, error, error_param});
        }
    }
    if (!errors.empty()) {
        return failed();
    }

    // One mod may patch the ROM: the first in load order.
    const ModHandle* rom_patch_mod = nullptr;
    for (const std::size_t i : selected) {
        const ModHandle& mod = opened_mods[i];
        if (!mod.has_content(rom_patch_content_type_id)) {
            continue;
        }
        if (rom_patch_mod == nullptr) {
            rom_patch_mod = &mod;
        } else {
            // With three patching mods, the second and the third each get an error that names the
            // first.
            errors.push_back({mod.manifest.mod_id, ModLoadError::RomPatchConflict,
                              "conflicts with " + rom_patch_mod->manifest.display_name});
        }
    }
    if (!errors.empty()) {
        return failed();
    }
    if (rom_patch_mod != nullptr) {
        bool found = false;
        const std::vector<uint8_t> patch =
            rom_patch_mod->manifest.file_handle->read_file("patch.bps", found, max_zip_entry_size);
        // The mod was picked because it has this content, so a patch that cannot be read is
        // reported apart from one that does not apply.
        if (!found) {
            errors.push_back({rom_patch_mod->manifest.mod_id, ModLoadError::InvalidRomPatch, "Internal error"});
            return failed();
        }
        std::vector<uint8_t> patched;
        // The patch applies to the stored ROM, not to the decompressed image. The result goes into
        // its own buffer, so the ROM in use is replaced only after patching has succeeded.
        if (patcher::patch_rom(get_rom(), patch, patched) != patcher::PatcherResult::Success) {
            errors.push_back({rom_patch_mod->manifest.mod_id, ModLoadError::InvalidRomPatch, ""});
            return failed();
        }
        set_rom_contents(std::move(patched));
    }

    // This needs its own pass because a mod may depend on one that comes later in opened_mods.
    for (const std::size_t i : selected) {
        std::vector<std::pair<ModLoadError, std::string>> dependency_errors;
        check_dependencies(opened_mods[i], dependency_errors);
        for (auto& [error, text] : dependency_errors) {
            errors.push_back({opened_mods[i].manifest.mod_id, error, std::move(text)});
        }
    }
    if (!errors.empty()) {
        return failed();
    }

    // Indexed by position in opened_mods, not by place in loaded_code_mods, hence the size.
    std::vector<uint32_t> base_event_indices(opened_mods.size(), 0);
    // Mods are placed back to back. A load address of 0x80800000 is negative as int32_t, so the
    // sum is kept unsigned; a first mod of size 0x2000 puts the second at 0x80802000.
    uint32_t address = static_cast<uint32_t>(load_address);
    for (const std::size_t i : loaded_code_mods) {
        // The count before a mod is initialised is the index of its first event: with 10 base
        // events and a first mod that brings 3, the two mods start at 10 and 13.
        const std::size_t events_before = num_events;
        uint32_t mod_size = 0;
        const CodeModLoadError error = init_mod_code(rdram, section_vrom_map, opened_mods[i],
                                                     static_cast<int32_t>(address), !image.empty(), mod_size);
        if (error != CodeModLoadError::Good) {
            errors.push_back({opened_mods[i].manifest.mod_id, ModLoadError::CodeLoadFailed, error_to_string(error)});
            continue;
        }
        address += mod_size;
        ram_used += mod_size;
        base_event_indices[i] = static_cast<uint32_t>(events_before);
    }
    if (!errors.empty()) {
        return failed();
    }

    // The totals are known only once each code mod has been initialised, and both tables must have
    // their full size before code is loaded against them.
    setup_events(num_events);
    setup_hooks(hook_slots.size());
    processed_hook_slots.assign(hook_slots.size(), false);

    for (const std::size_t i : loaded_code_mods) {
        std::string detail;
        if (const CodeModLoadError error = load_mod_code(rdram, opened_mods[i], base_event_indices[i], detail);
            error != CodeModLoadError::Good) {
            errors.push_back(
                {opened_mods[i].manifest.mod_id, ModLoadError::CodeLoadFailed, code_error_text(error, detail)});
        }
    }
    if (!errors.empty()) {
        return failed();
    }
    // Linking waits until all code is loaded, so that a mod can be linked against one that comes
    // after it.
    for (const std::size_t i : loaded_code_mods) {
        std::string detail;
        if (const CodeModLoadError error = resolve_code_dependencies(opened_mods[i], i, base_patched_funcs, detail);
            error != CodeModLoadError::Good) {
            errors.push_back(
                {opened_mods[i].manifest.mod_id, ModLoadError::CodeLoadFailed, code_error_text(error, detail)});
        }
    }
    if (!errors.empty()) {
        return failed();
    }

    std::vector<HookSlot> unserved_hooks;
    for (const auto& [definition, slot] : hook_slots) {
        // The type is set for all slots, but only those still unprocessed after linking go into
        // the rebuild.
        set_hook_type(slot, definition.at_return);
        if (!processed_hook_slots[slot]) {
            unserved_hooks.emplace_back(definition, slot);
        }
    }
    if (!unserved_hooks.empty()) {
        // Sorting puts the hooks of one function side by side. The key leaves out at_return, so an
        // entry hook and a return hook of the same function compare equal.
        std::sort(unserved_hooks.begin(), unserved_hooks.end(), [](const HookSlot& a, const HookSlot& b) {
            return std::tie(a.first.section_rom, a.first.function_vram) <
                   std::tie(b.first.section_rom, b.first.function_vram);
        });
        errors = regenerate_with_hooks(unserved_hooks, section_vrom_map, base_patched_funcs, image);
        if (!errors.empty()) {
            return failed();
        }
    }
    finish_event_setup(*this);
    finish_hook_setup(*this);
    active_game = game_index;
    return {};
}

} // namespace dideve::mods
