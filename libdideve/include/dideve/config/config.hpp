// One group of options with their values: a settings tab or a mod's
// configuration. Values are stored at once, or, when the group requires
// confirmation, kept as temporary values until they are applied or reverted.
// A Config has no lock of its own; its owner serialises access.
#pragma once

#include <dideve/config/config_option.hpp>
#include <dideve/config/config_schema.hpp>
#include <dideve/config/config_value.hpp>

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace dideve::config {

// Values are keyed by option id rather than by index. The stored and the temporary values share
// this type, so the same lookup code can read either.
struct ConfigStorage {
    std::unordered_map<std::string, ConfigValueVariant> value_map;
};

// Handed to a change callback with the new and the old value, so that one callback can tell the
// three situations apart.
enum class OptionChangeContext {
    Load = 0,
    Temporary = 1,
    Permanent = 2,
};

// What a settings page must refresh for an option.
enum class ConfigOptionUpdateType {
    Disabled = 0,
    Hidden = 1,
    EnumDetails = 2,
    EnumDisabled = 3,
    Value = 4,
    Description = 5,
};

// option_index is the option's place in declaration order, and one record can carry several kinds
// of refresh for that option.
struct ConfigOptionUpdateContext {
    size_t option_index = 0;
    std::vector<ConfigOptionUpdateType> updates;
};

using OptionChangeCallback =
    std::function<void(ConfigValueVariant new_value, ConfigValueVariant old_value, OptionChangeContext context)>;
using JsonValueParser = std::function<ConfigValueVariant(const nlohmann::json& value)>;
using JsonValueWriter = std::function<nlohmann::json(const ConfigValueVariant& value)>;

// Options are addressed in two ways: values, parsers and writers by id, but display state,
// callbacks and the set of modified options by declaration index. Code that crosses between them
// has to translate, and an index is meaningful only within the group that declared the option. All
// data members are public, so changing one directly bypasses whatever the methods do alongside.
class Config {
public:
    // A mod's configuration: its id and version are set afterwards.
    Config();
    Config(std::string name, std::string id, bool requires_confirmation);

    // For a group built with the default constructor, set the id first, then declare the options,
    // then load, as the settings fuzz target does.
    void set_id(const std::string& new_id);
    void set_mod_version(const std::string& version);

    // Declaring options. Declaration order is the option's index.
    void add_option(const ConfigOption& option);
    void add_enum_option(const std::string& option_id, const std::string& option_name,
                         const std::string& option_description, const std::vector<ConfigOptionEnumOption>& choices,
                         uint32_t default_value, bool hidden = false);
    void add_number_option(const std::string& option_id, const std::string& option_name,
                           const std::string& option_description, double min, double max, double step,
                           int32_t precision, bool percent, double default_value, bool hidden = false);
    // Takes no range, step or precision, unlike add_number_option; the caller picks only the
    // default.
    void add_percent_number_option(const std::string& option_id, const std::string& option_name,
                                   const std::string& option_description, double default_value, bool hidden = false);
    void add_string_option(const std::string& option_id, const std::string& option_name,
                           const std::string& option_description, const std::string& default_value,
                           bool hidden = false);
    void add_bool_option(const std::string& option_id, const std::string& option_name,
                         const std::string& option_description, bool default_value, bool hidden = false);

    const ConfigOption& get_option(size_t index) const;
    const ConfigOption& get_option(const std::string& option_id) const;
    bool has_option(const std::string& option_id) const;
    ConfigValueVariant get_option_default_value(const std::string& option_id) const;
    // Returns the live member, not a copy, so options declared later show up through the same
    // reference.
    const ConfigSchema& get_config_schema() const { return schema; }

    // Values.
    ConfigValueVariant get_option_value(const std::string& option_id) const;
    ConfigValueVariant get_temp_option_value(const std::string& option_id) const;
    ConfigValueVariant get_option_value_from_storage(const std::string& option_id, const ConfigStorage& from) const;
    // Exposes the stored values only. A change still waiting for confirmation sits in temp_storage
    // and is not visible here.
    const ConfigStorage& get_config_storage() const { return storage; }
    void set_option_value(const std::string& option_id, const ConfigValueVariant& value);
    void update_option_value(const std::string& option_id, const ConfigValueVariant& value);
    void apply_option_value(const ConfigOption& option);
    void apply_option_value(const std::string& option_id);
    void revert_temp_config();
    // Looks only at whether any index is recorded as modified and compares no values itself, so
    // its answer is as current as modified_options.
    bool is_dirty() const { return !modified_options.empty(); }
    void add_option_change_callback(const std::string& option_id, OptionChangeCallback callback);
    void determine_changed_option(const std::string& option_id);
    void try_call_option_change_callback(const std::string& option_id, const ConfigValueVariant& new_value,
                                         const ConfigValueVariant& old_value, OptionChangeContext context);

    // Display state.
    void update_option_description(const std::string& option_id, const std::string& text);
    void update_option_enum_details(const std::string& option_id, const std::string& text);
    std::string get_enum_option_details(size_t index) const;
    void report_config_option_update(size_t index, ConfigOptionUpdateType type);

    // Rules that disable or hide options.
    void add_option_disable_dependency(const std::string& dependent_id, const std::string& source_id,
                                       const std::vector<ConfigValueVariant>& values);
    void add_option_hidden_dependency(const std::string& dependent_id, const std::string& source_id,
                                      const std::vector<ConfigValueVariant>& values);
    // Lets callers list enumerators directly instead of building a vector of variants. With no
    // choices at all the constraint still holds, so such a call compiles and passes an empty list.
    template <typename... Choices>
    requires(std::is_enum_v<Choices>&&...) void add_option_disable_dependency(const std::string& dependent_id,
                                                                              const std::string& source_id,
                                                                              Choices... choices) {
        // A vector is not an enum, so the constraint rules this template out and the call reaches
        // the overload taking a list instead of recursing.
        add_option_disable_dependency(dependent_id, source_id, enum_values(choices...));
    }
    template <typename... Choices>
    requires(std::is_enum_v<Choices>&&...) void add_option_hidden_dependency(const std::string& dependent_id,
                                                                             const std::string& source_id,
                                                                             Choices... choices) {
        add_option_hidden_dependency(dependent_id, source_id, enum_values(choices...));
    }
    void derive_option_dependencies(size_t source_index);
    void derive_all_config_option_dependencies();
    void update_option_disabled(size_t index, bool disabled);
    void update_option_disabled(const std::string& option_id, bool disabled);
    void update_option_hidden(size_t index, bool hidden);
    void update_option_hidden(const std::string& option_id, bool hidden);
    bool is_config_option_hidden(size_t index) const;
    // The choice is named by its numeric value and the option by id, while the matching getter
    // below takes the option's index.
    void update_enum_option_disabled(const std::string& option_id, uint32_t choice_value, bool disabled);
    bool get_enum_option_disabled(size_t index, uint32_t choice_value) const;

    // The JSON file.
    nlohmann::json get_storage_json() const;
    // The result must always survive dump(), since saving depends on it. The JSON library throws
    // on strings that are not valid UTF-8, and the settings fuzz target aborts if that happens
    // after a load.
    nlohmann::json get_json_config() const;
    bool save_config_json(const nlohmann::json& value);
    bool save_config();
    // validate receives the parsed document by mutable reference and returns whether to accept it;
    // a mod's check can, for example, demand a matching "mod_id" and an object under "storage".
    // The default is an empty function, which throws when called, so it has to be tested first.
    bool load_config(const std::function<bool(nlohmann::json&)>& validate = {});
    ConfigValueVariant parse_config_option_json_value(const nlohmann::json& value, const ConfigOption& option) const;
    nlohmann::json* get_config_storage_root(nlohmann::json* value) const;

    std::string name;
    std::string id;
    bool requires_confirmation = false;
    // Holds declaration indices, whereas the values themselves are found by id.
    std::unordered_set<size_t> modified_options;
    bool loaded = false;
    bool is_mod_config = false;
    std::string file_name;
    std::string mod_version;
    ConfigSchema schema;
    ConfigStorage storage;
    ConfigStorage temp_storage;
    // The map has room for one callback per option, so a second one for the same option cannot be
    // kept beside the first.
    std::unordered_map<size_t, OptionChangeCallback> option_change_callbacks;
    // Both this and save_callback start out empty, and calling an empty std::function throws, so
    // test them before use.
    std::function<void()> load_callback;
    std::function<void()> save_callback;
    std::vector<ConfigOptionUpdateContext> option_updates;
    // Kept apart from hidden_options, so an option can be disabled and hidden at once and lose one
    // state without losing the other.
    std::unordered_set<size_t> disabled_options;
    std::unordered_set<size_t> hidden_options;
    std::unordered_map<size_t, std::string> enum_option_details;
    // Option index first, then the numeric values of its choices. Const readers need find() or
    // contains() here, because operator[] would insert an entry and does not compile on a const
    // map.
    std::unordered_map<size_t, std::unordered_set<uint32_t>> enum_options_disabled;
    // Keyed by option id. If an option has both a parser and a writer, the parser must understand
    // what the writer produces, or a saved value would not load back.
    std::unordered_map<std::string, JsonValueParser> json_value_parsers;
    std::unordered_map<std::string, JsonValueWriter> json_value_writers;

private:
    // Each enumerator is cast to uint32_t before it is wrapped, the same type enum options use for
    // their default. A negative enumerator would wrap around: -1 becomes 4294967295.
    template <typename... Choices>
    static std::vector<ConfigValueVariant> enum_values(Choices... choices) {
        return {ConfigValueVariant(static_cast<uint32_t>(choices))...};
    }
    // Ids given to the reporting operations must be declared: a missing id
    // throws rather than landing on another option's index.
    size_t index_of(const std::string& option_id) const;
    // Takes the store as an argument, so one lookup serves both the stored and the temporary
    // values.
    ConfigValueVariant value_in(const ConfigStorage& from, const std::string& option_id) const;
    ConfigValueVariant current_value(const std::string& option_id) const;
    std::string file_path() const;
    // Success is the return value and the document arrives through out, so check the result before
    // using out.
    bool read_file(nlohmann::json& out) const;
};

} // namespace dideve::config
