/*
 * Lays out a row of labelled options of which at most one is checked, and reports the changes a
 * user makes. Each option turns its clicks and focus into callbacks that the row installs on
 * creating it; a click ends in select_by_press, while values set by code arrive through set_index
 * and notify nobody. Both paths share move_check, which keeps the checked look and the stored
 * index in step. Navigation targets and the enabled state are passed down to the options.
 */
#include "widget_events.hpp"

#include <dideveui/program_config.hpp>
#include <dideveui/theme.hpp>
#include <dideveui/ui_radio.hpp>

#include <cmath>
#include <limits>

namespace dideveui {

namespace {

constexpr uint32_t option_events = event_mask(EventType::Click) | event_mask(EventType::Focus) |
                                   event_mask(EventType::Hover) | event_mask(EventType::Enable) |
                                   event_mask(EventType::Update) | event_mask(EventType::MouseButton);

constexpr uint32_t radio_events =
    event_mask(EventType::Focus) | event_mask(EventType::Enable) | event_mask(EventType::Update);

// Truncated toward zero; what lies outside the unsigned range saturates.
uint32_t to_index(double value) {
    // Written as a negated test so that NaN, which fails every ordered comparison, ends up at 0
    // along with the negatives.
    if (!(value > 0))
        return 0;
    // The range is checked before the cast because converting a double outside the unsigned range
    // is undefined behaviour. 2.9 passes both tests and becomes 2; 5e9 stops here and becomes
    // 4294967295.
    if (value >= static_cast<double>(std::numeric_limits<uint32_t>::max()))
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(std::trunc(value));
}

} // namespace

RadioOption::RadioOption(ResourceId id, Element* parent, std::string_view label, uint32_t option_index)
    : Element(id, parent, option_events, "label", true), index(option_index) {
    using C = theme::color;
    enable_focus();
    set_text(label);
    set_cursor(Cursor::Pointer);
    set_typography(theme::Typography::Heading);
    set_font_size(30);
    set_border_width(theme::border::width);
    set_border_color(C::BorderSoft);
    set_border_radius(theme::border::radius_sm);
    set_background_color(C::Background3);
    set_color(C::TextDim);
    set_padding_top(9);
    set_padding_bottom(9);
    set_padding_left(18);
    set_padding_right(18);
    set_text_transform(TextTransform::Uppercase);
    set_white_space(WhiteSpace::NoWrap);
    set_flex_shrink(0);
    set_height_auto();
    set_opacity(1);

    hover_style.set_color(C::White);
    hover_style.set_border_color(C::SecondaryL);
    checked_style.set_color(C::Background1);
    checked_style.set_background_color(C::Secondary);
    checked_style.set_border_color(C::Secondary);
    focus_style.set_border_color(C::SecondaryA80);
    disabled_style.set_color(C::TextInactive);
    disabled_style.set_opacity(0.5f);
    disabled_style.set_cursor(Cursor::None);
    add_style(&hover_style, "hover");
    add_style(&checked_style, "checked");
    add_style(&focus_style, "focus");
    add_style(&disabled_style, "disabled");
}

RadioOption::~RadioOption() = default;

void RadioOption::set_pressed_callback(std::function<void(uint32_t)> callback) {
    pressed_callback = std::move(callback);
}

void RadioOption::set_focus_callback(std::function<void(bool)> callback) { focus_callback = std::move(callback); }

// Primary focus follows the checked state, so move_check has to clear the old option as well as
// set the new one.
void RadioOption::set_selected_state(bool selected) {
    set_style_enabled("checked", selected);
    set_as_primary_focus(selected);
}

void RadioOption::process_event(const Event& event) {
    switch (event.type) {
    case EventType::Click:
        // Called without a test for an empty function, which would throw, so the callback has to
        // be installed before the first click; Radio::add_option does that right after creation.
        pressed_callback(index);
        break;
    case EventType::Focus: {
        bool active = std::get<EventFocus>(event.variant).active;
        set_style_enabled("focus", active);
        // Starts the pulse: the Update case queues the next update itself as long as the focus
        // style is on, and stops once it is off.
        if (active)
            queue_update();
        if (focus_callback)
            focus_callback(active);
        break;
    }
    case EventType::Hover:
        set_style_enabled("hover", std::get<EventHover>(event.variant).active);
        break;
    case EventType::Enable:
        widget_events::follow_enabled(*this, event);
        break;
    case EventType::Update:
        if (is_style_enabled("focus")) {
            focus_style.set_border_color(get_pulse_color(750));
            apply_styles();
            queue_update();
        }
        break;
    default:
        break;
    }
}

Radio::Radio(ResourceId id, Element* parent)
    : Container(id, parent, FlexDirection::Row, JustifyContent::FlexStart, radio_events) {
    set_gap(8);
    set_flex_wrap(FlexWrap::NoWrap);
    set_flex_shrink(0);
    set_align_items(AlignItems::FlexStart);
    set_as_navigation_container(NavigationType::Horizontal);
}

Radio::~Radio() = default;

void Radio::add_option(std::string_view label) {
    auto option_index = static_cast<uint32_t>(options.size());
    auto* option = get_current_context().create_element<RadioOption>(this, label, option_index);
    // The callbacks capture the row and the option as plain pointers, so both must outlive any
    // event sent to the option. Pressing the option that is already checked still focuses it,
    // though select_by_press then returns early.
    option->set_pressed_callback([this, option](uint32_t pressed) {
        option->focus();
        select_by_press(pressed);
    });
    option->set_focus_callback([this](bool active) {
        if (focus_callback)
            focus_callback(active);
    });
    options.push_back(option);
    // The first option is checked as soon as it is added, and index returns to 0 even if set_index
    // was called on the empty row. It has no neighbour to link yet.
    if (options.size() == 1) {
        option->set_selected_state(true);
        index = 0;
        return;
    }
    RadioOption* previous = options[options.size() - 2];
    previous->set_nav(NavDirection::Right, option);
    option->set_nav(NavDirection::Left, previous);
}

// Either index may be out of range. With three options and index 1, a move to 7 unchecks option 1,
// checks nothing and stores 7; a later move to 0 finds nothing to uncheck and checks option 0.
void Radio::move_check(uint32_t new_index) {
    if (index < options.size())
        options[index]->set_selected_state(false);
    if (new_index < options.size())
        options[new_index]->set_selected_state(true);
    index = new_index;
}

void Radio::set_index(uint32_t new_index) {
    if (new_index != index)
        move_check(new_index);
}

void Radio::select_by_press(uint32_t new_index) {
    if (new_index == index)
        return;
    move_check(new_index);
    // Runs after the move, so callbacks see the new state. They must not add another callback, as
    // that could reallocate the vector during the loop.
    for (const auto& callback : index_changed_callbacks)
        callback(index);
}

void Radio::add_index_changed_callback(std::function<void(uint32_t)> callback) {
    index_changed_callbacks.push_back(std::move(callback));
}

void Radio::set_focus_callback(std::function<void(bool)> callback) { focus_callback = std::move(callback); }

void Radio::set_input_value(const ElementValue& value) {
    if (const auto* u = std::get_if<uint32_t>(&value))
        set_index(*u);
    else if (const auto* f = std::get_if<float>(&value))
        set_index(to_index(*f));
    else if (const auto* d = std::get_if<double>(&value))
        set_index(to_index(*d));
}

// Links between neighbours come from add_option, so left and right targets go to the end options
// alone, while up and down leave the row from any option. Set targets after adding the options: a
// later option takes over the right link of the former last one and does not receive the target
// itself.
template <typename Apply>
void Radio::set_nav_on_options(NavDirection direction, Apply apply) {
    if (options.empty())
        return;
    switch (direction) {
    case NavDirection::Up:
    case NavDirection::Down:
        for (RadioOption* option : options)
            apply(option);
        break;
    case NavDirection::Right:
        apply(options.back());
        break;
    case NavDirection::Left:
        apply(options.front());
        break;
    }
}

void Radio::set_nav_auto(NavDirection direction) {
    Container::set_nav_auto(direction);
    set_nav_on_options(direction, [&](RadioOption* option) { option->set_nav_auto(direction); });
}

void Radio::set_nav_none(NavDirection direction) {
    Container::set_nav_none(direction);
    set_nav_on_options(direction, [&](RadioOption* option) { option->set_nav_none(direction); });
}

void Radio::set_nav(NavDirection direction, Element* target) {
    Container::set_nav(direction, target);
    set_nav_on_options(direction, [&](RadioOption* option) { option->set_nav(direction, target); });
}

void Radio::set_nav_manual(NavDirection direction, const std::string& target) {
    Container::set_nav_manual(direction, target);
    set_nav_on_options(direction, [&](RadioOption* option) { option->set_nav_manual(direction, target); });
}

void Radio::process_event(const Event& event) {
    switch (event.type) {
    case EventType::Enable: {
        bool active = std::get<EventEnable>(event.variant).active;
        for (RadioOption* option : options)
            option->set_enabled(active);
        break;
    }
    case EventType::Focus:
        if (!options.empty() && focus_callback)
            focus_callback(std::get<EventFocus>(event.variant).active);
        break;
    default:
        break;
    }
}

} // namespace dideveui
