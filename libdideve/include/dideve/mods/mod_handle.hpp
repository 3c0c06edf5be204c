// One opened mod: its manifest and configuration, the content it carries,
// and, once the game starts, its translator context, placed sections, code
// and native libraries with what they export.
#pragma once

#include <dideve/config/config.hpp>
#include <dideve/mods/code_handles.hpp>
#include <dideve/mods/dynamic_library.hpp>
#include <dideve/mods/mod_manifest.hpp>
#include <dideve/mods/mod_types.hpp>

#include <D64Edorid/context.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace dideve::mods {

class ModHandle {
public:
    // Runtime toggleable when every detected content type allows it (also
    // when none was detected).
    ModHandle(const ModContext& context, ModManifest&& manifest, config::Config&& config,
              std::vector<std::size_t>&& game_indices, std::vector<ModContentTypeId>&& content_types,
              std::vector<char>&& thumbnail);
    ModHandle(ModHandle&&) noexcept;
    ModHandle& operator=(ModHandle&&) noexcept;
    ~ModHandle();

    std::size_t num_exports() const { return recompiler_context.exported_funcs.size(); }
    std::size_t num_events() const { return recompiler_context.event_symbols.size(); }
    void populate_exports();
    void populate_events();
    // An exported function of the mod's code first, then an export of its
    // native libraries; false, `function` untouched, for neither.
    bool get_export_function(const std::string& name, FunctionHandle& function) const;
    bool get_global_event_index(const std::string& name, uint32_t& event_index) const;
    // Opens a library the manifest lists, from beside the mod in the mods
    // folder, and binds its exports.
    CodeModLoadError load_native_library(const NativeLibraryManifest& library, std::string& error_param);

    bool targets_game(std::size_t game_index) const;
    bool has_content(ModContentTypeId content_type) const;
    // Translated MIPS code or native libraries.
    bool carries_native_code() const { return carries_code || !manifest.native_libraries.empty(); }
    // What the manifest asks for, except that a mod running code of its own
    // is never enabled without the user's choice.
    bool is_enabled_by_default() const { return manifest.enabled_by_default && !carries_native_code(); }
    ModDetails get_details() const;

    ModManifest manifest;
    config::Config config;
    std::unique_ptr<ModCodeHandle> code_handle;
    D64Edorid::Context recompiler_context;
    std::vector<int32_t> section_load_addresses;
    std::vector<ModContentTypeId> content_types;
    std::vector<char> thumbnail;
    std::unordered_map<std::string, std::size_t> exports_by_name;
    std::unordered_map<std::string, dideve_func_t*> native_exports;
    std::unordered_map<std::string, std::size_t> events_by_name;
    std::vector<std::unique_ptr<DynamicLibrary>> native_libraries;
    std::vector<std::size_t> game_indices;
    bool runtime_toggleable = true;

private:
    bool carries_code = false;
};

} // namespace dideve::mods
