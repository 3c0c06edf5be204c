// The manifest every mod carries as "mod.json": who the mod is, which game
// it is for, its version and the runtime version it needs, its authors, the
// mods it depends on, the native libraries it brings and the options it
// wants the user to set.
#pragma once

#include <dideve/config/config.hpp>
#include <dideve/mods/mod_file_handle.hpp>
#include <dideve/mods/mod_types.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dideve::mods {

struct NativeLibraryManifest {
    // A file name without its extension, beside the mod in the mods folder.
    std::string name;
    std::vector<std::string> exports;
};

struct ModManifest {
    // Empty for a mod opened from memory.
    std::filesystem::path mod_root_path;
    std::vector<std::string> mod_game_ids;
    std::string mod_id;
    std::string display_name;
    std::string description;
    std::string short_description;
    std::vector<std::string> authors;
    // The required ones in file order, then the optional ones.
    std::vector<Dependency> dependencies;
    // The first entry of each id.
    std::unordered_map<std::string, std::size_t> dependencies_by_id;
    Version minimum_dideve_version;
    Version version;
    bool enabled_by_default = true;
    bool custom_gamemode = false;
    std::vector<NativeLibraryManifest> native_libraries;
    std::unique_ptr<ModFileHandle> file_handle;
};

// A manifest with its option schema holds a few KiB: a larger one is not
// read at all (the mod has no readable manifest), and one nested deeper than
// the settings files may be (which its options become) is unparsable as
// soon as the parse reaches that depth.
inline constexpr std::size_t max_manifest_size = 1024 * 1024;

// Fills the manifest from the bytes of "mod.json"; with a Config, declares
// the schema's options and rules in it (without one, the schema is only
// checked). On failure `error_param` names the offending key or holds the
// offending value, and the manifest and Config are to be dropped.
ModOpenError parse_manifest(ModManifest& manifest, std::span<const uint8_t> bytes, std::string& error_param,
                            config::Config* config);

// "id" or "id:version"; `dependency` changes only when the text is valid.
bool parse_dependency(const std::string& text, Dependency& dependency);

// The ids a dependency may name: "*" (the game and runtime), "." (the mod
// itself), or a letter or underscore followed by letters, digits and
// underscores.
bool is_valid_dependency_id(std::string_view id);

// A mod's own id is of the last form; it also names the mod's files (its
// configuration, its saves), so it can never hold a path.
bool is_valid_mod_id(std::string_view id);

} // namespace dideve::mods
