/*
 * Builds a config's list of options and the bookkeeping around it. The typed add methods end in
 * add_option, which appends to schema.options, maps the id to the position and seeds storage with
 * the default. That position then identifies the option in the hidden flags, the enum details and
 * the queued updates, so an entry must keep its place once added. Changes to a description or to
 * enum details are queued in option_updates through report_config_option_update.
 */
#include <dideve/config/config.hpp>

#include <stdexcept>

namespace dideve::config {

Config::Config() : name("Mod Config"), is_mod_config(true) {}

// file_name is built from this->id because the parameter id has been moved from by then. Members
// initialise in declaration order, so id has to be declared before file_name.
Config::Config(std::string name, std::string id, bool requires_confirmation)
    : name(std::move(name)), id(std::move(id)), requires_confirmation(requires_confirmation),
      file_name(this->id + ".json") {}

// Keeps file_name in step with the id: "abc" gives "abc.json". A file already saved under the
// former name is not moved.
void Config::set_id(const std::string& new_id) {
    id = new_id;
    file_name = new_id + ".json";
}

void Config::set_mod_version(const std::string& version) { mod_version = version; }

void Config::add_option(const ConfigOption& option) {
    schema.options.push_back(option);
    // The option is already in the list, so its index is size minus one: the third option added
    // gets 2.
    schema.options_by_id[option.id] = schema.options.size() - 1;
    const ConfigValueVariant default_value = option.default_value();
    storage.value_map[option.id] = default_value;
    // An option declared hidden starts hidden; only an explicit
    // update_option_hidden shows it.
    if (option.hidden) {
        hidden_options.insert(schema.options.size() - 1);
    }
    // With confirmation, edits go to temp_storage, and set_option_value ignores an id that has no
    // entry there, so the default is seeded in both maps.
    if (requires_confirmation) {
        temp_storage.value_map[option.id] = default_value;
    }
}

namespace {

// type and kind must agree: ConfigOption::default_value picks the variant's alternative by type,
// and std::get throws std::bad_variant_access on a mismatch.
template <typename Kind>
ConfigOption make_option(const std::string& id, const std::string& name, const std::string& description, bool hidden,
                         ConfigOptionType type, Kind kind) {
    ConfigOption option;
    option.id = id;
    option.name = name;
    option.description = description;
    option.hidden = hidden;
    option.type = type;
    option.variant = std::move(kind);
    return option;
}

} // namespace

// default_value is the value of a choice, not its position in choices.
void Config::add_enum_option(const std::string& option_id, const std::string& option_name,
                             const std::string& option_description, const std::vector<ConfigOptionEnumOption>& choices,
                             uint32_t default_value, bool hidden) {
    add_option(make_option(option_id, option_name, option_description, hidden, ConfigOptionType::Enum,
                           ConfigOptionEnum{choices, default_value}));
}

// The range and step are stored as given and the default is not clamped to them. A precision of 0
// also makes the value be saved as a whole number.
void Config::add_number_option(const std::string& option_id, const std::string& option_name,
                               const std::string& option_description, double min, double max, double step,
                               int32_t precision, bool percent, double default_value, bool hidden) {
    add_option(make_option(option_id, option_name, option_description, hidden, ConfigOptionType::Number,
                           ConfigOptionNumber{min, max, step, precision, percent, default_value}));
}

void Config::add_percent_number_option(const std::string& option_id, const std::string& option_name,
                                       const std::string& option_description, double default_value, bool hidden) {
    add_number_option(option_id, option_name, option_description, 0.0, 100.0, 1.0, 0, true, default_value, hidden);
}

void Config::add_string_option(const std::string& option_id, const std::string& option_name,
                               const std::string& option_description, const std::string& default_value, bool hidden) {
    add_option(make_option(option_id, option_name, option_description, hidden, ConfigOptionType::String,
                           ConfigOptionString{default_value}));
}

void Config::add_bool_option(const std::string& option_id, const std::string& option_name,
                             const std::string& option_description, bool default_value, bool hidden) {
    add_option(make_option(option_id, option_name, option_description, hidden, ConfigOptionType::Bool,
                           ConfigOptionBool{default_value}));
}

// Throws on a bad index, whereas get_option_default_value answers an unknown id with an empty
// value.
const ConfigOption& Config::get_option(size_t index) const {
    if (index >= schema.options.size()) {
        throw std::out_of_range("Option index out of range: " + std::to_string(index));
    }
    return schema.options[index];
}

const ConfigOption& Config::get_option(const std::string& option_id) const {
    return schema.options[index_of(option_id)];
}

bool Config::has_option(const std::string& option_id) const { return schema.options_by_id.contains(option_id); }

ConfigValueVariant Config::get_option_default_value(const std::string& option_id) const {
    const auto found = schema.options_by_id.find(option_id);
    if (found == schema.options_by_id.end()) {
        return std::monostate{};
    }
    return schema.options[found->second].default_value();
}

// The throwing lookup behind the methods that take an id. They call it before changing anything,
// so an unknown id leaves the config as it was.
size_t Config::index_of(const std::string& option_id) const {
    const auto found = schema.options_by_id.find(option_id);
    if (found == schema.options_by_id.end()) {
        throw std::out_of_range("Option ID not found: " + option_id);
    }
    return found->second;
}

void Config::update_option_description(const std::string& option_id, const std::string& text) {
    const size_t index = index_of(option_id);
    schema.options[index].description = text;
    report_config_option_update(index, ConfigOptionUpdateType::Description);
}

void Config::update_option_enum_details(const std::string& option_id, const std::string& text) {
    const size_t index = index_of(option_id);
    enum_option_details[index] = text;
    report_config_option_update(index, ConfigOptionUpdateType::EnumDetails);
}

// An option without details is normal and gives an empty string; the index itself is not checked
// against the list.
std::string Config::get_enum_option_details(size_t index) const {
    const auto found = enum_option_details.find(index);
    return found == enum_option_details.end() ? std::string() : found->second;
}

// Keeps one entry per option and appends each kind of update in call order, repeats included.
// Value for 2, Hidden for 2, then Value for 5 gives {2, {Value, Hidden}} and {5, {Value}}.
void Config::report_config_option_update(size_t index, ConfigOptionUpdateType type) {
    for (ConfigOptionUpdateContext& entry : option_updates) {
        if (entry.option_index == index) {
            entry.updates.push_back(type);
            return;
        }
    }
    option_updates.push_back({index, {type}});
}

} // namespace dideve::config
