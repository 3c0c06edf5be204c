// Linking one placed code mod to everything outside it: the game functions
// its code calls, its imports from the runtime, from itself and from other
// mods, the events it listens to, its hook points, its section addresses,
// and the game functions it replaces.
#include <dideve/mods/function_patching.hpp>
#include <dideve/mods/mod_context.hpp>
#include <dideve/mods/mod_events.hpp>
#include <dideve/mods/mod_hooks.hpp>
#include <dideve/mods/mod_runtime.hpp>

#include <divederirid/error_handling.hpp>

#include <cstdio>
#include <cstring>

namespace dideve::mods {

namespace {

// Stores the detail and hands back the error, so that a failing step can report both in a single
// return statement.
CodeModLoadError fail(std::string& error_param, std::string text, CodeModLoadError error) {
    error_param = std::move(text);
    return error;
}

} // namespace

std::string game_function_location(uint32_t section_rom, uint32_t function_vram) {
    // The longest result is 36 characters and the terminator, with eight hex digits for each
    // number, so it fits. Section 0x1000 and function 0x80001234 give "section: 0x1000 func:
    // 0x80001234".
    char text[48];
    std::snprintf(text, sizeof(text), "section: 0x%x func: 0x%08x", section_rom, function_vram);
    return text;
}

void unmet_dependency_handler(uint8_t*, dideve_context*, std::size_t value) {
    // One value carries both indices, packed by resolve_imports: the mod in the low 32 bits and
    // the import in the high 32. Import 3 of mod 5 arrives as 0x300000005. This relies on a 64-bit
    // size_t.
    const std::size_t mod_index = value & 0xFFFFFFFF;
    const std::size_t import_index = value >> 32;
    const std::string display_name = get_mod_display_name(mod_index);
    const ModImportInfo import = get_mod_import_info(mod_index, import_index);
    const std::string message = "Fatal error in mod \"" + display_name + "\": Called function \"" + import.name +
                                "\" in unmet optional dependency \"" + import.dependency_id + "\".\n";
    divederirid::error_handling::message_box(message.c_str());
    divederirid::error_handling::quick_exit("libdideve/src/mods", __LINE__, "unmet_dependency_handler", 1);
}

// A native function of the translated form that hands `value` to `target`;
// null when no code could be made for it.
dideve_func_t* ModContext::make_shim(D64Edorid::ShimFunction::Target* target, std::size_t value) {
    auto shim = std::make_unique<D64Edorid::ShimFunction>(target, value);
    // The entry is read before the shim is moved away. loaded_shims keeps the shim alive for as
    // long as code may call the entry; one without an entry is destroyed on return.
    dideve_func_t* entry = shim->entry;
    if (entry != nullptr) {
        loaded_shims.push_back(std::move(shim));
    }
    return entry;
}

// Binds every import to a function, choosing the source by the dependency's name: "*" is the
// runtime, "." the mod itself, and anything else another mod's id. The first failure ends the
// linking.
CodeModLoadError ModContext::resolve_imports(ModHandle& mod, std::size_t mod_index, std::string& error_param) {
    const D64Edorid::Context& context = mod.recompiler_context;
    for (std::size_t i = 0; i < context.import_symbols.size(); i++) {
        const std::string& dependency = context.dependencies[context.import_symbols[i].dependency_index];
        const std::string& name = context.import_symbols[i].name;
        FunctionHandle function;
        bool found = true;
        if (dependency == "*") {
            // A plain base export wins over an extended one of the same name. An extended export
            // also needs to know which mod is calling, so it is reached through a shim that
            // supplies the mod index.
            if (dideve_func_t* base = overlays::get_base_export(name)) {
                function = base;
            } else if (overlays::dideve_ext_func_t* extended = overlays::get_ext_base_export(name)) {
                dideve_func_t* shim = make_shim(extended, mod_index);
                if (shim == nullptr) {
                    return fail(error_param, "Failed to make a shim for import: " + dependency + ":" + name,
                                CodeModLoadError::InternalError);
                }
                function = shim;
            } else {
                found = false;
            }
        } else if (dependency == ".") {
            found = mod.get_export_function(name, function);
        } else if (const auto loaded = loaded_mods_by_id.find(dependency); loaded != loaded_mods_by_id.end()) {
            found = opened_mods[loaded->second].get_export_function(name, function);
        } else if (!mod.manifest.dependencies_by_id.contains(dependency)) {
            return fail(error_param, "Failed to find import dependency while loading code: " + dependency,
                        CodeModLoadError::InternalError);
        } else {
            // An optional dependency that is absent: the program ends with a
            // message if the mod ever calls the function.
            dideve_func_t* shim = make_shim(unmet_dependency_handler, (uint64_t{i} << 32) | mod_index);
            if (shim == nullptr) {
                return fail(error_param, "Failed to make a shim for import: " + dependency + ":" + name,
                            CodeModLoadError::InternalError);
            }
            function = shim;
        }
        // One test serves the runtime, the mod itself and loaded mods: the source exists but has
        // no export of that name. The text reads dependency, colon, name.
        if (!found) {
            return fail(error_param, dependency + ":" + name, CodeModLoadError::ImportNotFound);
        }
        if (!mod.code_handle->set_imported_function(i, function)) {
            return fail(error_param, "Failed to bind import: " + dependency + ":" + name,
                        CodeModLoadError::InternalError);
        }
    }
    return CodeModLoadError::Good;
}

// Resolves each callback's event to its global index and registers the mod's function for it. Base
// indices of loaded mods must be settled by then, since the index is fixed here.
CodeModLoadError ModContext::resolve_callbacks(ModHandle& mod, std::size_t mod_index, std::string& error_param) {
    const D64Edorid::Context& context = mod.recompiler_context;
    for (const D64Edorid::Callback& callback : context.callbacks) {
        const D64Edorid::DependencyEvent& event = context.dependency_events[callback.dependency_event_index];
        const std::string& dependency = context.dependencies[event.dependency_index];
        uint32_t event_index = 0;
        bool found = true;
        if (dependency == "*") {
            // A negative index means the runtime has no such event. The cast below would then give
            // a huge number, but `found` is false and the function returns before using it.
            const ptrdiff_t base_index = overlays::get_base_event_index(event.event_name);
            found = base_index >= 0;
            event_index = static_cast<uint32_t>(base_index);
        } else if (dependency == ".") {
            found = mod.get_global_event_index(event.event_name, event_index);
        } else if (const auto loaded = loaded_mods_by_id.find(dependency); loaded != loaded_mods_by_id.end()) {
            const ModHandle& other = opened_mods[loaded->second];
            // A loaded mod may carry no code and so have no code handle. The null test has to come
            // first, because get_global_event_index dereferences it.
            found = other.code_handle != nullptr && other.get_global_event_index(event.event_name, event_index);
        } else {
            const auto declared = mod.manifest.dependencies_by_id.find(dependency);
            if (declared != mod.manifest.dependencies_by_id.end() &&
                mod.manifest.dependencies[declared->second].optional) {
                continue;
            }
            return fail(error_param, "Failed to find callback dependency while loading code: " + dependency,
                        CodeModLoadError::InternalError);
        }
        if (!found) {
            return fail(error_param, dependency + ":" + event.event_name, CodeModLoadError::CallbackEventNotFound);
        }
        // The event table must already have been sized by setup_events, because registration
        // subscripts it unchecked. The order of registration isn't final: finish_event_setup sorts
        // by mod order.
        register_event_callback(event_index, mod_index, mod.code_handle->get_function_handle(callback.function_index));
    }
    return CodeModLoadError::Good;
}

CodeModLoadError ModContext::resolve_replacements(ModHandle& mod, const BasePatchedFunctions& base_patched_funcs,
                                                  std::string& error_param) {
    for (const D64Edorid::FunctionReplacement& replacement : mod.recompiler_context.replacements) {
        dideve_func_t* game_function =
            overlays::get_func_by_section_rom_function_vram(replacement.section_vrom, replacement.vram);
        const std::string location = game_function_location(replacement.section_vrom, replacement.vram);
        if (game_function == nullptr) {
            return fail(error_param, location, CodeModLoadError::ReplacedFunctionMissing);
        }
        // A function the base program has patched may be replaced only when the lowest flag bit is
        // set.
        if ((replacement.flags & 1) == 0 && base_patched_funcs.contains(game_function)) {
            return fail(error_param, location, CodeModLoadError::BasePatchConflict);
        }
        // A game function can have one replacement at a time. The mod linked first keeps it, and
        // the error names that mod rather than the one being linked.
        if (const auto patched = patched_funcs.find(game_function); patched != patched_funcs.end()) {
            return fail(error_param, patched->second.mod_id, CodeModLoadError::ModConflict);
        }
        void* code = reinterpret_cast<void*>(game_function);
        PatchData saved;
        // The original bytes have to be copied before patch_func overwrites them; afterwards they
        // could not be recovered from the function.
        std::memcpy(saved.original_code.data(), code, patched_code_size);
        saved.mod_id = mod.manifest.mod_id;
        if (!patch_func(code, mod.code_handle->get_function_handle(replacement.func_index))) {
            return fail(error_param, "Failed to redirect the function at " + location, CodeModLoadError::InternalError);
        }
        // Recorded only after the redirection succeeded, so the map lists no function that still
        // has its own code.
        patched_funcs.emplace(game_function, std::move(saved));
    }
    return CodeModLoadError::Good;
}

// The order of steps matters: references and imports are bound while the code can still be
// written, then it becomes executable, then events and hooks are registered. Replacements come
// last, since from then on game code can enter the mod. An error returns at once and undoes none
// of the earlier steps.
CodeModLoadError ModContext::resolve_code_dependencies(ModHandle& mod, std::size_t mod_index,
                                                       const BasePatchedFunctions& base_patched_funcs,
                                                       std::string& error_param) {
    ModCodeHandle& code = *mod.code_handle;
    if (const CodeModLoadError error = code.populate_reference_symbols(mod.recompiler_context, error_param);
        error != CodeModLoadError::Good) {
        return error;
    }
    if (const CodeModLoadError error = resolve_imports(mod, mod_index, error_param); error != CodeModLoadError::Good) {
        return error;
    }
    // Every call site is bound: from here on the code may run.
    if (!code.make_executable()) {
        return fail(error_param, "Failed to make the mod's code executable", CodeModLoadError::InternalError);
    }
    if (const CodeModLoadError error = resolve_callbacks(mod, mod_index, error_param);
        error != CodeModLoadError::Good) {
        return error;
    }
    for (const D64Edorid::FunctionHook& hook : mod.recompiler_context.hooks) {
        // The key includes the lowest flag bit, so a hook at a function's entry and one at its
        // return use different slots. The slots have to be assigned before this runs; a missing
        // one is an internal error.
        const auto slot = hook_slots.find({hook.section_vrom, hook.vram, (hook.flags & 1) != 0});
        if (slot == hook_slots.end()) {
            return fail(error_param, "Failed to register hook", CodeModLoadError::InternalError);
        }
        register_hook(slot->second, mod_index, code.get_function_handle(hook.func_index));
    }
    // load_mod empties this list, so the addresses must be filled in between that call and this
    // one. The position in the list is the section's number within the mod.
    for (std::size_t i = 0; i < mod.section_load_addresses.size(); i++) {
        code.set_local_section_address(i, mod.section_load_addresses[i]);
    }
    return resolve_replacements(mod, base_patched_funcs, error_param);
}

} // namespace dideve::mods
