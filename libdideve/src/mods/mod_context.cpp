// The mod context's registries (content types, containers, games, embedded
// and deprecated mods), the scan of the mods folder and the lookups of
// opened mods.
#include <dideve/mods/mod_context.hpp>

#include <cstdio>
#include <new>

namespace fs = std::filesystem;

namespace dideve::mods {

// The built-in content types are registered first and their ids kept in members for later use. The
// save thread starts last, when the members it works on are constructed; it then blocks on the
// queue until a message arrives.
ModContext::ModContext() {
    ModContentType code;
    code.content_filename = "mod_syms.bin";
    code.on_enabled = on_code_mod_enabled;
    code_content_type_id = register_content_type(code);
    ModContentType rom_patch;
    rom_patch.content_filename = "patch.bps";
    rom_patch_content_type_id = register_content_type(rom_patch);
    register_container_type("dvm", {}, true);
    save_thread = std::thread([this] { dirty_mod_configuration_thread_process(); });
}

// The end message wakes the save thread and makes it leave its loop. The join must come before the
// members are destroyed, since the thread uses the queue and the mutexes, and destroying a
// joinable std::thread terminates the program.
ModContext::~ModContext() {
    save_queue.enqueue(ModConfigQueueEnd{});
    save_thread.join();
}

// The id is the index of the new entry, so entries may only be appended: removing or reordering
// them would change what ids already handed out refer to.
ModContentTypeId ModContext::register_content_type(const ModContentType& type) {
    content_types.push_back(type);
    return content_types.size() - 1;
}

// The content types must be registered before a container that lists them. An empty list passes
// the check, as with "dvm" in the constructor.
bool ModContext::register_container_type(const std::string& extension,
                                         const std::vector<ModContentTypeId>& supported_content_types,
                                         bool requires_manifest) {
    for (const ModContentTypeId id : supported_content_types) {
        if (id >= content_types.size()) {
            return false;
        }
    }
    // The extension is given without its dot and stored with it, because the scan looks up
    // path.extension(), which includes it: "dvm" is kept as ".dvm". An inner dot could never
    // match, as extension() returns only the last part. A repeated extension is refused and the
    // first registration stays.
    if (extension.find('.') != std::string::npos || container_types.contains("." + extension)) {
        return false;
    }
    container_types.emplace("." + extension, ModContainerType{supported_content_types, requires_manifest});
    return true;
}

bool ModContext::is_content_runtime_toggleable(ModContentTypeId content_type) const {
    // content_type must be an id that register_content_type returned, as it is used directly as an
    // index.
    return content_types[content_type].allow_runtime_toggle;
}

void ModContext::register_game(const std::string& mod_game_id) {
    // Games are numbered in order of registration: the first gets 0, the next 1. Registering one
    // again changes nothing, so its number stays stable.
    registered_games.try_emplace(mod_game_id, registered_games.size());
}

bool ModContext::is_game_registered(const std::string& mod_game_id) const {
    return registered_games.contains(mod_game_id);
}

void ModContext::register_embedded_mod(const std::string& mod_id, std::span<const uint8_t> bytes) {
    // The first registration of an id wins, unlike register_deprecated_mod, where a later call
    // replaces the earlier entry. The mod is not opened until the next scan.
    embedded_mods.try_emplace(mod_id, bytes);
}

void ModContext::register_deprecated_mod(const std::string& mod_id, DeprecationStatus status, const Version& version) {
    deprecated_mods[mod_id] = DeprecatedMod{status, version};
}

// Starts from nothing: the mods of an earlier scan are closed, so their indices and pointers no
// longer hold. Failures are collected per mod and do not stop the others.
std::vector<ModOpenErrorDetails> ModContext::scan_mod_folder(const fs::path& folder) {
    close_mods();
    std::vector<ModOpenErrorDetails> errors;
    std::error_code iteration_error;
    // The error_code overloads keep the iteration from throwing. A folder that cannot be opened
    // ends the loop before its first round without adding to errors, and the embedded mods are
    // still opened.
    for (fs::directory_iterator entry(folder, fs::directory_options::skip_permission_denied, iteration_error), end;
         !iteration_error && entry != end; entry.increment(iteration_error)) {
        const fs::path& path = entry->path();
        // These defaults serve a mod that is a plain folder: no list of content types, and a
        // manifest is required. A container file replaces both with what was registered for its
        // extension.
        std::vector<ModContentTypeId> supported;
        bool requires_manifest = true;
        std::error_code status_error;
        if (entry->is_regular_file(status_error)) {
            const auto container = container_types.find(path.extension().string());
            if (container == container_types.end()) {
                std::printf("Skipping non-mod %s%s\n", path.stem().string().c_str(), path.extension().string().c_str());
                continue;
            }
            supported = container->second.supported_content_types;
            requires_manifest = container->second.requires_manifest;
        } else if (!entry->is_directory(status_error)) {
            std::printf("Skipping non-mod %s%s\n", path.stem().string().c_str(), path.extension().string().c_str());
            continue;
        }
        std::printf("Opening mod %s\n", path.stem().string().c_str());
        std::string error_param;
        // The scan runs at every start: a mod that needs more memory than
        // there is fails alone, and the program still starts.
        try {
            const ModOpenError error = open_mod_from_path(path, error_param, supported, requires_manifest);
            if (error != ModOpenError::Good) {
                errors.push_back({path, error, error_param});
            }
        } catch (const std::bad_alloc&) {
            errors.push_back({path, ModOpenError::FileReadError, "it does not fit in memory"});
        }
    }
    // A mod of the same id in the folder wins over an embedded one.
    for (const auto& [mod_id, bytes] : embedded_mods) {
        // This works because the folder has been scanned first, so its ids are already in the
        // lookup.
        if (opened_mods_by_id.contains(mod_id)) {
            continue;
        }
        std::string error_param;
        const ModOpenError error = open_mod_from_memory(bytes, error_param, {}, true);
        if (error != ModOpenError::Good) {
            // An embedded mod has no file, so its id takes the place of the path.
            errors.push_back({mod_id, error, error_param});
        }
    }
    return errors;
}

void ModContext::add_opened_mod(ModManifest&& manifest, config::Config&& config,
                                std::vector<std::size_t>&& game_indices, std::vector<ModContentTypeId>&& detected,
                                std::vector<char>&& thumbnail) {
    std::lock_guard lock(context_mutex);
    // The index is taken before the mod is appended, and both lookups are filled before
    // emplace_back moves the manifest away; afterwards its id and path could no longer be read.
    // try_emplace keeps the first mod when an id or filename repeats.
    const std::size_t index = opened_mods.size();
    opened_mods_by_id.try_emplace(manifest.mod_id, index);
    opened_mods_by_filename.try_emplace(manifest.mod_root_path.filename().string(), index);
    opened_mods.emplace_back(*this, std::move(manifest), std::move(config), std::move(game_indices),
                             std::move(detected), std::move(thumbnail));
    // The order starts out as the order of opening.
    mod_order.push_back(index);
}

// The lookups and mod_order hold indices into opened_mods, so they must be emptied together with
// it. The save thread takes the same lock for its snapshots and skips ids it no longer finds.
// Registrations of types, games and embedded mods survive.
void ModContext::close_mods() {
    std::lock_guard lock(context_mutex);
    opened_mods_by_id.clear();
    opened_mods_by_filename.clear();
    opened_mods.clear();
    mod_order.clear();
    mod_order_lookup.clear();
    opened_mod_ids.clear();
    enabled_mods.clear();
    auto_enabled_mods.clear();
}

// An index that names no opened mod (a mod's code asking after the mods
// were closed) reads as a mod without id, name, path or version.
std::string ModContext::get_mod_id(std::size_t mod_index) const {
    return mod_index < opened_mods.size() ? opened_mods[mod_index].manifest.mod_id : std::string();
}

std::string ModContext::get_mod_display_name(std::size_t mod_index) const {
    return mod_index < opened_mods.size() ? opened_mods[mod_index].manifest.display_name : std::string();
}

fs::path ModContext::get_mod_path(std::size_t mod_index) const {
    return mod_index < opened_mods.size() ? opened_mods[mod_index].manifest.mod_root_path : fs::path();
}

Version ModContext::get_mod_version(std::size_t mod_index) const {
    return mod_index < opened_mods.size() ? opened_mods[mod_index].manifest.version : Version{};
}

std::string ModContext::get_mod_id_from_filename(const fs::path& filename) const {
    // The key is the last path component with its extension, such as "example.dvm", so a path with
    // folders in front finds nothing.
    const auto found = opened_mods_by_filename.find(filename.string());
    return found == opened_mods_by_filename.end() ? std::string() : opened_mods[found->second].manifest.mod_id;
}

fs::path ModContext::get_mod_filename(const std::string& mod_id) const {
    const ModHandle* mod = find_opened_mod(mod_id);
    // Returns the whole root path, not just the last component, so the result needs filename()
    // before it can go back into get_mod_id_from_filename.
    return mod == nullptr ? fs::path() : mod->manifest.mod_root_path;
}

void ModContext::set_mods_config_path(const fs::path& path) { mods_config_path = path; }

void ModContext::set_mod_config_directory(const fs::path& path) { mod_config_directory = path; }

// The pointer refers into opened_mods and must not be kept across close_mods. Null means that no
// opened mod has this id.
ModHandle* ModContext::find_opened_mod(const std::string& mod_id) {
    const auto found = opened_mods_by_id.find(mod_id);
    return found == opened_mods_by_id.end() ? nullptr : &opened_mods[found->second];
}

const ModHandle* ModContext::find_opened_mod(const std::string& mod_id) const {
    const auto found = opened_mods_by_id.find(mod_id);
    return found == opened_mods_by_id.end() ? nullptr : &opened_mods[found->second];
}

std::optional<std::size_t> ModContext::get_active_game() const {
    // active_game counts only while mods are loaded, so its value is hidden until then.
    return mods_loaded() ? std::optional<std::size_t>(active_game) : std::nullopt;
}

} // namespace dideve::mods
