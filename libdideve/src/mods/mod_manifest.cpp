// Reading "mod.json": the top-level keys in a fixed order, each failure
// reported with the key (or, for a bad version or dependency string, the
// text) that caused it. The schema of the mod's options is read by
// mod_config_schema.cpp.
#include <dideve/mods/mod_manifest.hpp>

#include "mods/manifest_fields.hpp"

#include <dideve/json_file.hpp>
#include <dideve/json_read.hpp>
#include <dideve/mods/runtime_exports.hpp>

#include <nlohmann/json.hpp>

namespace dideve::mods {

using json = nlohmann::json;

namespace {

// The ranges are compared directly because isalpha depends on the locale and must not be given a
// negative char.
bool is_identifier_start(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool is_identifier_char(char c) { return is_identifier_start(c) || (c >= '0' && c <= '9'); }

// Keeps two failures apart: a missing or mistyped key returns the error of try_get, while text
// that is no version returns version_error with the text itself in error_param. The caller chooses
// version_error, so the mod's own version and the minimum one can share this helper.
ModOpenError try_get_version(Version& target, const json& object, const char* key, std::string& error_param,
                             ModOpenError version_error) {
    std::string text;
    if (const ModOpenError error = manifest_fields::try_get(text, object, key, true, error_param, "");
        error != ModOpenError::Good) {
        return error;
    }
    if (!Version::from_string(text, target)) {
        error_param = text;
        return version_error;
    }
    return ModOpenError::Good;
}

// Runs once for each of the two dependency keys and appends to the same list, where the optional
// flag is what tells the entries apart. The key itself is not required.
ModOpenError read_dependencies(ModManifest& manifest, const json& object, const char* key, bool optional,
                               std::string& error_param) {
    std::vector<std::string> texts;
    if (const ModOpenError error = manifest_fields::try_get_vec(texts, object, key, false, error_param);
        error != ModOpenError::Good) {
        return error;
    }
    for (const std::string& text : texts) {
        Dependency dependency;
        if (!parse_dependency(text, dependency)) {
            error_param = text;
            return ModOpenError::DependencyStringInvalid;
        }
        dependency.optional = optional;
        // The size before the push is the index the entry is about to get, so this must stay ahead
        // of the push, which also empties the moved id. When a mod is named twice, at 0 and at 2,
        // the map keeps 0 and the list keeps both.
        manifest.dependencies_by_id.try_emplace(dependency.mod_id, manifest.dependencies.size());
        manifest.dependencies.push_back(std::move(dependency));
    }
    return ModOpenError::Good;
}

// Reads an object that maps each library name to an array of its exports. A manifest without the
// key simply has no native libraries.
ModOpenError read_native_libraries(ModManifest& manifest, const json& object, std::string& error_param) {
    const auto found = object.find("native_libraries");
    if (found == object.end()) {
        return ModOpenError::Good;
    }
    if (!found->is_object()) {
        error_param = "native_libraries";
        return ModOpenError::ManifestFieldWrongType;
    }
    // The object keeps its keys in ascending byte order.
    for (const auto& [name, exports] : found->items()) {
        // The name becomes a file beside the mod: a path could reach any
        // library on the machine.
        if (!is_plain_file_name(name)) {
            error_param = "native_libraries \"" + name + "\": a library name is a file name without folders";
            return ModOpenError::ManifestFieldWrongType;
        }
        NativeLibraryManifest& library = manifest.native_libraries.emplace_back();
        library.name = name;
        if (!manifest_fields::get_string_array(exports, library.exports)) {
            error_param = "native_libraries";
            return ModOpenError::ManifestFieldWrongType;
        }
    }
    return ModOpenError::Good;
}

} // namespace

// "my_mod2" passes; "2mod", "my-mod" and the empty string do not.
bool is_valid_mod_id(std::string_view id) {
    if (id.empty() || !is_identifier_start(id.front())) {
        return false;
    }
    // The id is not empty here, so substr(1) is in range; for a single character it gives an empty
    // view and the loop does not run.
    for (const char c : id.substr(1)) {
        if (!is_identifier_char(c)) {
            return false;
        }
    }
    return true;
}

// "*" and "." count only as the whole id; "*a" is rejected.
bool is_valid_dependency_id(std::string_view id) { return id == "*" || id == "." || is_valid_mod_id(id); }

// Splits "some_mod:1.2.0" into an id and a version. The result is written only after both parts
// have passed, so a failed call leaves dependency untouched.
bool parse_dependency(const std::string& text, Dependency& dependency) {
    const std::size_t colon = text.find(':');
    // Without a colon, find gives npos and substr takes the whole text as the id.
    const std::string id = text.substr(0, colon);
    if (!is_valid_dependency_id(id)) {
        return false;
    }
    Version version;
    // With no colon the version stays default-built. Only the first colon splits, so "a:1:2" hands
    // "1:2" to the version parser.
    if (colon != std::string::npos && !Version::from_string(text.substr(colon + 1), version)) {
        return false;
    }
    dependency.mod_id = id;
    dependency.version = version;
    return true;
}

// The first bad key ends the reading, so the order of the reads decides which of several faults is
// reported. On failure the manifest is left partly filled and must not be used.
ModOpenError parse_manifest(ModManifest& manifest, std::span<const uint8_t> bytes, std::string& error_param,
                            config::Config* config) {
    using manifest_fields::try_get;
    using manifest_fields::try_get_vec;
    json root;
    std::string unparsable;
    // Size and nesting are limited while parsing. What the parser puts in unparsable is not passed
    // on; error_param stays as the caller gave it.
    if (!parse_json_within(bytes, {max_manifest_size, max_json_depth}, root, unparsable)) {
        return ModOpenError::ManifestUnparsable;
    }
    // An array or a bare number is valid JSON too, but the reads below look up keys.
    if (!root.is_object()) {
        return ModOpenError::ManifestSchemaInvalid;
    }

    std::string game_id;
    ModOpenError error = try_get(game_id, root, "game_id", true, error_param, "");
    if (error != ModOpenError::Good) {
        return error;
    }
    // A manifest names one game. The list can hold more when open_mod_from_manifest makes a
    // manifest up.
    manifest.mod_game_ids.push_back(std::move(game_id));
    if ((error = try_get(manifest.mod_id, root, "id", true, error_param, "")) != ModOpenError::Good) {
        return error;
    }
    // The id names the mod's configuration and save files: only a plain
    // identifier may.
    if (!is_valid_mod_id(manifest.mod_id)) {
        error_param = "id \"" + manifest.mod_id +
                      "\": a mod id is ASCII letters, digits and underscores and does not start with a digit";
        return ModOpenError::ManifestFieldWrongType;
    }
    // The chain runs left to right and stops at the first failure, so error and error_param still
    // describe that one afterwards. A missing enabled_by_default counts as true and a missing
    // custom_gamemode as false.
    if ((error = try_get(manifest.display_name, root, "display_name", true, error_param, "")) != ModOpenError::Good ||
        (error = try_get(manifest.description, root, "description", false, error_param, "")) != ModOpenError::Good ||
        (error = try_get(manifest.short_description, root, "short_description", false, error_param, "")) !=
            ModOpenError::Good ||
        (error = try_get_version(manifest.version, root, "version", error_param, ModOpenError::VersionInvalid)) !=
            ModOpenError::Good ||
        (error = try_get_vec(manifest.authors, root, "authors", true, error_param)) != ModOpenError::Good ||
        (error = try_get_version(manifest.minimum_dideve_version, root, "minimum_dideve_version", error_param,
                                 ModOpenError::MinimumDideveVersionInvalid)) != ModOpenError::Good ||
        (error = try_get(manifest.enabled_by_default, root, "enabled_by_default", false, error_param, true)) !=
            ModOpenError::Good ||
        (error = try_get(manifest.custom_gamemode, root, "custom_gamemode", false, error_param, false)) !=
            ModOpenError::Good ||
        (error = read_dependencies(manifest, root, "dependencies", false, error_param)) != ModOpenError::Good ||
        (error = read_dependencies(manifest, root, "optional_dependencies", true, error_param)) != ModOpenError::Good ||
        (error = read_native_libraries(manifest, root, error_param)) != ModOpenError::Good) {
        return error;
    }
    // The option schema comes last, so its result is the result of the whole parse.
    return parse_manifest_config_schema(root, config, error_param);
}

} // namespace dideve::mods
