/*
 * Implements an icon button whose colours follow its button style, its focus, hover and enabled
 * state, and the value of look. The constructor builds the box, the focus border and the svg, then
 * applies the button style. process_event switches the named styles and recolours the icon
 * separately, since the icon's colour is set directly on the svg. set_kit_quiet and set_kit_framed
 * paint over the button style and change how later events colour the icon.
 */
#include "widget_events.hpp"

#include <dideveui/ui_button.hpp>
#include <dideveui/ui_icon_button.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_pseudo_border.hpp>

namespace dideveui {

namespace {

constexpr uint32_t icon_button_events = widget_events::pressable;
constexpr uint32_t quiet_look = 1;
constexpr uint32_t framed_look = 2;

// The icon is smaller than the button, but not in proportion: 32 gives 24, while 72 gives 40.
// Sizes without a case of their own get 32.
float icon_size_of(IconButtonSize size) {
    switch (static_cast<uint32_t>(size)) {
    case 20:
        return 16;
    case 32:
        return 24;
    case 72:
        return 40;
    default:
        return 32;
    }
}

int alpha_of(theme::color c) { return theme::get_theme_color(c).a; }

// Equal minimum, maximum and actual sizes keep a flex parent from stretching or squeezing the box,
// so it stays square.
void set_box_size(Element& element, float extent) {
    element.set_width(extent);
    element.set_min_width(extent);
    element.set_max_width(extent);
    element.set_height(extent);
    element.set_min_height(extent);
    element.set_max_height(extent);
}

} // namespace

IconButton::IconButton(ResourceId id, Element* parent, const std::string& svg_src, ButtonStyle button_style,
                       IconButtonSize button_size)
    : Element(id, parent, icon_button_events, "button", false), style(button_style), size(button_size) {
    using C = theme::color;
    const float bw = theme::border::width;
    const float outer = static_cast<float>(size);
    // The border's room on both sides is taken off the nominal size, so that box and border add up
    // to it: with a border 1 wide, size 32 leaves a box of 30.
    const float inner = outer - 2 * bw;
    enable_focus();
    set_display(Display::Flex);
    set_position(Position::Relative);
    set_align_items(AlignItems::Center);
    set_justify_content(JustifyContent::Center);
    set_box_size(*this, inner);
    set_border_width(bw);
    set_border_radius(inner / 2);
    set_border_color(C::Transparent);
    set_cursor(Cursor::Pointer);
    set_color(C::TextDim);
    set_tab_index_auto();
    set_opacity(1);

    hover_style.set_color(C::Text);
    focus_style.set_color(C::Text);
    disabled_style.set_color(C::TextDim);
    disabled_style.set_cursor(Cursor::None);
    disabled_style.set_opacity(0.5f);
    hover_disabled_style.set_color(C::TextDim);

    ContextId context = get_current_context();
    focus_border = context.create_element<FocusBorder>(this, true);
    focus_border->set_border_radius(outer + 4 * bw);
    icon = context.create_element<Svg>(this, svg_src);
    icon->set_width(icon_size_of(size));
    icon->set_image_color(C::TextDim);
    apply_button_style(style);
}

IconButton::~IconButton() = default;

void IconButton::add_pressed_callback(std::function<void()> callback) {
    pressed_callbacks.push_back(std::move(callback));
}

void IconButton::apply_button_style(ButtonStyle new_style) {
    style = new_style;
    // A style that yields no colour is still stored, but the button keeps the colours it had.
    if (auto colour = button_style_color(new_style, theme::color::Elevated))
        apply_theme_style(colour->color, colour->transparent);
}

// Border and background are both drawn in c, and only their alpha differs. A colour other than
// Elevated gets 204 and 13 at rest, and 255 and 77 when hovered or focused. Flat makes the resting
// pair 0 and 0 and the active pair 77 and 77, so the box appears only on hover or focus.
void IconButton::apply_theme_style(theme::color c, bool flat) {
    using C = theme::color;
    int base_border, base_background, state_border, state_background;
    // For Elevated the alphas are borrowed from related theme colours, while the drawn colour
    // remains c.
    if (c == C::Elevated) {
        state_background = alpha_of(C::Elevated);
        base_border = flat ? 0 : alpha_of(C::ElevatedBorder);
        base_background = flat ? 0 : alpha_of(C::ElevatedSoft);
        state_border = flat ? alpha_of(C::Elevated) : alpha_of(C::ElevatedBorderHard);
    } else {
        state_background = 77;
        base_background = flat ? 0 : 13;
        state_border = flat ? 77 : 255;
        base_border = flat ? 0 : 204;
    }
    set_border_color(c, base_border);
    set_background_color(c, base_background);
    for (Style* look_style : {&hover_style, &focus_style}) {
        look_style->set_border_color(c, state_border);
        look_style->set_background_color(c, state_background);
    }
    attach_state_looks(*this, {&hover_style, &focus_style, &disabled_style, &hover_disabled_style});
}

// Focus outranks hover. A framed button's icon keeps the Text colour at rest too, while the quiet
// one fades to TextDim at alpha 179.
void IconButton::update_kit_icon(bool focused, bool hovered) {
    using C = theme::color;
    if (focused)
        icon->set_image_color(C::SecondaryL);
    else if (hovered || look == framed_look)
        icon->set_image_color(C::Text);
    else
        icon->set_image_color(C::TextDim, 179);
}

// With look at 0 the latest event alone decides the colour. The other looks read both style flags
// back, so a focused icon keeps its focus colour when the pointer leaves.
void IconButton::recolour_icon(bool state_on) {
    if (look == 0)
        icon->set_image_color(state_on ? theme::color::Text : theme::color::TextDim);
    else
        update_kit_icon(is_style_enabled("focus"), is_style_enabled("hover"));
}

// Strips the button down to its icon: with the box transparent in the resting, hover and focus
// styles and the focus border hidden, the icon's colour is what shows the state. Applying a
// coloured button style afterwards would overwrite the transparent box, so this call has to come
// after it.
void IconButton::set_kit_quiet(float icon_size) {
    using C = theme::color;
    look = quiet_look;
    focus_border->display_hide();
    // The button is itself the Style for its resting state, so it can share the loop with the
    // other two.
    for (Style* look_style : {static_cast<Style*>(this), &hover_style, &focus_style}) {
        look_style->set_border_color(C::Transparent);
        look_style->set_background_color(C::Transparent);
    }
    apply_styles();
    icon->set_width(icon_size);
    icon->set_height(icon_size);
    update_kit_icon(is_style_enabled("focus"), is_style_enabled("hover"));
}

void IconButton::set_kit_framed(float outer_size, float icon_size) {
    using C = theme::color;
    look = framed_look;
    focus_border->display_hide();
    // As in the constructor, outer_size includes the border, which is taken off here.
    set_box_size(*this, outer_size - 2 * theme::border::width);
    set_border_radius(theme::border::radius_md);
    set_border_color(C::BorderSoft);
    set_background_color(C::Background3);
    hover_style.set_border_color(C::Border);
    hover_style.set_background_color(C::Background3);
    // With the focus border hidden, this border and the Primary fill are what mark focus.
    focus_style.set_border_color(C::SecondaryL);
    focus_style.set_background_color(C::Primary);
    apply_styles();
    icon->set_width(icon_size);
    icon->set_height(icon_size);
    icon->set_image_color(C::Text);
}

void IconButton::process_event(const Event& event) {
    switch (event.type) {
    case EventType::Click:
        widget_events::run_pressed(*this, pressed_callbacks);
        break;
    case EventType::Focus: {
        bool active = std::get<EventFocus>(event.variant).active;
        // The flag has to change before recolour_icon runs, because the quiet and framed looks
        // read it back. The focus callback runs between the two, when the style is already
        // switched.
        set_style_enabled("focus", active);
        if (focus_callback)
            focus_callback(active);
        recolour_icon(active);
        break;
    }
    case EventType::Hover: {
        bool active = widget_events::hovered_and_enabled(*this, event);
        set_style_enabled("hover", active);
        recolour_icon(active);
        break;
    }
    case EventType::Enable:
        widget_events::follow_enabled(*this, event);
        // Runs on enabling as well as disabling, so the icon drops its hover or focus colour
        // either way.
        icon->set_image_color(theme::color::TextDim);
        break;
    default:
        break;
    }
}

} // namespace dideveui
