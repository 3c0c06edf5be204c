/*
 * Turns the values of some options into disabled and hidden flags on others. Rules are registered
 * by id but stored by index; derive_option_dependencies evaluates those of one source option
 * against its current value and passes the results to the update methods. Those change the sets of
 * flagged indices and queue an update for the option. Disabled enum choices are kept apart, per
 * option, and are set by callers rather than by rules.
 */
#include <dideve/config/config.hpp>

namespace dideve::config {

// Both options must have been added already, since index_of throws for an unknown id.
void Config::add_option_disable_dependency(const std::string& dependent_id, const std::string& source_id,
                                           const std::vector<ConfigValueVariant>& values) {
    schema.disable_dependencies.add_option_dependency(index_of(dependent_id), index_of(source_id), values);
}

void Config::add_option_hidden_dependency(const std::string& dependent_id, const std::string& source_id,
                                          const std::vector<ConfigValueVariant>& values) {
    schema.hidden_dependencies.add_option_dependency(index_of(dependent_id), index_of(source_id), values);
}

// One pass is enough, without following chains: rules read values, and this changes only flags, so
// a dependent's own dependents are unaffected.
void Config::derive_option_dependencies(size_t source_index) {
    const ConfigValueVariant value = current_value(schema.options[source_index].id);
    for (const auto& [dependent, holds] : schema.disable_dependencies.check_option_dependencies(source_index, value)) {
        update_option_disabled(dependent, holds);
    }
    // A hidden rule never shows an option declared hidden: what shows one
    // is a caller's own update_option_hidden.
    for (const auto& [dependent, holds] : schema.hidden_dependencies.check_option_dependencies(source_index, value)) {
        if (!get_option(dependent).hidden) {
            update_option_hidden(dependent, holds);
        }
    }
}

// Treats each option in turn as a source; one that nothing depends on yields no results.
void Config::derive_all_config_option_dependencies() {
    for (size_t index = 0; index < schema.options.size(); ++index) {
        derive_option_dependencies(index);
    }
}

namespace {

// True when the flag changed.
bool set_membership(std::unordered_set<size_t>& set, size_t index, bool member) {
    if (member) {
        return set.insert(index).second;
    }
    return set.erase(index) != 0;
}

} // namespace

void Config::update_option_disabled(size_t index, bool disabled) {
    // An update is queued only when the flag really changes, so deriving the same rules again adds
    // nothing.
    if (set_membership(disabled_options, index, disabled)) {
        report_config_option_update(index, ConfigOptionUpdateType::Disabled);
    }
}

void Config::update_option_disabled(const std::string& option_id, bool disabled) {
    update_option_disabled(index_of(option_id), disabled);
}

void Config::update_option_hidden(size_t index, bool hidden) {
    if (set_membership(hidden_options, index, hidden)) {
        report_config_option_update(index, ConfigOptionUpdateType::Hidden);
    }
}

void Config::update_option_hidden(const std::string& option_id, bool hidden) {
    update_option_hidden(index_of(option_id), hidden);
}

bool Config::is_config_option_hidden(size_t index) const { return hidden_options.contains(index); }

void Config::update_enum_option_disabled(const std::string& option_id, uint32_t choice_value, bool disabled) {
    const size_t index = index_of(option_id);
    // Creates an empty set on the first use for this option. Unlike the whole-option flags, an
    // update is queued even if the choice was already in the requested state.
    std::unordered_set<uint32_t>& choices = enum_options_disabled[index];
    if (disabled) {
        choices.insert(choice_value);
    } else {
        choices.erase(choice_value);
    }
    report_config_option_update(index, ConfigOptionUpdateType::EnumDisabled);
}

bool Config::get_enum_option_disabled(size_t index, uint32_t choice_value) const {
    // A choice counts as enabled unless it was disabled explicitly, so an option without an entry
    // has no disabled choices.
    const auto found = enum_options_disabled.find(index);
    return found != enum_options_disabled.end() && found->second.contains(choice_value);
}

} // namespace dideve::config
