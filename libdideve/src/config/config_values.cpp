/*
 * Reads and changes option values, with an optional stage of pending edits. Without confirmation a
 * new value goes straight to storage; with it, the value waits in temp_storage until it is applied
 * or reverted, and modified_options lists the indices where the two differ. Change callbacks run
 * after the new value is stored, with a context that tells pending, permanent and loaded changes
 * apart. Dependencies are derived from the current value, so they follow pending edits too.
 */
#include <dideve/config/config.hpp>
#include <dideve/utf8_text.hpp>

namespace dideve::config {

namespace {

// Text reaches settings from text fields and from mods; stored as it came,
// one bad byte would make every later save of the file fail.
ConfigValueVariant storable(const ConfigValueVariant& value) {
    const auto* text = std::get_if<std::string>(&value);
    return text == nullptr ? value : ConfigValueVariant(with_valid_utf8(*text));
}

} // namespace

// An id without an entry falls back to the option's default, and an id unknown to the schema gives
// an empty value.
ConfigValueVariant Config::value_in(const ConfigStorage& from, const std::string& option_id) const {
    const auto found = from.value_map.find(option_id);
    if (found == from.value_map.end()) {
        return get_option_default_value(option_id);
    }
    return found->second;
}

ConfigValueVariant Config::get_option_value(const std::string& option_id) const { return value_in(storage, option_id); }

ConfigValueVariant Config::get_temp_option_value(const std::string& option_id) const {
    return value_in(temp_storage, option_id);
}

ConfigValueVariant Config::get_option_value_from_storage(const std::string& option_id,
                                                         const ConfigStorage& from) const {
    return value_in(from, option_id);
}

// A pending change already drives what the page shows.
ConfigValueVariant Config::current_value(const std::string& option_id) const {
    return requires_confirmation ? get_temp_option_value(option_id) : get_option_value(option_id);
}

// Quietly ignores an id that has no entry in the target storage. No Value update is queued here;
// update_option_value adds that.
void Config::set_option_value(const std::string& option_id, const ConfigValueVariant& value) {
    ConfigStorage& target = requires_confirmation ? temp_storage : storage;
    const auto found = target.value_map.find(option_id);
    if (found == target.value_map.end()) {
        return;
    }
    // Copied before the entry is overwritten, because the callback receives both values.
    const ConfigValueVariant old_value = found->second;
    const ConfigValueVariant new_value = storable(value);
    found->second = new_value;
    if (requires_confirmation) {
        determine_changed_option(option_id);
        try_call_option_change_callback(option_id, new_value, old_value, OptionChangeContext::Temporary);
    } else {
        try_call_option_change_callback(option_id, new_value, old_value, OptionChangeContext::Permanent);
    }
    // Has to follow the store, as the rules read the value back through current_value.
    derive_option_dependencies(index_of(option_id));
}

void Config::update_option_value(const std::string& option_id, const ConfigValueVariant& value) {
    // Looked up first, so an unknown id throws here instead of being ignored by set_option_value.
    const size_t index = index_of(option_id);
    set_option_value(option_id, value);
    report_config_option_update(index, ConfigOptionUpdateType::Value);
}

void Config::determine_changed_option(const std::string& option_id) {
    const size_t index = index_of(option_id);
    // Setting an option back to its stored value removes the mark: with 1 stored, a pending 3
    // inserts the index and a pending 1 erases it.
    if (get_option_value(option_id) != get_temp_option_value(option_id)) {
        modified_options.insert(index);
    } else {
        modified_options.erase(index);
    }
}

void Config::try_call_option_change_callback(const std::string& option_id, const ConfigValueVariant& new_value,
                                             const ConfigValueVariant& old_value, OptionChangeContext context) {
    const auto index = schema.options_by_id.find(option_id);
    if (index == schema.options_by_id.end()) {
        return;
    }
    const auto callback = option_change_callbacks.find(index->second);
    if (callback == option_change_callbacks.end()) {
        return;
    }
    // Outside loading, an unchanged value causes no call. save_config can therefore apply every
    // option and notify only those that differ.
    if (context == OptionChangeContext::Load || new_value != old_value) {
        callback->second(new_value, old_value, context);
    }
}

// Leaves modified_options to the caller: save_config clears it whole, and the overload taking an
// id erases one index.
void Config::apply_option_value(const ConfigOption& option) {
    const ConfigValueVariant stored = get_option_value(option.id);
    const ConfigValueVariant temporary = get_temp_option_value(option.id);
    storage.value_map[option.id] = temporary;
    try_call_option_change_callback(option.id, temporary, stored, OptionChangeContext::Permanent);
}

void Config::apply_option_value(const std::string& option_id) {
    const auto index = schema.options_by_id.find(option_id);
    if (index == schema.options_by_id.end()) {
        return;
    }
    apply_option_value(schema.options[index->second]);
    modified_options.erase(index->second);
}

// Discards pending edits. With 1 stored and 3 pending, the callback gets 1 as the new value and 3
// as the old, in the Temporary context.
void Config::revert_temp_config() {
    if (!requires_confirmation) {
        return;
    }
    modified_options.clear();
    for (const ConfigOption& option : schema.options) {
        const ConfigValueVariant temporary = get_temp_option_value(option.id);
        const ConfigValueVariant stored = get_option_value(option.id);
        temp_storage.value_map[option.id] = stored;
        try_call_option_change_callback(option.id, stored, temporary, OptionChangeContext::Temporary);
    }
    // Queues a Value update for every option, changed or not.
    for (size_t index = 0; index < schema.options.size(); ++index) {
        report_config_option_update(index, ConfigOptionUpdateType::Value);
    }
    // Comes last, since the rules read temp_storage and need the restored values.
    derive_all_config_option_dependencies();
}

void Config::add_option_change_callback(const std::string& option_id, OptionChangeCallback callback) {
    // Each option has one callback: a later call replaces the earlier one, and an unknown id
    // throws.
    option_change_callbacks[index_of(option_id)] = std::move(callback);
}

} // namespace dideve::config
