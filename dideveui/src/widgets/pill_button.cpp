/*
 * Implements a button with an optional icon and an optional label side by side, fixed in height
 * and free to widen with its content. The constructor lays it out and applies the button style,
 * and apply_theme_style derives resting and active colours from one theme colour. process_event
 * switches the focus and hover styles and highlights the icon to match, unless the button is
 * tinted, in which case the icon keeps the theme colour.
 */
#include "widget_events.hpp"

#include <dideveui/ui_button.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_pseudo_border.hpp>

namespace dideveui {

namespace {

constexpr uint32_t pill_events = widget_events::pressable;

struct PillMetrics {
    float padding;
    float icon_height;
};

PillMetrics pill_metrics(uint32_t height) {
    switch (height) {
    case 20:
        return {2, 16};
    case 32:
        return {6, 12};
    default:
        // Height 72 differs from the other unlisted heights only in its icon, 40 instead of 32.
        return {16, height == 72 ? 40.0f : 32.0f};
    }
}

} // namespace

PillButton::PillButton(ResourceId id, Element* parent, const std::string& text, const std::string& icon_path,
                       ButtonStyle button_style, PillButtonSize pill_size)
    : Element(id, parent, pill_events, "button", false), style(button_style), size(pill_size) {
    const float bw = theme::border::width;
    // The border's share is taken off the nominal height: with a border 1 wide, size 32 leaves 30.
    // The same value is the minimum width, so a pill with little content does not become narrower
    // than it is high.
    const float inner = static_cast<float>(size) - 2 * bw;
    const PillMetrics metrics = pill_metrics(static_cast<uint32_t>(size));
    enable_focus();
    set_display(Display::Flex);
    set_align_items(AlignItems::Center);
    set_justify_content(JustifyContent::Center);
    set_min_width(inner);
    set_width_auto();
    set_padding_left(metrics.padding);
    set_padding_right(metrics.padding);
    set_height(inner);
    set_min_height(inner);
    set_max_height(inner);
    set_border_width(bw);
    set_border_radius(inner / 2);
    set_border_color(theme::color::Transparent);
    set_cursor(Cursor::Pointer);
    set_color(theme::color::TextDim);
    set_tab_index_auto();
    set_opacity(1);

    hover_style.set_color(theme::color::Text);
    focus_style.set_color(theme::color::Text);
    disabled_style.set_color(theme::color::TextDim);
    disabled_style.set_cursor(Cursor::None);
    disabled_style.set_opacity(0.5f);
    hover_disabled_style.set_color(theme::color::TextDim);

    ContextId context = get_current_context();
    auto* focus_border = context.create_element<FocusBorder>(this, true);
    // The ring's radius is the button's own plus four border widths: an inner height of 30 and a
    // border of 1 give 15 + 4 = 19.
    focus_border->set_border_radius(inner / 2 + 4 * bw);
    // An empty path creates no svg, which is why later uses of icon test it for null.
    if (!icon_path.empty()) {
        icon = context.create_element<Svg>(this, icon_path);
        icon->set_height(metrics.icon_height);
        icon->set_image_color(theme::color::TextDim);
    }
    if (!text.empty()) {
        auto* label = context.create_element<Label>(this, text, theme::Typography::Title);
        // The gap separates the label from the icon, so a pill with text alone goes without it.
        if (icon != nullptr)
            label->set_margin_left(8);
    }
    apply_button_style(style);
}

PillButton::~PillButton() = default;

void PillButton::apply_button_style(ButtonStyle new_style) {
    style = new_style;
    // Passing false for tinted ends an earlier tint, so the icon follows focus and hover again. A
    // style that yields no colour leaves both the tint and the colours as they were.
    if (auto colour = button_style_color(new_style, theme::color::Text))
        apply_theme_style(colour->color, colour->transparent, false);
}

// At rest the border and background alphas are 204 and 13, or both 0 when transparent. On hover or
// focus the background is 77 in either case, so a transparent pill still lights up, with its
// border at 77 rather than 255.
void PillButton::apply_theme_style(theme::color c, bool transparent, bool tinted) {
    tint = tinted;
    set_border_color(c, transparent ? 0 : 204);
    set_background_color(c, transparent ? 0 : 13);
    for (Style* look : {&hover_style, &focus_style}) {
        look->set_border_color(c, transparent ? 77 : 255);
        look->set_background_color(c, 77);
    }
    // The hover and focus styles keep the Text colour from the constructor, so the tint shows in
    // the resting text, while the icon holds it in those states too.
    if (tint) {
        set_color(c);
        if (icon != nullptr)
            icon->set_image_color(c);
    }
    attach_state_looks(*this, {&hover_style, &focus_style, &disabled_style, &hover_disabled_style});
}

void PillButton::add_pressed_callback(std::function<void()> callback) {
    pressed_callbacks.push_back(std::move(callback));
}

// Does nothing on a tinted button, where the highlight would overwrite the tint.
void PillButton::set_icon_highlight(bool on) {
    if (icon != nullptr && !tint)
        icon->set_image_color(on ? theme::color::Text : theme::color::TextDim);
}

void PillButton::process_event(const Event& event) {
    switch (event.type) {
    case EventType::Click:
        widget_events::run_pressed(*this, pressed_callbacks);
        break;
    case EventType::Focus: {
        bool active = std::get<EventFocus>(event.variant).active;
        set_style_enabled("focus", active);
        set_icon_highlight(active);
        break;
    }
    case EventType::Hover: {
        // The helper's result drives both the style and the icon, so the two agree on whether the
        // hover counts.
        bool active = widget_events::hovered_and_enabled(*this, event);
        set_style_enabled("hover", active);
        set_icon_highlight(active);
        break;
    }
    case EventType::Enable:
        widget_events::follow_enabled(*this, event);
        set_icon_highlight(false);
        break;
    default:
        break;
    }
}

} // namespace dideveui
