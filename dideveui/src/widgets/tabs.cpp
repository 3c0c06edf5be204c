/*
 * Builds a horizontal strip of tabs with at most one of them active. A Tab does not change the
 * selection by itself: a click, or focus arriving on it, calls the on_select function it got from
 * add_tab, which leads to set_active_tab. That method stores the new index, marks every tab as
 * selected or not, moves the focus along and then runs the change callback. Hiding the active tab
 * takes the same path with the next visible tab, or with -1 when none is left, so a change
 * callback has to cope with -1.
 */
#include "widget_events.hpp"

#include <dideveui/theme.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_tabs.hpp>

#include <algorithm>
#include <cmath>

namespace dideveui {

namespace {

// The four event types that Tab::process_event has a case for; a new case there needs its type in
// this mask too.
constexpr uint32_t tab_events = widget_events::pressable;

} // namespace

Tab::Tab(ResourceId id, Element* parent, int tab_index, std::string_view title, std::function<void(int)> select)
    : Element(id, parent, tab_events, "button", false), index(tab_index), on_select(std::move(select)) {
    using C = theme::color;
    set_enabled(true);
    set_display(Display::Block);
    // Makes the tab the box against which the absolutely positioned indicator below is placed.
    set_position(Position::Relative);
    set_margin(0);
    set_padding_top(20);
    set_padding_bottom(20);
    set_padding_left(side_padding);
    set_padding_right(side_padding);
    enable_focus();
    set_tab_index_auto();
    set_cursor(Cursor::Pointer);
    set_color(C::TextDim);
    set_background_color(C::Transparent);
    set_border_radius(theme::border::radius_sm);
    set_opacity(1);

    hover_style.set_color(C::Text);
    checked_style.set_color(C::Secondary);
    focus_style.set_color(C::SecondaryL);
    focus_style.set_background_color(C::Primary);
    disabled_style.set_cursor(Cursor::None);
    disabled_style.set_color(C::TextDim);
    disabled_style.set_opacity(0.5f);
    // These names are the states that process_event and set_selected switch with
    // set_style_enabled, so the strings have to match there.
    add_style(&hover_style, "hover");
    add_style(&checked_style, "checked");
    add_style(&focus_style, "focus");
    add_style(&disabled_style, "disabled");

    ContextId context = get_current_context();
    label = context.create_element<Label>(this, std::string(title), theme::Typography::Heading);
    label->set_text_transform(TextTransform::Uppercase);
    label->set_font_size(31);
    label->set_letter_spacing(1);
    label->set_white_space(WhiteSpace::NoWrap);

    // A bar along the bottom edge. Left and right are both 0, so it spans the whole tab, padding
    // included, and follows when fit_room changes the padding. It stays transparent until the tab
    // is selected.
    indicator = context.create_element<Element>(this, 0u, "div", false);
    indicator->set_display(Display::Block);
    indicator->set_position(Position::Absolute);
    indicator->set_height(6);
    indicator->set_bottom(0);
    indicator->set_left(0);
    indicator->set_right(0);
    indicator->set_background_color(C::Transparent);
}

Tab::~Tab() = default;

void Tab::process_event(const Event& event) {
    switch (event.type) {
    case EventType::Click:
        on_select(index);
        break;
    case EventType::Focus: {
        focused = std::get<EventFocus>(event.variant).active;
        set_style_enabled("focus", focused);
        if (focused) {
            // Moving focus onto a tab selects it.
            if (!selected)
                on_select(index);
            queue_update();
        }
        break;
    }
    case EventType::Hover:
        set_style_enabled("hover", std::get<EventHover>(event.variant).active);
        break;
    case EventType::Enable: {
        bool active = std::get<EventEnable>(event.variant).active;
        set_style_enabled("disabled", !active);
        // The bar is hidden while the tab is disabled and comes back only if the tab is selected
        // at the time it is enabled again.
        indicator->set_background_color(active && selected ? theme::color::SecondaryD : theme::color::Transparent);
        break;
    }
    default:
        break;
    }
}

// Changes the look and the primary focus of this one tab only. It neither clears the other tabs
// nor notifies anyone; set_active_tab does both.
void Tab::set_selected(bool is_selected) {
    selected = is_selected;
    set_as_primary_focus(is_selected);
    set_style_enabled("checked", is_selected);
    indicator->set_background_color(is_selected ? theme::color::SecondaryD : theme::color::Transparent);
}

// A hidden tab is also disabled and cannot take focus, so navigation has nothing to land on.
// Showing it again does not make it the primary focus; that waits until it is selected.
void Tab::set_visible(bool is_visible) {
    visible = is_visible;
    set_enabled(is_visible);
    set_focusable(is_visible);
    if (is_visible) {
        set_display(Display::Block);
    } else {
        set_display(Display::None);
        set_as_primary_focus(false);
    }
}

TabSet::TabSet(ResourceId id, Element* parent) : Element(id, parent, 0, "div", false) {
    set_display(Display::Flex);
    set_flex_direction(FlexDirection::Row);
    set_justify_content(JustifyContent::FlexStart);
    set_align_items(AlignItems::Stretch);
    set_gap(0);
    set_as_navigation_container(NavigationType::Horizontal);
}

// Returns the tab's position in tabs, the index that the other methods take. The first tab becomes
// active at once, without running the change callback.
int TabSet::add_tab(std::string_view title) {
    int index = static_cast<int>(tabs.size());
    auto* tab = get_current_context().create_element<Tab>(this, index, title,
                                                          [this](int chosen) { set_active_tab(chosen, true); });
    tabs.push_back(tab);
    if (index == 0)
        active_index = 0;
    tab->set_selected(index == 0);
    return index;
}

// An index of -1 leaves no tab active. An index past the end, or the one already active, does
// nothing, so the callback does not run for a repeated choice.
void TabSet::set_active_tab(int index, bool notify) {
    if (index >= static_cast<int>(tabs.size()) || index == active_index)
        return;
    // Read before the selection changes: focus moves to the new tab only if the strip already had
    // it, so a change made from code does not pull focus away from another part of the screen.
    bool had_focus = any_tab_focused();
    active_index = index;
    for (Tab* tab : tabs)
        tab->set_selected(tab == (index >= 0 ? tabs[static_cast<size_t>(index)] : nullptr));
    // The new tab is already marked selected here, so a Focus event that follows does not call
    // on_select a second time.
    if (had_focus && index >= 0 && !tabs[static_cast<size_t>(index)]->is_focused())
        tabs[static_cast<size_t>(index)]->focus();
    if (notify && change_callback)
        change_callback(index);
}

// In steps of half a dp, and wider only by whole steps of the room there
// is: a strip that fits stays as it is from one frame to the next.
void TabSet::fit_room(float spare) {
    const auto shown = std::count_if(tabs.begin(), tabs.end(), [](const Tab* tab) { return tab->is_visible(); });
    if (shown == 0)
        return;
    // Each visible tab has two paddings, so the spare room is split over twice their number. With
    // 4 tabs, a padding of 10 and 5 dp spare, wanted is 10.625, which rounds down to 10.5. With 3
    // dp spare it is 10.375, which rounds down to 10 and changes nothing. Negative spare narrows
    // the tabs, down to no padding at all.
    const float wanted = tab_padding + spare / float(2 * shown);
    const float padding = std::clamp(std::floor(wanted * 2.0f) / 2.0f, 0.0f, Tab::side_padding);
    if (padding == tab_padding)
        return;
    tab_padding = padding;
    // Hidden tabs are not counted above but get the padding as well, so they match the others when
    // shown again.
    for (Tab* tab : tabs) {
        tab->set_padding_left(padding);
        tab->set_padding_right(padding);
    }
}

void TabSet::set_change_tab_callback(std::function<void(int)> callback) { change_callback = std::move(callback); }

void TabSet::focus_on_active_tab() {
    if (active_index >= 0 && active_index < static_cast<int>(tabs.size()))
        tabs[static_cast<size_t>(active_index)]->focus();
}

bool TabSet::any_tab_focused() const {
    for (const Tab* tab : tabs) {
        if (tab->is_focused())
            return true;
    }
    return false;
}

// Walks from one index by step, wrapping at both ends, and returns the first visible tab. With 4
// tabs of which 3 is hidden, going from 2 by 1 tries 3, wraps to 0 and returns 0 if that is
// visible. Back at the start it returns from itself if visible, otherwise -1.
int TabSet::get_next_tab_in_direction(int from, int step) const {
    const int count = static_cast<int>(tabs.size());
    if (count == 0)
        return -1;
    auto visible = [&](int i) { return i >= 0 && i < count && tabs[static_cast<size_t>(i)]->is_visible(); };
    int index = from;
    for (int tries = 0; tries < count; ++tries) {
        index += step;
        if (index < 0)
            index = count - 1;
        else if (index >= count)
            index = 0;
        if (index == from)
            return visible(from) ? from : -1;
        if (visible(index))
            return index;
    }
    return -1;
}

void TabSet::set_tab_visible(int index, bool visible) {
    if (index < 0 || index >= static_cast<int>(tabs.size()))
        return;
    // Hidden before the search below, so that the search cannot return this same tab.
    tabs[static_cast<size_t>(index)]->set_visible(visible);
    if (!visible && index == active_index) {
        int next = get_next_tab_in_direction(index, 1);
        set_active_tab(next >= 0 ? next : -1, true);
    }
}

} // namespace dideveui
