/*
 * Lets an option of one config be shown on the page of another, with an optional header in front
 * of it or an action label in place of a switch. The config:: functions record these choices in
 * one shared registry, keyed by config and option. A page then calls PlacedOptionRows::render,
 * which looks up the options placed on it, builds their rows and remembers what each one shows.
 * Later calls to poll compare that with the configs and update the rows that differ. Choices must
 * be recorded before a page is rendered, since rows already built do not read the registry again.
 */
#include "settings_save.hpp"

#include <dideveui/config_modal.hpp>
#include <dideveui/option_placement.hpp>
#include <dideveui/theme.hpp>
#include <dideveui/ui_label.hpp>

#include <map>
#include <stdexcept>
#include <utility>

namespace dideveui {

namespace {

namespace cfg = dideve::config;

// An empty value function is allowed and gives a header with only a title and a line.
struct OptionSection {
    std::string title;
    std::function<std::string()> value;
};

// placement maps an option's key to its page, and placed maps a page to its options in the order
// they were added. The two describe the same thing from both sides and must change together.
// sections and actions use the same keys as placement.
struct Registries {
    std::map<std::string, std::string> placement;
    std::map<std::string, std::vector<PlacedOption>> placed;
    std::map<std::string, OptionSection> sections;
    std::map<std::string, std::string> actions;
};

// Created at the first call, so other code may register options even while static objects are
// still being initialized.
Registries& registries() {
    static Registries created;
    return created;
}

// Config "a" and option "b" give "a/b". The config is part of the key because two configs may use
// the same option ID.
std::string option_key(const std::string& config_id, const std::string& option_id) {
    return config_id + "/" + option_id;
}

// The header in front of an option, with a value that follows its source.
class ConfigSectionRow : public Element {
public:
    ConfigSectionRow(ResourceId id, Element* parent, const OptionSection& section)
        : Element(id, parent, event_mask(EventType::Update), "div", false), value(section.value) {
        set_display(Display::Flex);
        set_flex_direction(FlexDirection::Row);
        set_align_items(AlignItems::Center);
        set_gap(18);
        set_height(54);
        set_margin_top(12);
        set_padding_left(24);
        set_padding_right(18);
        ContextId context = get_current_context();
        auto* title = context.create_element<Label>(this, section.title, theme::Typography::Caption);
        title->set_color(Color{143, 239, 245, 255});
        title->set_white_space(WhiteSpace::NoWrap);
        auto* line = context.create_element<Element>(this, 0u, "div", false);
        line->set_flex_grow(1);
        line->set_height(1.5f);
        line->set_background_color(theme::color::BorderSoft);
        if (value) {
            value_label = context.create_element<Label>(this, "", theme::Typography::Heading);
            value_label->set_font_size(30);
            value_label->set_color(theme::color::Success);
            // Starts the chain of updates that process_event keeps going. A header without a value
            // never starts it.
            queue_update();
        }
    }
    // Asks the source for its text at every update, but touches the label only when the text
    // differs. shown starts empty, as the label does, so an empty first text changes nothing.
    void process_event(const Event& event) override {
        if (event.type != EventType::Update || !value)
            return;
        std::string text = value();
        if (text != shown) {
            shown = text;
            value_label->set_text(shown);
        }
        // Each update queues the next one; without this the value would be read once and then
        // stand still.
        queue_update();
    }
    std::string_view get_type_name() override { return "ConfigSectionRow"; }

private:
    Label* value_label = nullptr;
    std::function<std::string()> value;
    std::string shown;
};

// A config that requires confirmation keeps edits as temporary values until they are confirmed,
// and the rows have to show and compare those.
cfg::ConfigValueVariant value_in_effect(const cfg::Config& config, const std::string& option_id) {
    return config.requires_confirmation ? config.get_temp_option_value(option_id) : config.get_option_value(option_id);
}

} // namespace

// Placing an option again moves it, so it is on at most one foreign page at a time. Naming its own
// config as the page just removes the placement, and the option counts as being at home again.
void config::place_option(const std::string& config_id, const std::string& option_id, const std::string& page_id,
                          bool at_top) {
    Registries& all = registries();
    std::string key = option_key(config_id, option_id);
    if (auto found = all.placement.find(key); found != all.placement.end()) {
        std::erase_if(all.placed[found->second], [&](const PlacedOption& placed) {
            return placed.config_id == config_id && placed.option_id == option_id;
        });
        // Only now, since the erase above still reads the old page through this iterator.
        all.placement.erase(found);
    }
    if (page_id != config_id) {
        all.placement[key] = page_id;
        all.placed[page_id].push_back({config_id, option_id, at_top});
    }
}

void config::set_option_section(const std::string& config_id, const std::string& option_id, const std::string& title,
                                std::function<std::string()> value) {
    registries().sections[option_key(config_id, option_id)] = {title, std::move(value)};
}

void config::set_option_action(const std::string& config_id, const std::string& option_id, const std::string& label) {
    registries().actions[option_key(config_id, option_id)] = label;
}

// Looks the page up with find, so asking about an unknown page does not add it. The reference is
// to the registry's own vector, or to a shared empty one, and a later place_option can change what
// it holds.
const std::vector<PlacedOption>& placed_options(const std::string& page_id) {
    static const std::vector<PlacedOption> none;
    const auto& placed = registries().placed;
    auto found = placed.find(page_id);
    return found != placed.end() ? found->second : none;
}

bool option_placed_elsewhere(const std::string& config_id, const std::string& option_id) {
    return registries().placement.contains(option_key(config_id, option_id));
}

// Makes the header, if one is set, and then the row that fits the option's type. Gives null for a
// type the switch does not know, so callers must check the result.
ConfigOptionElement* create_option_row(ContextId context, Element* parent, cfg::Config* config, size_t option_index,
                                       OptionValueCallback set_value, OptionHoverCallback hovered) {
    const cfg::ConfigOption& option = config->get_option(option_index);
    std::string key = option_key(config->id, option.id);
    const Registries& all = registries();
    if (auto section = all.sections.find(key); section != all.sections.end())
        context.create_element<ConfigSectionRow>(parent, section->second);
    ConfigOptionElement* row = nullptr;
    auto action = all.actions.find(key);
    // The action label counts only for a Bool option; any other type gets its usual row.
    if (action != all.actions.end() && option.type == cfg::ConfigOptionType::Bool) {
        row = context.create_element<ConfigOptionAction>(parent, option.id, option_index, config, set_value, hovered,
                                                         action->second);
    } else {
        switch (option.type) {
        case cfg::ConfigOptionType::Enum:
            row = context.create_element<ConfigOptionEnum>(parent, option.id, option_index, config, set_value, hovered);
            break;
        case cfg::ConfigOptionType::Number:
            row =
                context.create_element<ConfigOptionNumber>(parent, option.id, option_index, config, set_value, hovered);
            break;
        case cfg::ConfigOptionType::String:
            row =
                context.create_element<ConfigOptionString>(parent, option.id, option_index, config, set_value, hovered);
            break;
        case cfg::ConfigOptionType::Bool:
            row = context.create_element<ConfigOptionBool>(parent, option.id, option_index, config, set_value, hovered);
            break;
        }
    }
    if (row == nullptr)
        return nullptr;
    row->update_disabled();
    row->update_hidden();
    return row;
}

// Makes either the top rows or the others, depending on at_top, and returns how many. Rows are
// added to those of earlier calls, so one object can poll both groups.
size_t PlacedOptionRows::render(ContextId context, Element* parent, const std::string& page_id, bool at_top,
                                const HoverCallback& hovered) {
    size_t made = 0;
    for (const PlacedOption& placed : placed_options(page_id)) {
        if (placed.at_top != at_top)
            continue;
        cfg::Config* config = nullptr;
        try {
            config = &config::get_config(placed.config_id);
        } catch (const std::runtime_error&) {
            // A placement may name a config that cannot be found; it is passed over and the
            // remaining ones are still shown.
            continue;
        }
        if (!config->has_option(placed.option_id))
            continue;
        size_t index = 0;
        // The loop has no end check of its own and relies on has_option above having found the ID.
        while (config->get_option(index).id != placed.option_id)
            ++index;
        // The row's own edit is what it shows already: remembering it keeps
        // a later change back to the earlier value from going unseen.
        size_t slot = rows.size();
        // The slot is the index the row will get once it is pushed below. An index is captured
        // rather than a reference because rows may reallocate as it grows, and the size check
        // covers a call made before the push.
        auto set_value = [this, config, slot](const std::string& option_id, cfg::ConfigValueVariant value) {
            config->set_option_value(option_id, value);
            if (slot < rows.size())
                rows[slot].value = value_in_effect(*config, option_id);
            // An edit that awaits confirmation is only temporary, so it is not saved here.
            if (!config->requires_confirmation)
                save_settings(*config);
        };
        auto hover = [config, hovered](const std::string& option_id) {
            if (hovered)
                hovered(config, option_id);
        };
        ConfigOptionElement* row = create_option_row(context, parent, config, index, set_value, hover);
        if (row == nullptr)
            continue;
        // Records the state the new row was built with, so the first poll updates it only if
        // something has changed since.
        rows.push_back({row, config, index, config->is_config_option_hidden(index),
                        config->disabled_options.contains(index), value_in_effect(*config, placed.option_id)});
        ++made;
    }
    return made;
}

// Compares each row with its config and updates only the parts that differ. This is how a row
// follows changes made elsewhere, such as another option that hides or disables it.
void PlacedOptionRows::poll() {
    for (Row& row : rows) {
        bool hidden = row.config->is_config_option_hidden(row.option_index);
        if (hidden != row.hidden) {
            row.hidden = hidden;
            row.element->update_hidden();
        }
        bool disabled = row.config->disabled_options.contains(row.option_index);
        if (disabled != row.disabled) {
            row.disabled = disabled;
            row.element->update_disabled();
        }
        cfg::ConfigValueVariant value = value_in_effect(*row.config, row.config->get_option(row.option_index).id);
        if (value != row.value) {
            row.value = std::move(value);
            row.element->update_value();
        }
    }
}

} // namespace dideveui
