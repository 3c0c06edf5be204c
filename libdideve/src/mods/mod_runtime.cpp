/*
 * Offers the mod system to the rest of the program as free functions over one global ModContext.
 * Most of them pass a lambda to a helper that holds the mutex for a single call and returns the
 * result by value; three getters that give out a reference or a pointer take the lock themselves.
 * Each call is locked on its own, so two calls in a row are not one step and the state may change
 * between them. Setup has an order: initialize_mods sets the folders and paths, then scan_mods
 * opens the mods and applies the stored settings.
 */
#include <D64Edorid/live_generator.hpp>
#include <dideve/game_registry.hpp>
#include <dideve/mods/mod_runtime.hpp>

#include "mods/runtime_mod_context.hpp"

#include <cstdio>

namespace fs = std::filesystem;

namespace dideve::mods {

// The mutex is not recursive: a thread that already holds it, for instance inside a call made
// through locked, must not call the wrappers below, or it would wait for itself.
std::mutex mod_context_mutex;
ModContext mod_context;

namespace {

// Runs one call on the context under its lock.
template <typename Call>
auto locked(Call&& call) {
    // The lock is held until the result has been built, so a returned string or vector is a
    // complete copy before another thread gets in. The plain auto return type also turns a
    // reference into a copy.
    std::lock_guard lock(mod_context_mutex);
    return call(mod_context);
}

} // namespace

void initialize_mods() {
    D64Edorid::live_dideveiler_init();
    // Folders that already exist are no error for create_directories, so repeated starts pass. The
    // error_code form keeps other failures from throwing, and the code is not looked at
    // afterwards.
    std::error_code ignored;
    fs::create_directories(get_config_path() / "mods", ignored);
    fs::create_directories(get_config_path() / "mod_config", ignored);
    // The settings file and the option folder lie beside the mods folder, outside the one that
    // scan_mods hands to the scan.
    mod_context.set_mods_config_path(get_config_path() / "mods.json");
    mod_context.set_mod_config_directory(get_config_path() / "mod_config");
}

// Scanning and reading the settings are two separate locked steps, in this order so that the
// settings meet mods that are already open. The errors are printed in between without the lock,
// and a mod that fails to open does not keep the settings from being read.
void scan_mods() {
    const std::vector<ModOpenErrorDetails> errors =
        locked([](ModContext& context) { return context.scan_mod_folder(get_mods_directory()); });
    for (const ModOpenErrorDetails& error : errors) {
        std::printf("Error opening mod %s: %s (%s)\n", error.mod_path.string().c_str(),
                    error_to_string(error.error).c_str(), error.error_param.c_str());
    }
    locked([](ModContext& context) { context.load_mods_config(); });
}

// The same path is spelled out in initialize_mods, which creates the folder; the two have to
// change together.
fs::path get_mods_directory() { return get_config_path() / "mods"; }

std::string deprecation_status_to_message(DeprecationStatus status) {
    // There is no default label, so a compiler can warn when a new status has no message.
    // NotDeprecated ends up at the last line, as does a value outside the enumeration.
    switch (status) {
    case DeprecationStatus::IntegratedIntoGame:
        return "This mod has already been integrated into the game";
    case DeprecationStatus::KnownIssuesWithVersion:
        return "This version of the mod is known to cause issues. Please update it";
    case DeprecationStatus::KnownIssues:
        return "This mod is known to cause issues. Please uninstall it";
    case DeprecationStatus::NotDeprecated:
        break;
    }
    return "Reason is unknown";
}

void enable_mod(const std::string& mod_id, bool enabled) {
    locked([&](ModContext& context) { context.enable_mod(mod_id, enabled, true); });
}

bool is_mod_enabled(const std::string& mod_id) {
    return locked([&](ModContext& context) { return context.is_mod_enabled(mod_id); });
}

bool is_mod_auto_enabled(const std::string& mod_id) {
    return locked([&](ModContext& context) { return context.is_mod_auto_enabled(mod_id); });
}

bool is_mod_deprecated(const std::string& mod_id, const Version& version) {
    return locked([&](ModContext& context) { return context.is_mod_deprecated(mod_id, version); });
}

DeprecationStatus get_mod_deprecation_status(const std::string& mod_id) {
    return locked([&](ModContext& context) { return context.get_mod_deprecation_status(mod_id); });
}

Version get_mod_deprecation_version(const std::string& mod_id) {
    return locked([&](ModContext& context) { return context.get_mod_deprecation_version(mod_id); });
}

// Does not go through locked, whose return by value would leave this reference bound to a
// temporary copy. The lock covers the lookup; the caller reads the bytes after it has been
// released.
const std::vector<char>& get_mod_thumbnail(const std::string& mod_id) {
    std::lock_guard lock(mod_context_mutex);
    return mod_context.get_mod_thumbnail(mod_id);
}

// Locks by hand for the same reason as get_mod_thumbnail.
const config::ConfigSchema& get_mod_config_schema(const std::string& mod_id) {
    std::lock_guard lock(mod_context_mutex);
    return mod_context.get_mod_config_schema(mod_id);
}

// A pointer would pass through locked unchanged, but what it points to is likewise used after the
// lock is gone.
config::Config* get_mod_config(const std::string& mod_id) {
    std::lock_guard lock(mod_context_mutex);
    return mod_context.get_mod_config(mod_id);
}

// Options can be reached by mod index or by mod id; both overloads end in the matching overload of
// the context.
void set_mod_config_value(std::size_t mod_index, const std::string& option_id,
                          const config::ConfigValueVariant& value) {
    locked([&](ModContext& context) { context.set_mod_config_value(mod_index, option_id, value); });
}

void set_mod_config_value(const std::string& mod_id, const std::string& option_id,
                          const config::ConfigValueVariant& value) {
    locked([&](ModContext& context) { context.set_mod_config_value(mod_id, option_id, value); });
}

config::ConfigValueVariant get_mod_config_value(std::size_t mod_index, const std::string& option_id) {
    return locked([&](ModContext& context) { return context.get_mod_config_value(mod_index, option_id); });
}

config::ConfigValueVariant get_mod_config_value(const std::string& mod_id, const std::string& option_id) {
    return locked([&](ModContext& context) { return context.get_mod_config_value(mod_id, option_id); });
}

std::string get_latest_game_mode_id() {
    return locked([](ModContext& context) { return context.get_latest_game_mode_id(); });
}

void set_latest_game_mode_id(const std::string& game_mode_id) {
    locked([&](ModContext& context) { context.set_latest_game_mode_id(game_mode_id); });
}

std::string get_mod_id_from_filename(const fs::path& path) {
    return locked([&](ModContext& context) { return context.get_mod_id_from_filename(path); });
}

fs::path get_mod_filename(const std::string& mod_id) {
    return locked([&](ModContext& context) { return context.get_mod_filename(mod_id); });
}

std::size_t get_mod_order_index(const std::string& mod_id) {
    return locked([&](ModContext& context) { return context.get_mod_order_index(mod_id); });
}

// The mod index and the order index are different numbers: the first names a mod, the second is
// its place in the order, which is what sort_by_mod_order compares.
std::size_t get_mod_order_index(std::size_t mod_index) {
    return locked([&](ModContext& context) { return context.get_mod_order_index(mod_index); });
}

std::optional<ModDetails> get_details_for_mod(const std::string& mod_id) {
    return locked([&](ModContext& context) { return context.get_details_for_mod(mod_id); });
}

// The result is a snapshot; later changes to the mods do not show in it.
std::vector<ModDetails> get_all_mod_details(const std::string& mod_game_id) {
    return locked([&](ModContext& context) { return context.get_all_mod_details(mod_game_id); });
}

std::size_t game_mode_count(const std::string& mod_game_id, bool include_disabled) {
    return locked([&](ModContext& context) { return context.game_mode_count(mod_game_id, include_disabled); });
}

// An order index read before this call may no longer hold after it.
void set_mod_index(const std::string& mod_game_id, const std::string& mod_id, std::size_t index) {
    locked([&](ModContext& context) { context.set_mod_index(mod_game_id, mod_id, index); });
}

Version get_mod_version(std::size_t mod_index) {
    return locked([&](ModContext& context) { return context.get_mod_version(mod_index); });
}

std::string get_mod_id(std::size_t mod_index) {
    return locked([&](ModContext& context) { return context.get_mod_id(mod_index); });
}

std::string get_mod_display_name(std::size_t mod_index) {
    return locked([&](ModContext& context) { return context.get_mod_display_name(mod_index); });
}

fs::path get_mod_path(std::size_t mod_index) {
    return locked([&](ModContext& context) { return context.get_mod_path(mod_index); });
}

ModImportInfo get_mod_import_info(std::size_t mod_index, std::size_t import_index) {
    return locked([&](ModContext& context) { return context.get_mod_import_info(mod_index, import_index); });
}

DependencyStatus is_dependency_met(std::size_t mod_index, const std::string& mod_id) {
    return locked([&](ModContext& context) { return context.is_dependency_met(mod_index, mod_id); });
}

// Types have to be registered before the mods are scanned, because opening a mod looks only for
// the types known at that moment. The id is the type's position in the context's list.
ModContentTypeId register_mod_content_type(const ModContentType& type) {
    return locked([&](ModContext& context) { return context.register_content_type(type); });
}

// An empty content_types stands for all registered types when a mod is opened, and
// requires_manifest set to false lets a container without "mod.json" open under a made-up
// manifest.
bool register_mod_container_type(const std::string& extension, const std::vector<ModContentTypeId>& content_types,
                                 bool requires_manifest) {
    return locked([&](ModContext& context) {
        return context.register_container_type(extension, content_types, requires_manifest);
    });
}

// The bytes are passed on as a view; no copy is made here.
void register_embedded_mod(const std::string& mod_id, std::span<const uint8_t> bytes) {
    locked([&](ModContext& context) { context.register_embedded_mod(mod_id, bytes); });
}

void register_deprecated_mod(const std::string& mod_id, DeprecationStatus status, const Version& version) {
    locked([&](ModContext& context) { context.register_deprecated_mod(mod_id, status, version); });
}

// Results that earlier calls returned by value stay usable after this, since they are copies.
void close_mods() {
    locked([](ModContext& context) { context.close_mods(); });
}

} // namespace dideve::mods
