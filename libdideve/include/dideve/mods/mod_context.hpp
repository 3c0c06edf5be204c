// The mod system's state. This build's context knows the games mods may name
// and where the mod lists live, and opens and loads no mods: every query
// answers as for a mod that does not exist.
#pragma once

#include <dideve/config/config.hpp>
#include <dideve/game.hpp>
#include <dideve/mods/mod_types.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

namespace dideve::mods {

class ModContext {
public:
    void register_game(const std::string& mod_game_id);
    bool is_game_registered(const std::string& mod_game_id) const;

    std::vector<ModLoadErrorDetails> load_mods(const GameEntry& game_entry, const std::string& game_mode_id,
                                               uint8_t* rdram, int32_t load_address, uint32_t& ram_used);
    std::vector<ModOpenErrorDetails> scan_mod_folder(const std::filesystem::path& folder);
    void load_mods_config();
    void set_mods_config_path(const std::filesystem::path& path);
    void set_mod_config_directory(const std::filesystem::path& path);
    const std::filesystem::path& get_mods_config_path() const { return mods_config_path_; }
    const std::filesystem::path& get_mod_config_directory() const { return mod_config_directory_; }

    void set_latest_game_mode_id(const std::string& game_mode_id);
    std::string get_latest_game_mode_id() const;

    std::optional<ModDetails> get_details_for_mod(const std::string& mod_id) const;
    std::vector<ModDetails> get_all_mod_details(const std::string& mod_game_id) const;
    DependencyStatus is_dependency_met(std::size_t mod_index, const std::string& mod_id) const;

    void enable_mod(const std::string& mod_id, bool enabled, bool save);
    bool is_mod_enabled(const std::string& mod_id) const;
    bool is_mod_auto_enabled(const std::string& mod_id) const;
    bool is_mod_deprecated(const std::string& mod_id, const Version& version) const;
    DeprecationStatus get_mod_deprecation_status(const std::string& mod_id) const;
    Version get_mod_deprecation_version(const std::string& mod_id) const;
    const std::vector<char>& get_mod_thumbnail(const std::string& mod_id) const;
    const config::ConfigSchema& get_mod_config_schema(const std::string& mod_id) const;
    config::Config& get_mod_config(const std::string& mod_id);
    void set_mod_config_value(std::size_t mod_index, const std::string& option_id,
                              const config::ConfigValueVariant& value);
    void set_mod_config_value(const std::string& mod_id, const std::string& option_id,
                              const config::ConfigValueVariant& value);
    config::ConfigValueVariant get_mod_config_value(std::size_t mod_index, const std::string& option_id) const;
    config::ConfigValueVariant get_mod_config_value(const std::string& mod_id, const std::string& option_id) const;
    std::string get_mod_id_from_filename(const std::filesystem::path& path) const;
    std::filesystem::path get_mod_filename(const std::string& mod_id) const;
    std::size_t get_mod_order_index(const std::string& mod_id) const;
    std::size_t get_mod_order_index(std::size_t mod_index) const;
    std::size_t game_mode_count(const std::string& mod_game_id, bool include_plain_game) const;
    Version get_mod_version(std::size_t mod_index) const;
    std::string get_mod_id(std::size_t mod_index) const;
    std::string get_mod_display_name(std::size_t mod_index) const;
    std::filesystem::path get_mod_path(std::size_t mod_index) const;
    ModImportInfo get_mod_import_info(std::size_t mod_index, std::size_t import_index) const;

    ModContentTypeId register_content_type(const ModContentType& type);
    bool register_container_type(const std::string& extension, const std::vector<ModContentTypeId>& content_types,
                                 bool requires_manifest);
    void register_embedded_mod(const std::string& mod_id, std::span<const uint8_t> bytes);
    void register_deprecated_mod(const std::string& mod_id, DeprecationStatus status, const Version& version);
    void close_mods();

private:
    std::unordered_set<std::string> registered_games_;
    std::filesystem::path mods_config_path_;
    std::filesystem::path mod_config_directory_;
    std::string latest_game_mode_id_;
    std::vector<ModContentType> content_types_;
    // What every unknown mod's configuration looks like: no options.
    config::Config empty_config_;
};

} // namespace dideve::mods
