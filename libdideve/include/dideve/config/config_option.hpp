// The declaration of one configuration option: its id, texts and kind.
#pragma once

#include <dideve/config/config_value.hpp>

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dideve::config {

enum class ConfigOptionType : uint32_t {
    Enum = 1,
    Number = 2,
    String = 3,
    Bool = 4,
};

struct ConfigOptionEnumOption {
    uint32_t value = 0;
    std::string key;
    std::string name;

    ConfigOptionEnumOption() = default;
    ConfigOptionEnumOption(uint32_t value, std::string key, std::string name)
        : value(value), key(std::move(key)), name(std::move(name)) {}
    // Mod manifests give a choice one text that serves as key and name.
    template <std::integral T>
    ConfigOptionEnumOption(T value, std::string text)
        : value(static_cast<uint32_t>(value)), key(text), name(std::move(text)) {}
};

struct ConfigOptionEnum {
    std::vector<ConfigOptionEnumOption> options;
    uint32_t default_value = 0;

    using Iterator = std::vector<ConfigOptionEnumOption>::const_iterator;
    // Keys match regardless of ASCII letter case.
    Iterator find_option_from_string(std::string_view key) const;
    Iterator find_option_from_value(uint32_t value) const;
    bool can_add_option(std::string_view key, uint32_t value) const;
};

struct ConfigOptionNumber {
    double min = 0.0;
    double max = 0.0;
    double step = 0.0;
    // Decimals shown; 0 also stores the value as a JSON integer.
    int32_t precision = 0;
    bool percent = false;
    double default_value = 0.0;
};

struct ConfigOptionString {
    std::string default_value;
};

struct ConfigOptionBool {
    bool default_value = false;
};

struct ConfigOption {
    std::string id;
    std::string name;
    std::string description;
    bool hidden = false;
    ConfigOptionType type{};
    std::variant<ConfigOptionEnum, ConfigOptionNumber, ConfigOptionString, ConfigOptionBool> variant;

    // Throws std::bad_variant_access when `variant` does not match `type`.
    ConfigValueVariant default_value() const;
};

// "true", "on" and "yes" in any letter case.
bool check_config_option_bool_string(std::string_view text);

} // namespace dideve::config
