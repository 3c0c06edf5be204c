// One opened mod: its exports and events by name, and the native libraries
// it brings.
#include <dideve/mods/mod_context.hpp>

#include <algorithm>

namespace dideve::mods {

ModHandle::ModHandle(const ModContext& context, ModManifest&& manifest, config::Config&& config,
                     std::vector<std::size_t>&& game_indices, std::vector<ModContentTypeId>&& content_types,
                     std::vector<char>&& thumbnail)
    : manifest(std::move(manifest)), config(std::move(config)), content_types(std::move(content_types)),
      thumbnail(std::move(thumbnail)), game_indices(std::move(game_indices)) {
    // `this->` matters here: the parameter of the same name has been moved from, and all_of over
    // an emptied vector would be true for every mod. A mod without any content types does count as
    // toggleable.
    runtime_toggleable = std::all_of(this->content_types.begin(), this->content_types.end(),
                                     [&](ModContentTypeId id) { return context.is_content_runtime_toggleable(id); });
    carries_code = has_content(context.code_content_type());
}

// Being noexcept lets a std::vector of handles move them when it grows.
ModHandle::ModHandle(ModHandle&&) noexcept = default;
ModHandle& ModHandle::operator=(ModHandle&&) noexcept = default;
ModHandle::~ModHandle() = default;

// Maps each exported name to its index in the recompiler context's functions, not to code. When a
// name occurs twice, try_emplace keeps the first.
void ModHandle::populate_exports() {
    for (const std::size_t index : recompiler_context.exported_funcs) {
        exports_by_name.try_emplace(recompiler_context.functions[index].name, index);
    }
}

// The stored index is local to this mod; get_global_event_index turns it into one valid across all
// mods.
void ModHandle::populate_events() {
    for (std::size_t i = 0; i < recompiler_context.event_symbols.size(); i++) {
        events_by_name.try_emplace(recompiler_context.event_symbols[i].name, i);
    }
}

// Exports of the mod's own code are tried before those of its native libraries, so a code export
// hides a native one of the same name. The first case needs code_handle to be set; on false,
// `function` is left as it was.
bool ModHandle::get_export_function(const std::string& name, FunctionHandle& function) const {
    if (const auto exported = exports_by_name.find(name); exported != exports_by_name.end()) {
        function = code_handle->get_function_handle(exported->second);
        return true;
    }
    if (const auto native = native_exports.find(name); native != native_exports.end()) {
        function = native->second;
        return true;
    }
    return false;
}

bool ModHandle::get_global_event_index(const std::string& name, uint32_t& event_index) const {
    const auto found = events_by_name.find(name);
    if (found == events_by_name.end()) {
        return false;
    }
    // Each code mod's events occupy a range that starts at its base index: local event 2 with a
    // base of 40 is global event 42. code_handle is dereferenced unchecked, so callers must know
    // that it exists.
    event_index = static_cast<uint32_t>(found->second) + code_handle->get_base_event_index();
    return true;
}

CodeModLoadError ModHandle::load_native_library(const NativeLibraryManifest& library, std::string& error_param) {
    const std::string file_name = library.name + DynamicLibrary::platform_extension;
    // The name is a plain file name (the manifest allows no other): the
    // library lies beside the mod in the mods folder, and a mod held in
    // memory has no folder.
    if (manifest.mod_root_path.empty()) {
        error_param = file_name;
        return CodeModLoadError::LibraryLoadFailed;
    }
    // The library goes into the handle before it is tested, and it has to stay there because
    // native_exports holds addresses inside it. The reference survives growth of the list, as the
    // library itself lives on the heap.
    const DynamicLibrary& opened = *native_libraries.emplace_back(
        std::make_unique<DynamicLibrary>(manifest.mod_root_path.parent_path() / file_name));
    if (!opened.good()) {
        error_param = file_name;
        return CodeModLoadError::LibraryLoadFailed;
    }
    std::string version_text;
    if (const CodeModLoadError error = validate_api_version(opened.get_api_version(), version_text);
        error != CodeModLoadError::Good) {
        // Without a version text only the file name is reported; otherwise the two are joined by a
        // colon.
        error_param = version_text.empty() ? file_name : file_name + ":" + version_text;
        return error;
    }
    for (const std::string& export_name : library.exports) {
        // native_exports is shared by all libraries of the mod, so this catches a name repeated
        // across two libraries as well as within one.
        if (native_exports.contains(export_name)) {
            error_param = export_name;
            return CodeModLoadError::DuplicateExports;
        }
        void* symbol = opened.get_symbol(export_name.c_str());
        if (symbol == nullptr) {
            error_param = library.name + ":" + export_name;
            return CodeModLoadError::NativeExportNotFound;
        }
        native_exports.emplace(export_name, reinterpret_cast<dideve_func_t*>(symbol));
    }
    return CodeModLoadError::Good;
}

bool ModHandle::targets_game(std::size_t game_index) const {
    return std::find(game_indices.begin(), game_indices.end(), game_index) != game_indices.end();
}

bool ModHandle::has_content(ModContentTypeId content_type) const {
    return std::find(content_types.begin(), content_types.end(), content_type) != content_types.end();
}

// The thumbnail isn't part of the summary; it is fetched separately through get_mod_thumbnail.
ModDetails ModHandle::get_details() const {
    ModDetails details;
    details.mod_id = manifest.mod_id;
    details.display_name = manifest.display_name;
    details.description = manifest.description;
    details.short_description = manifest.short_description;
    details.version = manifest.version;
    details.authors = manifest.authors;
    details.dependencies = manifest.dependencies;
    details.runtime_toggleable = runtime_toggleable;
    details.enabled_by_default = is_enabled_by_default();
    details.custom_gamemode = manifest.custom_gamemode;
    details.carries_native_code = carries_native_code();
    return details;
}

} // namespace dideve::mods
