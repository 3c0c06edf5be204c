// The "config_schema" section of "mod.json": one option per element of
// "options", declared in the mod's Config, then the rules that disable or
// hide an option while another holds given values. Without a Config (the
// installer's check) the options are only validated and the rules are not
// read.
#include "mods/manifest_fields.hpp"

#include <unordered_map>

namespace dideve::mods {

using json = nlohmann::json;
using config::ConfigOption;
using config::ConfigOptionType;
using config::ConfigValueVariant;

namespace {

// Names are matched exactly, so "bool" is refused as a wrong type. A new kind needs an entry here
// and also a case in the switch of parse_manifest_config_schema_option, which is what fills the
// variant.
const std::unordered_map<std::string, ConfigOptionType> config_option_map = {
    {"Enum", ConfigOptionType::Enum},
    {"Number", ConfigOptionType::Number},
    {"String", ConfigOptionType::String},
    {"Bool", ConfigOptionType::Bool},
};

// Puts the offending key in error_param and hands the error back, so a failing check fits in one
// return statement. On success the parsers leave error_param as it was.
ModOpenError schema_error(ModOpenError error, const char* key, std::string& error_param) {
    error_param = key;
    return error;
}

// A required text of an option: SchemaFieldMissing or SchemaFieldWrongType.
ModOpenError read_required_text(const json& option, const char* key, std::string& target, std::string& error_param) {
    const auto found = option.find(key);
    if (found == option.end()) {
        return schema_error(ModOpenError::SchemaFieldMissing, key, error_param);
    }
    if (!manifest_fields::get_to(*found, target)) {
        return schema_error(ModOpenError::SchemaFieldWrongType, key, error_param);
    }
    return ModOpenError::Good;
}

// An optional key that must have the JSON type `accepts` checks for.
template <typename Accepts>
bool optional_key_fits(const json& option, const char* key, Accepts accepts) {
    // An absent key passes, because the callers then read it through option.value with a fallback.
    // A present key of another type, null included, has to be refused first: value() throws when
    // it cannot convert what is stored.
    const auto found = option.find(key);
    return found == option.end() || accepts(*found);
}

// The choices are read before the default because the default is looked up among them. An option
// without "options" has no choices, so a text given as its "default" ends in SchemaDefaultInvalid.
ModOpenError parse_enum_kind(const json& option, config::ConfigOptionEnum& kind, std::string& error_param) {
    if (const auto choices = option.find("options"); choices != option.end()) {
        std::vector<std::string> texts;
        if (!manifest_fields::get_string_array(*choices, texts)) {
            return schema_error(ModOpenError::SchemaFieldWrongType, "options", error_param);
        }
        for (std::size_t i = 0; i < texts.size(); i++) {
            // The position in the array becomes the value of the choice: ["Low", "High"] gives Low
            // 0 and High 1. The check runs before the choice is added, so it compares with the
            // earlier ones only; ["Low", "Low"] stops at index 1.
            if (!kind.can_add_option(texts[i], static_cast<uint32_t>(i))) {
                return schema_error(ModOpenError::DuplicateEnumStrings, "options", error_param);
            }
            kind.options.emplace_back(i, texts[i]);
        }
    }
    if (const auto default_value = option.find("default"); default_value != option.end()) {
        if (!default_value->is_string()) {
            return schema_error(ModOpenError::SchemaFieldWrongType, "default", error_param);
        }
        const auto choice = kind.find_option_from_string(default_value->get_ref<const std::string&>());
        if (choice == kind.options.end()) {
            return schema_error(ModOpenError::SchemaDefaultInvalid, "default", error_param);
        }
        // The default is kept as the value of the choice, not as its text: with ["Low", "High"],
        // "High" is stored as 1. Without a "default" key the initial value of ConfigOptionEnum
        // stays.
        kind.default_value = choice->value;
    }
    return ModOpenError::Good;
}

// All keys of a number are optional: absent numbers read as 0 and an absent "percent" as false. A
// failure can leave kind partly filled, which does no harm because the caller then drops it.
ModOpenError parse_number_kind(const json& option, config::ConfigOptionNumber& kind, std::string& error_param) {
    const auto is_number = [](const json& value) { return value.is_number(); };
    // Pairing each key with a pointer into kind lets one loop check and store the three limits.
    // The order decides which key is reported when several are wrong: with text in both "min" and
    // "max", error_param becomes "min".
    const std::pair<const char*, double*> limits[] = {{"min", &kind.min}, {"max", &kind.max}, {"step", &kind.step}};
    for (const auto& [key, target] : limits) {
        if (!optional_key_fits(option, key, is_number)) {
            return schema_error(ModOpenError::SchemaFieldWrongType, key, error_param);
        }
        *target = option.value(key, 0.0);
    }
    // Stricter than the limits: is_number_integer refuses 2.0 as well as "2", whereas "min",
    // "max", "step" and "default" take whole numbers and fractions alike, so 5 is stored as 5.0.
    if (!optional_key_fits(option, "precision", [](const json& value) { return value.is_number_integer(); })) {
        return schema_error(ModOpenError::SchemaFieldWrongType, "precision", error_param);
    }
    kind.precision = option.value("precision", int32_t{0});
    if (!optional_key_fits(option, "percent", [](const json& value) { return value.is_boolean(); })) {
        return schema_error(ModOpenError::SchemaFieldWrongType, "percent", error_param);
    }
    kind.percent = option.value("percent", false);
    if (!optional_key_fits(option, "default", is_number)) {
        return schema_error(ModOpenError::SchemaFieldWrongType, "default", error_param);
    }
    kind.default_value = option.value("default", 0.0);
    return ModOpenError::Good;
}

// Checks one element and, given a config, declares it there. The first problem found ends the
// parsing, so error_param names a single key.
ModOpenError parse_manifest_config_schema_option(const json& option, config::Config* config, std::string& error_param) {
    // An element that is not an object has no "id".
    if (!option.is_object()) {
        return schema_error(ModOpenError::SchemaFieldMissing, "id", error_param);
    }
    // The option is built up locally and reaches the config only after the last check, so a
    // refused element leaves nothing of itself there. Elements accepted before it stay declared.
    ConfigOption declared;
    ModOpenError error = read_required_text(option, "id", declared.id, error_param);
    // "name" is read only once "id" has succeeded; otherwise its result would overwrite the first
    // error.
    if (error != ModOpenError::Good ||
        (error = read_required_text(option, "name", declared.name, error_param)) != ModOpenError::Good) {
        return error;
    }
    if (const auto description = option.find("description"); description != option.end()) {
        if (!manifest_fields::get_to(*description, declared.description)) {
            return schema_error(ModOpenError::SchemaFieldWrongType, "description", error_param);
        }
    }
    const auto type = option.find("type");
    if (type == option.end()) {
        return schema_error(ModOpenError::SchemaFieldMissing, "type", error_param);
    }
    // get_ref throws on a value that is not a string, hence the is_string test before the lookup.
    // A number and an unknown name both end up at end() and share the error below.
    const auto kind =
        type->is_string() ? config_option_map.find(type->get_ref<const std::string&>()) : config_option_map.end();
    if (kind == config_option_map.end()) {
        return schema_error(ModOpenError::SchemaFieldWrongType, "type", error_param);
    }
    declared.type = kind->second;

    // Each case stores the variant struct that belongs to declared.type. The two must agree:
    // parse_config_option_dependency_matches trusts the type when it calls std::get on the
    // variant, and a mismatch would throw.
    switch (declared.type) {
    case ConfigOptionType::Enum: {
        config::ConfigOptionEnum values;
        if ((error = parse_enum_kind(option, values, error_param)) != ModOpenError::Good) {
            return error;
        }
        declared.variant = std::move(values);
        break;
    }
    case ConfigOptionType::Number: {
        config::ConfigOptionNumber values;
        if ((error = parse_number_kind(option, values, error_param)) != ModOpenError::Good) {
            return error;
        }
        declared.variant = values;
        break;
    }
    case ConfigOptionType::String: {
        config::ConfigOptionString values;
        if (!optional_key_fits(option, "default", [](const json& value) { return value.is_string(); })) {
            return schema_error(ModOpenError::SchemaFieldWrongType, "default", error_param);
        }
        values.default_value = option.value("default", std::string());
        declared.variant = std::move(values);
        break;
    }
    case ConfigOptionType::Bool: {
        config::ConfigOptionBool values;
        if (!optional_key_fits(option, "default", [](const json& value) { return value.is_boolean(); })) {
            return schema_error(ModOpenError::SchemaFieldWrongType, "default", error_param);
        }
        values.default_value = option.value("default", false);
        declared.variant = values;
        break;
    }
    }
    // With a null config the element has passed the same checks as it would otherwise, and the
    // result is simply dropped.
    if (config != nullptr) {
        config->add_option(declared);
    }
    return ModOpenError::Good;
}

// The values a rule lists: booleans for a Bool source, choice values for an
// Enum source (up to the first text that names no choice), none otherwise.
std::vector<ConfigValueVariant> parse_config_option_dependency_matches(const json& matches,
                                                                       const ConfigOption& source) {
    std::vector<ConfigValueVariant> values;
    // A Bool source takes a bare boolean: "matches": true gives one value, while "matches": [true]
    // gives none and so makes the rule unusable.
    if (source.type == ConfigOptionType::Bool) {
        if (matches.is_boolean()) {
            values.emplace_back(matches.get<bool>());
        }
        return values;
    }
    if (source.type != ConfigOptionType::Enum) {
        return values;
    }
    std::vector<std::string> keys;
    if (!manifest_fields::get_string_array(matches, keys)) {
        return values;
    }
    const auto& choices = std::get<config::ConfigOptionEnum>(source.variant);
    for (const std::string& key : keys) {
        // Texts are translated to the numeric values that the enum option holds. With choices Low
        // 0 and High 1, ["High", "Low"] becomes 1, 0. If the very first text is unknown, the list
        // stays empty and parse_rule refuses the rule.
        const auto choice = choices.find_option_from_string(key);
        if (choice == choices.options.end()) {
            break;
        }
        values.emplace_back(choice->value);
    }
    return values;
}

// One rule ("disabled_from" or "hidden_from") of an option; false when it
// is present but unusable.
bool parse_rule(const json& option, const char* key, config::Config& config, bool hides) {
    // An absent rule counts as success, since both rules are optional.
    const auto rule = option.find(key);
    if (rule == option.end()) {
        return true;
    }
    if (!rule->is_object()) {
        return false;
    }
    const auto source_id = rule->find("id");
    // The tests rely on short-circuiting: get_ref is reached only for a string. The source must
    // already be declared in the config, which is why rules are parsed after all options; a rule
    // may thus name an option that comes later in the array.
    if (source_id == rule->end() || !source_id->is_string() ||
        !config.has_option(source_id->get_ref<const std::string&>())) {
        return false;
    }
    const auto matches = rule->find("matches");
    if (matches == rule->end()) {
        return false;
    }
    const std::string& source = source_id->get_ref<const std::string&>();
    const std::vector<ConfigValueVariant> values =
        parse_config_option_dependency_matches(*matches, config.get_option(source));
    // This one test covers several cases: a Number or String source, "matches" of the wrong type,
    // and an empty list. A rule without values could never apply.
    if (values.empty()) {
        return false;
    }
    // at() and get_ref would throw on a missing or non-text "id", but the pass that declared the
    // options has already refused such elements.
    const std::string& dependent = option.at("id").get_ref<const std::string&>();
    if (hides) {
        config.add_option_hidden_dependency(dependent, source, values);
    } else {
        config.add_option_disable_dependency(dependent, source, values);
    }
    return true;
}

// "disabled_from" is handled first, so it is the one reported when both rules are unusable, and by
// the time "hidden_from" fails the disabling rule may already be in the config.
ModOpenError parse_config_option_dependencies(const json& option, config::Config& config) {
    if (!parse_rule(option, "disabled_from", config, false)) {
        return ModOpenError::DisableDependencyInvalid;
    }
    if (!parse_rule(option, "hidden_from", config, true)) {
        return ModOpenError::HiddenDependencyInvalid;
    }
    return ModOpenError::Good;
}

} // namespace

ModOpenError parse_manifest_config_schema(const json& root, config::Config* config, std::string& error_param) {
    const auto schema = root.find("config_schema");
    // The section is optional: a manifest without it is valid and declares no options. Once it is
    // present, "options" is required, though the array may be empty.
    if (schema == root.end()) {
        return ModOpenError::Good;
    }
    if (!schema->is_object()) {
        error_param = "config_schema";
        return ModOpenError::ManifestFieldWrongType;
    }
    const auto options = schema->find("options");
    if (options == schema->end()) {
        error_param = "options";
        return ModOpenError::SchemaFieldMissing;
    }
    if (!options->is_array()) {
        error_param = "options";
        return ModOpenError::ManifestFieldWrongType;
    }
    // First pass: declares the options, or just validates them when config is null. It must finish
    // before the rules are read, because they look up their source by id.
    for (const json& option : *options) {
        if (const ModOpenError error = parse_manifest_config_schema_option(option, config, error_param);
            error != ModOpenError::Good) {
            return error;
        }
    }
    if (config == nullptr) {
        return ModOpenError::Good;
    }
    // Second pass over the same elements, now known to be objects with a text "id". A failure
    // returns at once and leaves the options and earlier rules in the config, so the caller must
    // not take a filled config for success.
    for (const json& option : *options) {
        const ModOpenError error = parse_config_option_dependencies(option, *config);
        if (error != ModOpenError::Good) {
            // The rule parser reports only an error code, so the key is derived from it here.
            error_param = error == ModOpenError::DisableDependencyInvalid ? "disabled_from" : "hidden_from";
            return error;
        }
    }
    return ModOpenError::Good;
}

} // namespace dideve::mods
