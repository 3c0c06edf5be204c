// Readers of single fields of a mod's "mod.json", shared by the manifest
// and its configuration schema. Each writes the key into the error parameter
// when it fails.
#pragma once

#include <dideve/config/config.hpp>
#include <dideve/mods/mod_types.hpp>

#include <nlohmann/json.hpp>

#include <string>
#include <type_traits>
#include <vector>

namespace dideve::mods {

namespace manifest_fields {

// A missing key: ManifestFieldMissing when required, else the default. A key
// of another JSON type: ManifestFieldWrongType.
template <typename Value>
ModOpenError try_get(Value& target, const nlohmann::json& object, const char* key, bool required,
                     std::string& error_param, const Value& default_value) {
    const auto found = object.find(key);
    if (found == object.end()) {
        if (required) {
            error_param = key;
            return ModOpenError::ManifestFieldMissing;
        }
        target = default_value;
        return ModOpenError::Good;
    }
    const bool right_type = std::is_same_v<Value, bool> ? found->is_boolean() : found->is_string();
    if (!right_type) {
        error_param = key;
        return ModOpenError::ManifestFieldWrongType;
    }
    target = found->template get<Value>();
    return ModOpenError::Good;
}

inline ModOpenError try_get(std::string& target, const nlohmann::json& object, const char* key, bool required,
                            std::string& error_param, const char* default_value) {
    return try_get(target, object, key, required, error_param, std::string(default_value));
}

// Copies a JSON string; false for any other type.
inline bool get_to(const nlohmann::json& value, std::string& target) {
    if (!value.is_string()) {
        return false;
    }
    target = value.get<std::string>();
    return true;
}

// An array of strings only; `target` keeps none of a rejected value.
inline bool get_string_array(const nlohmann::json& value, std::vector<std::string>& target) {
    if (!value.is_array()) {
        return false;
    }
    std::vector<std::string> strings;
    for (const nlohmann::json& element : value) {
        if (!get_to(element, strings.emplace_back())) {
            return false;
        }
    }
    target.insert(target.end(), strings.begin(), strings.end());
    return true;
}

// A missing key leaves the list alone (or is ManifestFieldMissing when
// required).
inline ModOpenError try_get_vec(std::vector<std::string>& target, const nlohmann::json& object, const char* key,
                                bool required, std::string& error_param) {
    const auto found = object.find(key);
    if (found == object.end()) {
        if (required) {
            error_param = key;
            return ModOpenError::ManifestFieldMissing;
        }
        return ModOpenError::Good;
    }
    if (!get_string_array(*found, target)) {
        error_param = key;
        return ModOpenError::ManifestFieldWrongType;
    }
    return ModOpenError::Good;
}

} // namespace manifest_fields

// The "config_schema" section: Good when it is absent.
ModOpenError parse_manifest_config_schema(const nlohmann::json& root, config::Config* config, std::string& error_param);

} // namespace dideve::mods
