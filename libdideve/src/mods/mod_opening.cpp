// Opening one mod: its file handle, its manifest (read from "mod.json" or
// made up for a container that needs none), the checks of its id and its
// games, the content it carries, its stored configuration and its
// thumbnail, all handed to the registry.
#include <dideve/mods/mod_context.hpp>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace dideve::mods {

namespace {

// The stored values count only when the file is this mod's.
bool parse_mod_config_storage(const std::string& mod_id, config::Config& config) {
    // The check refuses a document that lacks either key, names another mod, or has a storage that
    // is not an object. Each iterator is compared with end before it is dereferenced, so the order
    // of the tests matters.
    return config.load_config([&](nlohmann::json& document) {
        const auto stored_id = document.find("mod_id");
        const auto storage = document.find("storage");
        return stored_id != document.end() && stored_id->is_string() && *stored_id == mod_id &&
               storage != document.end() && storage->is_object();
    });
}

} // namespace

// The kind of file system entry picks the handle: a regular file is opened as a zip whatever its
// extension, a folder is read in place.
ModOpenError ModContext::open_mod_from_path(const fs::path& path, std::string& error_param,
                                            const std::vector<ModContentTypeId>& supported_content_types,
                                            bool requires_manifest) {
    ModManifest manifest;
    // Set before the manifest is read, because a container without "mod.json" takes its id from
    // this path.
    manifest.mod_root_path = path;
    error_param.clear();
    // The error_code form keeps a file system failure from throwing; such a path is reported as
    // DoesNotExist.
    std::error_code status_error;
    const fs::file_status status = fs::status(path, status_error);
    if (status_error || !fs::exists(status)) {
        return ModOpenError::DoesNotExist;
    }
    ModOpenError error = ModOpenError::Good;
    if (fs::is_regular_file(status)) {
        // The handle's constructor reports through error, so the handle may be used only after the
        // check below.
        manifest.file_handle = std::make_unique<ZipModFileHandle>(path, error);
    } else if (fs::is_directory(status)) {
        manifest.file_handle = std::make_unique<LooseModFileHandle>(path, error);
    } else {
        return ModOpenError::NotAFileOrFolder;
    }
    if (error != ModOpenError::Good) {
        return error;
    }
    return open_mod_from_manifest(manifest, error_param, supported_content_types, requires_manifest);
}

// A failure to open the bytes is reported as InvalidZip, whatever the handle gave, while opening
// by path passes the handle's own error on.
ModOpenError ModContext::open_mod_from_memory(std::span<const uint8_t> bytes, std::string& error_param,
                                              const std::vector<ModContentTypeId>& supported_content_types,
                                              bool requires_manifest) {
    ModManifest manifest;
    ModOpenError error = ModOpenError::Good;
    manifest.file_handle = std::make_unique<ZipModFileHandle>(bytes, error);
    if (error != ModOpenError::Good) {
        return ModOpenError::InvalidZip;
    }
    return open_mod_from_manifest(manifest, error_param, supported_content_types, requires_manifest);
}

// The common end of both ways of opening. The manifest is moved from when this succeeds, so the
// caller must not read it afterwards.
ModOpenError ModContext::open_mod_from_manifest(ModManifest& manifest, std::string& error_param,
                                                const std::vector<ModContentTypeId>& supported_content_types,
                                                bool requires_manifest) {
    config::Config config;
    bool found = false;
    const std::vector<uint8_t> manifest_bytes = manifest.file_handle->read_file("mod.json", found, max_manifest_size);
    if (found) {
        // A "mod.json" that is present must be valid even where none is required; the made-up
        // manifest below does not stand in for a broken one.
        if (const ModOpenError error = parse_manifest(manifest, manifest_bytes, error_param, &config);
            error != ModOpenError::Good) {
            return error;
        }
    } else if (requires_manifest) {
        return ModOpenError::ManifestMissing;
    } else {
        // The mod is made to fit each registered game and is named after its file:
        // "mods/textures.zip" becomes "textures".
        manifest.mod_game_ids.clear();
        for (const auto& [game_id, index] : registered_games) {
            manifest.mod_game_ids.push_back(game_id);
        }
        manifest.mod_id = manifest.mod_root_path.stem().string();
        manifest.display_name = manifest.mod_id;
        manifest.description.clear();
        manifest.short_description.clear();
        manifest.authors = {"Unknown"};
        manifest.minimum_dideve_version = Version{};
        manifest.version = Version{};
        manifest.enabled_by_default = true;
        manifest.custom_gamemode = false;
        manifest.dependencies.clear();
        manifest.dependencies_by_id.clear();
        manifest.native_libraries.clear();
    }

    // The insert tests and claims the id in one step: it reports false when the id was already
    // there.
    if (!opened_mod_ids.insert(manifest.mod_id).second) {
        error_param = manifest.mod_id;
        return ModOpenError::DuplicateMod;
    }
    std::vector<std::size_t> game_indices;
    for (const std::string& game_id : manifest.mod_game_ids) {
        const auto game = registered_games.find(game_id);
        // One unknown game rejects the whole mod, even if others in the list are known.
        if (game == registered_games.end()) {
            error_param = game_id;
            return ModOpenError::WrongGame;
        }
        game_indices.push_back(game->second);
    }

    std::vector<ModContentTypeId> detected;
    const auto probe = [&](ModContentTypeId id) {
        if (manifest.file_handle->file_exists(content_types[id].content_filename)) {
            detected.push_back(id);
        }
    };
    // An empty list means no restriction, so each registered type is looked for. Otherwise content
    // of a type not listed is ignored even if its file is there.
    if (supported_content_types.empty()) {
        for (ModContentTypeId id = 0; id < content_types.size(); id++) {
            probe(id);
        }
    } else {
        for (const ModContentTypeId id : supported_content_types) {
            probe(id);
        }
    }

    // The id has to be set before loading, since load_config is not told otherwise whose values it
    // should read.
    config.set_id(manifest.mod_id);
    config.set_mod_version(manifest.version.to_string());
    // The result is ignored on purpose of the flow: a mod without usable stored values still
    // opens.
    parse_mod_config_storage(manifest.mod_id, config);

    // "thumb.png" is read only when there is no "thumb.dds", and a mod with neither still opens.
    std::vector<uint8_t> thumbnail = manifest.file_handle->read_file("thumb.dds", found, max_zip_entry_size);
    if (!found) {
        thumbnail = manifest.file_handle->read_file("thumb.png", found, max_zip_entry_size);
    }
    // Reached only after the checks above have passed, so the registry is not handed a mod with an
    // unknown game or a duplicate id.
    add_opened_mod(std::move(manifest), std::move(config), std::move(game_indices), std::move(detected),
                   std::vector<char>(thumbnail.begin(), thumbnail.end()));
    return ModOpenError::Good;
}

} // namespace dideve::mods
