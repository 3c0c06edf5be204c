#include <dideve/mods/mod_context.hpp>

namespace dideve::mods {

void ModContext::register_game(const std::string& mod_game_id) { registered_games_.insert(mod_game_id); }

bool ModContext::is_game_registered(const std::string& mod_game_id) const {
    return registered_games_.contains(mod_game_id);
}

std::vector<ModLoadErrorDetails> ModContext::load_mods(const GameEntry&, const std::string&, uint8_t*, int32_t,
                                                       uint32_t& ram_used) {
    ram_used = 0;
    return {};
}

std::vector<ModOpenErrorDetails> ModContext::scan_mod_folder(const std::filesystem::path&) { return {}; }

void ModContext::load_mods_config() {}

void ModContext::set_mods_config_path(const std::filesystem::path& path) { mods_config_path_ = path; }

void ModContext::set_mod_config_directory(const std::filesystem::path& path) { mod_config_directory_ = path; }

void ModContext::set_latest_game_mode_id(const std::string& game_mode_id) { latest_game_mode_id_ = game_mode_id; }

std::string ModContext::get_latest_game_mode_id() const { return latest_game_mode_id_; }

std::optional<ModDetails> ModContext::get_details_for_mod(const std::string&) const { return std::nullopt; }

std::vector<ModDetails> ModContext::get_all_mod_details(const std::string&) const { return {}; }

DependencyStatus ModContext::is_dependency_met(std::size_t, const std::string&) const {
    return DependencyStatus::NotDeclared;
}

void ModContext::enable_mod(const std::string&, bool, bool) {}

bool ModContext::is_mod_enabled(const std::string&) const { return false; }

bool ModContext::is_mod_auto_enabled(const std::string&) const { return false; }

bool ModContext::is_mod_deprecated(const std::string&, const Version&) const { return false; }

DeprecationStatus ModContext::get_mod_deprecation_status(const std::string&) const {
    return DeprecationStatus::NotDeprecated;
}

// No deprecation record: the version no release can have.
Version ModContext::get_mod_deprecation_version(const std::string&) const {
    return Version{UINT32_MAX, UINT32_MAX, UINT32_MAX, ""};
}

const std::vector<char>& ModContext::get_mod_thumbnail(const std::string&) const {
    static const std::vector<char> no_thumbnail;
    return no_thumbnail;
}

const config::ConfigSchema& ModContext::get_mod_config_schema(const std::string&) const {
    return empty_config_.get_config_schema();
}

config::Config& ModContext::get_mod_config(const std::string&) { return empty_config_; }

void ModContext::set_mod_config_value(std::size_t, const std::string&, const config::ConfigValueVariant&) {}

void ModContext::set_mod_config_value(const std::string&, const std::string&, const config::ConfigValueVariant&) {}

config::ConfigValueVariant ModContext::get_mod_config_value(std::size_t, const std::string&) const { return {}; }

config::ConfigValueVariant ModContext::get_mod_config_value(const std::string&, const std::string&) const {
    return {};
}

std::string ModContext::get_mod_id_from_filename(const std::filesystem::path&) const { return {}; }

std::filesystem::path ModContext::get_mod_filename(const std::string&) const { return {}; }

std::size_t ModContext::get_mod_order_index(const std::string&) const { return SIZE_MAX; }

std::size_t ModContext::get_mod_order_index(std::size_t) const { return SIZE_MAX; }

std::size_t ModContext::game_mode_count(const std::string&, bool) const { return 0; }

Version ModContext::get_mod_version(std::size_t) const { return {}; }

std::string ModContext::get_mod_id(std::size_t) const { return {}; }

std::string ModContext::get_mod_display_name(std::size_t) const { return {}; }

std::filesystem::path ModContext::get_mod_path(std::size_t) const { return {}; }

ModImportInfo ModContext::get_mod_import_info(std::size_t, std::size_t) const { return {}; }

ModContentTypeId ModContext::register_content_type(const ModContentType& type) {
    content_types_.push_back(type);
    return {content_types_.size() - 1};
}

bool ModContext::register_container_type(const std::string&, const std::vector<ModContentTypeId>&, bool) {
    return true;
}

void ModContext::register_embedded_mod(const std::string&, std::span<const uint8_t>) {}

void ModContext::register_deprecated_mod(const std::string&, DeprecationStatus, const Version&) {}

void ModContext::close_mods() {}

} // namespace dideve::mods
