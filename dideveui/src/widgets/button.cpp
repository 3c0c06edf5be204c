/*
 * A button with an upper-case label takes its dimensions from a ButtonSize and its colours from a
 * ButtonStyle. The constructor fixes the box, creates the focus border and label, and finishes
 * with apply_button_style, which resolves the style to a theme colour and passes it to
 * apply_theme_style. From then on process_event only switches the named looks on and off and runs
 * the pressed callbacks.
 */
#include "widget_events.hpp"

#include <dideveui/ui_button.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_pseudo_border.hpp>

#include <cstdio>

namespace dideveui {

namespace {

constexpr uint32_t button_events = widget_events::pressable;

struct ButtonMetrics {
    float padding_base;
    float font_size;
};

// Padding and font size are looked up per size, and a size without a case of its own gets 24 and
// 34.
ButtonMetrics metrics_of(ButtonSize size) {
    switch (size) {
    case ButtonSize::Size32:
        return {12, 20};
    case ButtonSize::Size48:
        return {12, 27};
    case ButtonSize::Size60:
        return {21, 30};
    case ButtonSize::Size78:
        return {36, 39};
    default:
        return {24, 34};
    }
}

} // namespace

Button::Button(ResourceId id, Element* parent, const std::string& text, ButtonStyle button_style,
               ButtonSize button_size)
    : Element(id, parent, button_events, "button", false), style(button_style), size(button_size) {
    const float bw = theme::border::width;
    const ButtonMetrics metrics = metrics_of(size);
    // The numeric value of the size enumerator is itself the height, from which the top and bottom
    // borders are taken off.
    const float height = static_cast<float>(size) - 2 * bw;
    enable_focus();
    set_display(Display::Flex);
    set_position(Position::Relative);
    set_flex_direction(FlexDirection::Row);
    set_align_items(AlignItems::Center);
    set_justify_content(JustifyContent::Center);
    set_padding_left(metrics.padding_base - 2 * bw);
    set_padding_right(metrics.padding_base - 2 * bw);
    set_width_auto();
    set_flex_shrink(0);
    set_height(height);
    // Minimum and maximum are pinned to the same value so that flex layout can neither stretch nor
    // squash the button.
    set_min_height(height);
    set_max_height(height);
    set_border_width(bw);
    set_border_radius(theme::border::radius_md);

    ContextId context = get_current_context();
    focus_border = context.create_element<FocusBorder>(this, true);
    focus_border->set_border_radius(theme::border::radius_md + 4 * bw);
    text_label = context.create_element<Label>(this, upper_text(text), theme::Typography::Heading);
    text_label->set_font_size(metrics.font_size);
    text_label->set_white_space(WhiteSpace::NoWrap);
    text_label->set_flex_shrink(0);

    set_cursor(Cursor::Pointer);
    set_color(theme::color::Text);
    set_tab_index_auto();
    // Comes last because it sets the text colour again: a Danger style replaces the plain Text
    // colour from above.
    apply_button_style(style);
}

Button::~Button() = default;

void Button::apply_button_style(ButtonStyle new_style) {
    style = new_style;
    // A style without a colour leaves the present colours untouched, though the style field has
    // already been updated.
    if (auto colour = button_style_color(new_style, theme::color::Elevated))
        apply_theme_style(colour->color, colour->transparent);
}

// Primary gets its own border over PrimaryD, and Danger gets its own text and border over
// Background3. Other colours share the soft border and Background3. Transparency overrides border
// and background but not the text colour.
void Button::apply_theme_style(theme::color c, bool transparent) {
    using C = theme::color;
    set_color(c == C::Danger ? C::Danger : C::Text);
    if (transparent)
        set_border_color(C::Transparent);
    else
        set_border_color(c == C::Primary || c == C::Danger ? c : C::BorderSoft);
    if (transparent)
        set_background_color(C::Transparent);
    else
        set_background_color(c == C::Primary ? C::PrimaryD : C::Background3);

    for (Style* look : {&hover_style, &focus_style}) {
        look->set_border_color(C::SecondaryL);
        look->set_background_color(C::Primary);
        look->set_color(C::SecondaryL);
    }
    // Both looks get the same values, so pointing at a disabled button doesn't change how it
    // appears.
    for (Style* look : {&disabled_style, &hover_disabled_style}) {
        look->set_border_color(C::BorderSoft, 40);
        look->set_background_color(C::Background3, 110);
        look->set_color(C::TextDim, 115);
    }
    // The looks are registered by address and only once, so this method can run again for a new
    // style; the changed values are then simply reapplied.
    attach_state_looks(*this, {&hover_style, &focus_style, &disabled_style, &hover_disabled_style});
}

void Button::add_pressed_callback(std::function<void()> callback) { pressed_callbacks.push_back(std::move(callback)); }

void Button::process_event(const Event& event) {
    switch (event.type) {
    case EventType::Click: {
        const std::string& name = debug_name.empty() ? get_id() : debug_name;
        // Logged before the callbacks run and for disabled buttons too, so a click without any
        // effect still leaves a trace.
        std::fprintf(stderr, "[ui click] button %s: enabled %d, %zu callback(s)\n", name.c_str(), is_enabled() ? 1 : 0,
                     pressed_callbacks.size());
        widget_events::run_pressed(*this, pressed_callbacks);
        break;
    }
    case EventType::Focus: {
        bool active = std::get<EventFocus>(event.variant).active;
        set_style_enabled("focus", active);
        if (focus_callback)
            focus_callback(active);
        break;
    }
    case EventType::Hover:
        set_style_enabled("hover", widget_events::hovered_and_enabled(*this, event));
        break;
    case EventType::Enable:
        widget_events::follow_enabled(*this, event);
        break;
    default:
        break;
    }
}

// Applies the same upper-casing as the constructor, so later texts match the first one.
void Button::set_text(std::string_view text) { text_label->set_text(upper_text(text)); }

void Button::hide_focus_border() { focus_border->set_display(Display::None); }

} // namespace dideveui
