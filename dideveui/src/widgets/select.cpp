/*
 * Builds a drop-down from a select element and its option children, and reports which entry was
 * chosen. The constructor puts the select inside a wrapper that also holds the focus ring and the
 * caret, then creates one Option per entry. A choice arrives as a Text event carrying a value; the
 * handler matches it against the entries, moves the active mark, stores the index and runs the
 * change callbacks. Focus is mirrored onto the wrapper, and the caret's direction is kept current
 * by polling on Update.
 */
#include "widget_events.hpp"

#include <dideveui/theme.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_pseudo_border.hpp>
#include <dideveui/ui_select.hpp>

#include <algorithm>
#include <cstdio>

namespace dideveui {

namespace {

constexpr uint32_t option_events = widget_events::pressable;
constexpr uint32_t select_events = option_events | event_mask(EventType::Text);

} // namespace

Option::Option(ResourceId id, Element* parent, const SelectOption& select_option)
    : Element(id, parent, option_events, "option", false), option(select_option) {
    using C = theme::color;
    // The value and not the label identifies an option: Select compares both Text events and the
    // initial value with it. The label is only shown, through the child element below.
    set_input_text(option.value);
    set_position(Position::Relative);
    auto* label = get_current_context().create_element<Label>(this, option.label, theme::Typography::Caption);
    label->set_padding_left(8);
    set_border_left_width(4);
    // The left border keeps its width while transparent, so the active style changes a colour and
    // does not shift the text.
    set_border_left_color(C::Transparent);
    set_color(C::TextDim);
    set_padding(12);
    set_width_auto();
    set_height_auto();
    set_overflow(Overflow::Hidden);
    set_min_width(128);
    set_typography(theme::Typography::Caption);
    set_background_color(C::Transparent);
    set_cursor(Cursor::Pointer);

    for (Style* look : {&hover_style, &focus_style}) {
        look->set_color(C::TextActive);
        look->set_background_color(C::Elevated);
        look->set_border_left_color(C::Elevated);
    }
    disabled_style.set_color(C::TextDim, 128);
    disabled_style.set_background_color(C::Transparent);
    disabled_style.set_border_left_color(C::Transparent);
    disabled_style.set_cursor(Cursor::None);
    active_style.set_border_left_color(C::PrimaryL);
    active_style.set_color(C::PrimaryL);
    add_style(&hover_style, "hover");
    add_style(&focus_style, "focus");
    add_style(&disabled_style, "disabled");
    add_style(&active_style, "active");
}

Option::~Option() = default;

void Option::set_active(bool is_active) {
    active = is_active;
    set_style_enabled("active", is_active);
}

void Option::process_event(const Event& event) {
    switch (event.type) {
    case EventType::Hover:
        std::printf("Option hovered: %s\n", option.label.c_str());
        set_style_enabled("hover", widget_events::hovered_and_enabled(*this, event));
        break;
    case EventType::Focus:
        set_style_enabled("focus", std::get<EventFocus>(event.variant).active);
        break;
    case EventType::Enable:
        widget_events::follow_enabled(*this, event);
        break;
    default:
        break;
    }
}

Select::Select(ResourceId id, Element* parent, std::vector<SelectOption> select_options, std::string initial)
    : Element(id, parent, select_events, "select", false), initial_value(std::move(initial)),
      options(std::move(select_options)) {
    using C = theme::color;
    const float bw = theme::border::width;
    ContextId context = get_current_context();

    wrapper = context.create_element<Element>(parent, 0u, "div", false);
    // The select moves itself from the parent it was given into the wrapper, which therefore has
    // to exist first. The caret and the ring belong to this outer box because add_option_elements
    // clears the select's own children.
    set_parent(wrapper);
    wrapper->set_display(Display::Block);
    wrapper->set_height(48);
    wrapper->set_width(100, Unit::Percent);
    wrapper->set_position(Position::Relative);
    // FocusBorder watches the focus style of its parent, here the wrapper and not the select. With
    // wide set, its ring is 2 * bw thick and starts 4 * bw outside the box, and the radius below
    // grows by the same 4 * bw.
    auto* focus_border = context.create_element<FocusBorder>(wrapper, true);
    focus_border->set_border_radius(theme::border::radius_md + 4 * bw);
    wrapper->add_style(&wrapper_focus_style, "focus");

    set_display(Display::Block);
    set_text_align(TextAlign::Left);
    set_position(Position::Relative);
    set_padding_left(16);
    set_padding_right(16);
    set_height(48);
    set_width(100, Unit::Percent);
    set_min_width(192);
    set_border_width(bw);
    set_border_radius(theme::border::radius_md);
    set_border_color(C::ElevatedBorder);
    set_typography(theme::Typography::Body);
    set_focusable(true);
    set_tab_index_auto();
    set_color(C::Text);
    set_background_color(C::Transparent);
    set_cursor(Cursor::Pointer);
    for (NavDirection direction : {NavDirection::Up, NavDirection::Right, NavDirection::Down, NavDirection::Left})
        set_nav_auto(direction);

    hover_style.set_color(C::TextActive);
    hover_style.set_background_color(C::Elevated);
    hover_style.set_border_color(C::ElevatedBorder);
    focus_style.set_color(C::TextActive);
    focus_style.set_background_color(C::Elevated);
    focus_style.set_border_color(C::ElevatedBorderHard);
    // A whole-number quarter of the theme's own alpha: 255 becomes 63.
    const int quarter_alpha = theme::get_theme_color(C::ElevatedBorder).a / 4;
    for (Style* look : {&disabled_style, &hover_disabled_style}) {
        look->set_color(C::TextDim, 128);
        look->set_background_color(C::Transparent);
        look->set_border_color(C::ElevatedBorder, quarter_alpha);
        look->set_cursor(Cursor::None);
    }
    add_style(&hover_style, "hover");
    add_style(&focus_style, "focus");
    add_style(&disabled_style, "disabled");
    // Applies while both states are on. It is filled in exactly like disabled_style, so hovering
    // does not light up a disabled select.
    add_style(&hover_disabled_style, {"hover", "disabled"});

    Element box = get_element_with_tag_name("selectbox");
    box.set_margin_top(4);
    box.set_width_auto();
    box.set_padding_top(8);
    box.set_padding_bottom(8);
    box.set_background_color(C::Background3);
    box.set_border_width(bw);
    box.set_border_radius(theme::border::radius_sm);
    box.set_border_color(C::BorderSoft);
    Element shown = get_element_with_tag_name("selectvalue");
    shown.set_display(Display::Block);
    shown.set_position(Position::Absolute);
    // The top edge sits at half the height and is then moved up by half of the element's own
    // height, which centres it whatever the text size. The caret uses the same pair.
    shown.set_top(50, Unit::Percent);
    shown.set_left(16);
    shown.set_width_auto();
    shown.set_height_auto();
    shown.set_translate_2D(0, -50, Unit::Percent);
    Element arrow = get_element_with_tag_name("selectarrow");
    arrow.set_display(Display::None);

    add_option_elements();

    caret = context.create_element<Svg>(wrapper, "icons/Caret.svg");
    caret->set_display(Display::Block);
    caret->set_position(Position::Absolute);
    caret->set_top(50, Unit::Percent);
    caret->set_right(16);
    caret->set_translate_2D(0, -50, Unit::Percent);
    caret->set_width(24);
    caret->set_height(24);
    caret->set_image_color(C::TextDim);
    // Lets presses on the caret fall through to the select beneath it.
    caret->set_pointer_events(PointerEvents::None);
}

Select::~Select() = default;

void Select::add_change_callback(std::function<void(SelectOption&, int32_t)> callback) {
    change_callbacks.push_back(std::move(callback));
}

void Select::add_option_elements() {
    // option_elements holds raw pointers to the children, so the two are emptied together. The
    // list is then refilled in the order of options, and the Text case relies on equal positions
    // in both.
    clear_children();
    option_elements.clear();
    ContextId context = get_current_context();
    for (size_t i = 0; i < options.size(); ++i) {
        auto* element = context.create_element<Option>(this, options[i]);
        option_elements.push_back(element);
        // An empty initial value selects nothing. When several entries share the value, each is
        // marked active and selected_index ends at the last of them.
        if (!initial_value.empty() && initial_value == options[i].value) {
            select_set_selection(options[i].value);
            selected_index = static_cast<int32_t>(i);
            element->set_active(true);
        }
    }
}

void Select::process_event(const Event& event) {
    switch (event.type) {
    case EventType::Text: {
        const std::string& text = std::get<EventText>(event.variant).text;
        size_t count = std::min(options.size(), option_elements.size());
        int32_t matched = -1;
        // Does not stop at a match, because it also clears the mark on the other entries. With the
        // values a, b, a and the text a, entries 0 and 2 are marked and matched ends at 2.
        for (size_t i = 0; i < count; ++i) {
            bool match = options[i].value == text;
            option_elements[i]->set_active(match);
            if (match)
                matched = static_cast<int32_t>(i);
        }
        if (matched < 0)
            break;
        selected_index = matched;
        for (const auto& callback : change_callbacks)
            callback(options[static_cast<size_t>(matched)], matched);
        break;
    }
    case EventType::Focus: {
        bool active = std::get<EventFocus>(event.variant).active;
        set_style_enabled("focus", active);
        // The ring reads the wrapper's focus style, so without this line it would stay
        // transparent.
        wrapper->set_style_enabled("focus", active);
        break;
    }
    case EventType::Hover:
        set_style_enabled("hover", widget_events::hovered_and_enabled(*this, event));
        break;
    case EventType::Enable:
        widget_events::follow_enabled(*this, event);
        break;
    case EventType::Update: {
        // The open state is read from a pseudo-class and not from an event, so this case queues
        // itself again each time. The caret is turned only when the state has changed.
        bool now_open = get_element_with_tag_name("selectvalue").is_pseudo_class_set("checked");
        if (now_open != open) {
            open = now_open;
            caret->set_rotation(open ? 180.0f : 0.0f);
        }
        queue_update();
        break;
    }
    default:
        break;
    }
}

} // namespace dideveui
