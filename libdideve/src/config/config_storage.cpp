/*
 * Converts option values to and from JSON and moves them between memory and the config file.
 * Saving first applies pending values if the config requires confirmation, then builds the JSON
 * from storage and writes it with a backup. Loading reads the file or its backup, parses a value
 * for each option in the schema and derives the dependencies afterwards, so options and rules have
 * to be added before load_config. Custom writers and parsers, looked up by option id, take
 * precedence over the conversion by type.
 */
#include "whole_number.hpp"

#include <dideve/config/config.hpp>
#include <dideve/config_path.hpp>
#include <dideve/files.hpp>
#include <dideve/json_file.hpp>
#include <dideve/version.hpp>

#include <nlohmann/json.hpp>

using json = nlohmann::json;

namespace dideve::config {

namespace {

// Asks for the registered folder on each call. Until register_config_path has run that folder is
// an empty path, and the result is relative to the working directory.
std::filesystem::path get_path_to_config(bool is_mod) {
    std::filesystem::path folder = dideve::get_config_path();
    if (is_mod) {
        folder /= "mod_config";
    }
    return folder;
}

// A value of another alternative than the option's kind is left out of the
// file (the option then loads as its default) instead of ending the program.
json option_member(const ConfigOption& option, const ConfigValueVariant& value) {
    switch (option.type) {
    case ConfigOptionType::Enum: {
        const auto* chosen = std::get_if<uint32_t>(&value);
        if (chosen == nullptr) {
            return json::value_t::discarded;
        }
        const ConfigOptionEnum& kind = std::get<ConfigOptionEnum>(option.variant);
        // A number matching no choice is left out as well: 7 is not written when the choices are
        // 0, 1 and 2.
        const auto choice = kind.find_option_from_value(*chosen);
        if (choice == kind.options.end()) {
            return json::value_t::discarded;
        }
        // The file holds the key, not the number, so choices can be renumbered without changing
        // what a saved file means. A renamed key no longer matches and loads as the default.
        return choice->key;
    }
    case ConfigOptionType::Number: {
        const auto* number = std::get_if<double>(&value);
        if (number == nullptr) {
            return json::value_t::discarded;
        }
        if (std::get<ConfigOptionNumber>(option.variant).precision == 0) {
            // Precision 0 stores whole numbers.
            return whole_number(*number);
        }
        return *number;
    }
    case ConfigOptionType::String: {
        const auto* text = std::get_if<std::string>(&value);
        return text == nullptr ? json(json::value_t::discarded) : json(*text);
    }
    case ConfigOptionType::Bool: {
        const auto* flag = std::get_if<bool>(&value);
        return flag == nullptr ? json(json::value_t::discarded) : json(*flag);
    }
    }
    return json::value_t::discarded;
}

} // namespace

std::string Config::file_path() const { return (get_path_to_config(is_mod_config) / file_name).string(); }

json Config::get_storage_json() const {
    // Starts as null and becomes an object with the first member, so a config with nothing to
    // store yields null; read_file accepts that as a root outside mod configs.
    json result;
    for (const ConfigOption& option : schema.options) {
        // Reads the confirmed value from storage; a pending one is not included until it has been
        // applied.
        const ConfigValueVariant value = get_option_value(option.id);
        const auto writer = json_value_writers.find(option.id);
        json member = writer != json_value_writers.end() ? writer->second(value) : option_member(option, value);
        // A custom writer can also leave its option out of the file by returning a discarded
        // value.
        if (!member.is_discarded()) {
            result[option.id] = std::move(member);
        }
    }
    return result;
}

// A mod's file wraps the values in "storage" beside its id and versions; other configs have the
// options at the root. get_config_storage_root undoes this difference on loading.
json Config::get_json_config() const {
    if (!is_mod_config) {
        return get_storage_json();
    }
    json result = json::object();
    result["mod_id"] = id;
    result["mod_version"] = mod_version;
    result["dideve_version"] = dideve::get_project_version().to_string();
    result["storage"] = get_storage_json();
    return result;
}

bool Config::save_config_json(const json& value) {
    const bool result = dideve::save_json_file_with_backup(file_path(), value);
    // The callback runs whatever the outcome of the write; only the return value tells whether it
    // succeeded.
    if (save_callback) {
        save_callback();
    }
    return result;
}

bool Config::save_config() {
    if (requires_confirmation) {
        // Must come before get_json_config, which reads storage. This overload of
        // apply_option_value leaves modified_options alone, so the set is cleared once after the
        // loop.
        for (const ConfigOption& option : schema.options) {
            apply_option_value(option);
        }
        modified_options.clear();
    }
    return save_config_json(get_json_config());
}

// A file whose root is not an object (or null for a group without stored
// members) is as unusable as a malformed, unreadable or oversized one, so the
// backup is tried.
bool Config::read_file(json& out) const {
    const auto usable = [this](const json& value) { return value.is_object() || (!is_mod_config && value.is_null()); };
    return dideve::read_json_file_or_backup(file_path(), out, usable);
}

bool Config::load_config(const std::function<bool(json&)>& validate) {
    json parsed;
    if (read_file(parsed)) {
        // validate gets the parsed JSON by mutable reference, so it can alter what is loaded. If
        // it refuses, no option has been touched and loaded keeps its former state.
        if (validate && !validate(parsed)) {
            return false;
        }
        const json* root = get_config_storage_root(&parsed);
        for (const ConfigOption& option : schema.options) {
            // A missing member is passed on as null, which matches no option type and so parses as
            // the default.
            const json member = root->is_object() && root->contains(option.id) ? (*root)[option.id] : json();
            const ConfigValueVariant value = parse_config_option_json_value(member, option);
            storage.value_map[option.id] = value;
            if (requires_confirmation) {
                temp_storage.value_map[option.id] = value;
            }
            // Old and new are the same value here; the Load context makes the callback run even
            // so.
            try_call_option_change_callback(option.id, value, value, OptionChangeContext::Load);
        }
        derive_all_config_option_dependencies();
        // Drops the updates that deriving has just queued. It happens before load_callback, so
        // updates queued by that callback are kept.
        option_updates.clear();
        loaded = true;
        if (load_callback) {
            load_callback();
        }
        return true;
    }

    // No usable file was found: storage keeps what it holds, which is the defaults if nothing has
    // been set, and pending values return to it.
    if (requires_confirmation) {
        revert_temp_config();
    }
    // A damaged file of the user's was set aside when it was read; one that
    // could not be moved stays in place, and no defaults are written over it.
    std::error_code ignored;
    // Only a config that is not a mod's gets its file created here. A failed save does not make
    // loading fail.
    if (!is_mod_config && !std::filesystem::exists(file_path(), ignored)) {
        save_config();
    }
    derive_all_config_option_dependencies();
    option_updates.clear();
    loaded = true;
    return true;
}

ConfigValueVariant Config::parse_config_option_json_value(const json& value, const ConfigOption& option) const {
    const auto parser = json_value_parsers.find(option.id);
    if (parser != json_value_parsers.end()) {
        return parser->second(value);
    }
    switch (option.type) {
    case ConfigOptionType::Enum: {
        const ConfigOptionEnum& kind = std::get<ConfigOptionEnum>(option.variant);
        if (value.is_string()) {
            // Keys match without regard to case: with "High" as 2, "high" loads as 2. The JSON
            // number 2 is not a string and gives the default.
            const auto choice = kind.find_option_from_string(value.get_ref<const std::string&>());
            if (choice != kind.options.end()) {
                return choice->value;
            }
        }
        return kind.default_value;
    }
    case ConfigOptionType::Number:
        // Accepts JSON integers as well as fractions, which precision 0 needs: a stored 50 loads
        // as 50.0. The number is not clamped to the option's range.
        if (value.is_number()) {
            return value.get<double>();
        }
        return std::get<ConfigOptionNumber>(option.variant).default_value;
    case ConfigOptionType::String:
        if (value.is_string()) {
            return value.get<std::string>();
        }
        return std::get<ConfigOptionString>(option.variant).default_value;
    case ConfigOptionType::Bool:
        if (value.is_boolean()) {
            return value.get<bool>();
        }
        return std::get<ConfigOptionBool>(option.variant).default_value;
    }
    return std::monostate{};
}

json* Config::get_config_storage_root(json* value) const {
    if (!is_mod_config) {
        return value;
    }
    // Inserts a null "storage" member if there is none, and load_config then uses the defaults.
    // The pointer refers into value and is valid only as long as value is.
    return &(*value)["storage"];
}

} // namespace dideve::config
