/*
 * Applies styles that depend on named states, and moves focus and scrolling within the document.
 * Each added style has a counter of its states that are still off, and it takes effect when that
 * reaches zero. set_style_enabled adjusts the counters through the name index and then lays the
 * element's own values and the active styles over the document again. Changes to properties, focus
 * or scrolling wake the UI.
 */
#include <dideveui/ui_element.hpp>

#include <lantern/frames/lantern_presentation_switches.hpp>

#include <document/scroll_nearest.hpp>

#include <algorithm>

namespace dideveui {

void Element::add_style(Style* style, std::string_view state) { add_style(style, {state}); }

// All listed states must be on for the style to apply. With two states, one already on, the
// counter starts at 1 and switching on the other brings it to 0; with no states it is 0 from the
// start. Style and counter share one index, so both are pushed together. Nothing is applied until
// apply_styles runs.
void Element::add_style(Style* style, std::initializer_list<std::string_view> states) {
    auto index = static_cast<uint32_t>(styles.size());
    uint32_t counter = 0;
    for (std::string_view state : states) {
        style_name_index_map.emplace(state, index);
        if (!style_active_set.contains(state))
            ++counter;
    }
    styles.push_back(style);
    styles_counter.push_back(counter);
}

bool Element::has_style(const Style* style) const {
    return std::find(styles.begin(), styles.end(), style) != styles.end();
}

void Element::set_style_enabled(std::string_view state, bool enable) {
    // Without this return a state switched on twice would be counted down twice.
    if (style_active_set.contains(state) == enable)
        return;
    if (enable)
        style_active_set.insert(state);
    else
        style_active_set.erase(state);
    auto [first, last] = style_name_index_map.equal_range(state);
    for (auto entry = first; entry != last; ++entry) {
        if (enable)
            --styles_counter[entry->second];
        else
            ++styles_counter[entry->second];
    }
    apply_styles();
}

bool Element::is_style_enabled(std::string_view state) const { return style_active_set.contains(state); }

void Element::apply_styles() {
    // The element's own values go first, then active styles in the order they were added, so the
    // latest wins where two set the same property.
    apply_style(this);
    for (size_t i = 0; i < styles.size(); ++i) {
        if (styles_counter[i] == 0)
            apply_style(styles[i]);
    }
}

// Only what differs from the document's local value is set, so a state
// change that alters nothing visible costs no layout and no UI change.
void Element::apply_style(Style* style) {
    for (const auto& [property_id, property] : style->get_property_map()) {
        const doc::Property* local = base->local_property(property_id);
        if (local != nullptr && *local == property)
            continue;
        base->set_property(property_id, property);
        quarn_ds_ui_wake();
    }
}

bool Element::is_focusable() const {
    const doc::ComputedValues& values = base->computed();
    return base->is_visible() && enabled && values.focus != doc::keyword::None &&
           values.tab_index == doc::keyword::Auto;
}

void Element::focus() {
    base->focus();
    quarn_ds_ui_wake();
}

void Element::blur() {
    base->blur();
    quarn_ds_ui_wake();
}

void Element::enable_focus() {
    set_tab_index_auto();
    set_focusable(true);
    for (NavDirection direction : {NavDirection::Up, NavDirection::Down, NavDirection::Left, NavDirection::Right})
        set_nav_auto(direction);
}

bool Element::focus_first_focusable(bool skip_text_inputs) {
    for (Element* child : children) {
        const doc::ComputedValues& values = child->base->computed();
        if (!child->base->is_visible() || !child->enabled || values.focus == doc::keyword::None)
            continue;
        // A tab stop that is skipped or refuses the focus is passed over without searching its
        // children.
        if (values.tab_index == doc::keyword::Auto) {
            const std::string& tag = child->base->tag();
            if (skip_text_inputs && (tag == "input" || tag == "textarea"))
                continue;
            bool accepted = child->base->focus();
            quarn_ds_ui_wake();
            if (accepted)
                return true;
            continue;
        }
        if (child->focus_first_focusable(skip_text_inputs))
            return true;
    }
    return false;
}

// Smooth scrolling would need animation, which the document engine does
// not have: the view moves at once either way.
void Element::scroll_into_view(bool) {
    if (!base_alive())
        return;
    doc::scroll_into_view_nearest(*base);
    quarn_ds_ui_wake();
}

} // namespace dideveui
