// The program's one front to the mod system: each function takes the
// runtime's mod-context lock around one call into the runtime's mod context.
#pragma once

#include <dideve/config/config.hpp>
#include <dideve/mods/mod_types.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dideve::mods {

// Start-up only, no lock: prepares the live translator, the "mods" and
// "mod_config" folders and where the mod lists live.
void initialize_mods();
// Opens the mods in the "mods" folder, prints each failure, then reads the
// mods list.
void scan_mods();
std::filesystem::path get_mods_directory();
std::string deprecation_status_to_message(DeprecationStatus status);

void enable_mod(const std::string& mod_id, bool enabled);
bool is_mod_enabled(const std::string& mod_id);
bool is_mod_auto_enabled(const std::string& mod_id);
bool is_mod_deprecated(const std::string& mod_id, const Version& version);
DeprecationStatus get_mod_deprecation_status(const std::string& mod_id);
Version get_mod_deprecation_version(const std::string& mod_id);
const std::vector<char>& get_mod_thumbnail(const std::string& mod_id);
const config::ConfigSchema& get_mod_config_schema(const std::string& mod_id);
// None for an id that names no opened mod.
config::Config* get_mod_config(const std::string& mod_id);
void set_mod_config_value(std::size_t mod_index, const std::string& option_id, const config::ConfigValueVariant& value);
void set_mod_config_value(const std::string& mod_id, const std::string& option_id,
                          const config::ConfigValueVariant& value);
config::ConfigValueVariant get_mod_config_value(std::size_t mod_index, const std::string& option_id);
config::ConfigValueVariant get_mod_config_value(const std::string& mod_id, const std::string& option_id);
std::string get_latest_game_mode_id();
void set_latest_game_mode_id(const std::string& game_mode_id);
std::string get_mod_id_from_filename(const std::filesystem::path& path);
std::filesystem::path get_mod_filename(const std::string& mod_id);
std::size_t get_mod_order_index(const std::string& mod_id);
std::size_t get_mod_order_index(std::size_t mod_index);
std::optional<ModDetails> get_details_for_mod(const std::string& mod_id);
std::vector<ModDetails> get_all_mod_details(const std::string& mod_game_id);
std::size_t game_mode_count(const std::string& mod_game_id, bool include_disabled);
void set_mod_index(const std::string& mod_game_id, const std::string& mod_id, std::size_t index);
Version get_mod_version(std::size_t mod_index);
std::string get_mod_id(std::size_t mod_index);
std::string get_mod_display_name(std::size_t mod_index);
std::filesystem::path get_mod_path(std::size_t mod_index);
ModImportInfo get_mod_import_info(std::size_t mod_index, std::size_t import_index);
DependencyStatus is_dependency_met(std::size_t mod_index, const std::string& mod_id);
ModContentTypeId register_mod_content_type(const ModContentType& type);
bool register_mod_container_type(const std::string& extension, const std::vector<ModContentTypeId>& content_types,
                                 bool requires_manifest);
void register_embedded_mod(const std::string& mod_id, std::span<const uint8_t> bytes);
void register_deprecated_mod(const std::string& mod_id, DeprecationStatus status, const Version& version);
void close_mods();

} // namespace dideve::mods
