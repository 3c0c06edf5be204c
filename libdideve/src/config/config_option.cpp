/*
 * Looks up enum choices and supplies an option's default as a value variant. Text is compared
 * without regard to ASCII case, both for choice keys and for the words accepted as true. Searches
 * return the end iterator when nothing matches, which callers must test before dereferencing.
 */
#include <dideve/config/config_option.hpp>

#include <algorithm>
#include <array>

namespace dideve::config {

namespace {

// Changes only A to Z, whatever the locale; the bytes of non-ASCII UTF-8 characters pass through
// and must match exactly.
char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

} // namespace

ConfigOptionEnum::Iterator ConfigOptionEnum::find_option_from_string(std::string_view key) const {
    return std::find_if(options.begin(), options.end(), [key](const ConfigOptionEnumOption& choice) {
        return equals_ignoring_ascii_case(choice.key, key);
    });
}

ConfigOptionEnum::Iterator ConfigOptionEnum::find_option_from_value(uint32_t value) const {
    return std::find_if(options.begin(), options.end(),
                        [value](const ConfigOptionEnumOption& choice) { return choice.value == value; });
}

// Key and value must both be free. Beside a choice "Low" with value 0, "LOW" with 1 and "High"
// with 0 are refused, while "High" with 1 is accepted.
bool ConfigOptionEnum::can_add_option(std::string_view key, uint32_t value) const {
    if (options.empty()) {
        return true;
    }
    if (find_option_from_string(key) != options.end()) {
        return false;
    }
    return find_option_from_value(value) == options.end();
}

ConfigValueVariant ConfigOption::default_value() const {
    switch (type) {
    case ConfigOptionType::Enum:
        return std::get<ConfigOptionEnum>(variant).default_value;
    case ConfigOptionType::Number:
        return std::get<ConfigOptionNumber>(variant).default_value;
    case ConfigOptionType::String:
        return std::get<ConfigOptionString>(variant).default_value;
    case ConfigOptionType::Bool:
        return std::get<ConfigOptionBool>(variant).default_value;
    }
    // Reached only when type is none of the four kinds above.
    return std::monostate{};
}

// Other text is false, including "1" and the empty string. Nothing is trimmed, so "YES" is true
// but " on" is not.
bool check_config_option_bool_string(std::string_view text) {
    constexpr std::array<std::string_view, 3> truths = {"true", "on", "yes"};
    return std::any_of(truths.begin(), truths.end(),
                       [text](std::string_view truth) { return equals_ignoring_ascii_case(text, truth); });
}

} // namespace dideve::config
