/*
 * A focusable button shows one input binding and, while a new one is being recorded, covers it
 * with a pulsing red dot inside a ring. The constructor creates all the children once; set_binding
 * then chooses which of them is displayed, and set_is_binding fades between binding and overlay.
 * Both animations are driven by Update events that queue the next one for as long as the button is
 * recording or focused.
 */
#include "widget_events.hpp"

#include <dideveui/program_config.hpp>
#include <dideveui/theme.hpp>
#include <dideveui/ui_binding_button.hpp>
#include <dideveui/ui_label.hpp>

#include <divederirid/console_time.hpp>

#include <cmath>
#include <numbers>

namespace dideveui {

namespace {

constexpr uint32_t binding_events = widget_events::pressable;

// The glyph text of an input that has no glyph.
constexpr const char* unknown_glyph = "UNKNOWN";

// The offsets put the element's top left corner at the parent's centre, and the translation pulls
// it back by half its own size. An icon 32 wide moves 16 to the left.
void centre_absolutely(Element* element) {
    element->set_position(Position::Absolute);
    element->set_top(50, Unit::Percent);
    element->set_left(50, Unit::Percent);
    element->set_translate_2D(-50, -50, Unit::Percent);
}

} // namespace

// Gives an element the flexible, full-width box of a binding slot with an invisible border. It
// works on the element passed in and touches no state of the button.
void BindingButton::apply_sizing_styling(Element* element) {
    element->set_display(Display::Flex);
    element->set_position(Position::Relative);
    element->set_flex_grow(1);
    element->set_flex_shrink(1);
    element->set_flex_basis(100, Unit::Percent);
    element->set_align_items(AlignItems::Center);
    element->set_justify_content(JustifyContent::Center);
    element->set_width(100, Unit::Percent);
    element->set_height(56 - 2 * theme::border::width);
    element->set_padding(8);
    element->set_border_width(theme::border::width);
    element->set_border_radius(theme::border::radius_sm);
    element->set_border_color(theme::color::Transparent);
    element->set_background_color(theme::color::Transparent);
}

BindingButton::BindingButton(ResourceId id, Element* parent, const std::string& initial_binding)
    : Element(id, parent, binding_events, "button", false), binding(initial_binding) {
    using C = theme::color;
    const float bw = theme::border::width;
    enable_focus();
    apply_sizing_styling(this);
    // These calls replace the growing, full-width sizing and transparent colours set by
    // apply_sizing_styling, so they have to come after it.
    set_flex_grow(0);
    set_flex_shrink(0);
    set_flex_basis_auto();
    set_width(156 - 2 * bw);
    set_height(60 - 2 * bw);
    set_border_color(C::BorderSoft);
    set_background_color(C::Background2);
    set_color(C::Text);
    set_cursor(Cursor::Pointer);

    hover_style.set_border_color(C::Border);
    hover_style.set_background_color(C::Background3);
    hover_style.set_color(C::Text);
    focus_style.set_border_color(C::SecondaryL);
    focus_style.set_background_color(C::Primary);
    focus_style.set_color(C::SecondaryL);
    disabled_style.set_color(C::TextDim);
    disabled_style.set_opacity(0.5f);
    disabled_style.set_cursor(Cursor::None);
    // The styles are handed over by address under the names that process_event switches on and
    // off. They are members, so the Update event can change focus_style later and apply it again.
    add_style(&hover_style, "hover");
    add_style(&focus_style, "focus");
    add_style(&disabled_style, "disabled");

    ContextId context = get_current_context();
    glyph = context.create_element<Element>(this, 0u, "div", true);
    centre_absolutely(glyph);
    glyph->set_font_family("promptfont");
    glyph->set_font_size(54);
    glyph->set_font_style(FontStyle::Normal);
    glyph->set_font_weight(400);
    glyph->set_line_height(54);
    glyph->set_opacity(1);

    dash = context.create_element<Element>(this, 0u, "div", true);
    dash->set_text("\xe2\x80\x94");
    dash->set_color(C::TextDim, 153);
    dash->set_font_size(36);

    question_icon = context.create_element<Svg>(this, "icons/Question.svg");
    centre_absolutely(question_icon);
    question_icon->set_width(32);
    question_icon->set_height(32);

    // Has to wait until glyph, dash and question_icon exist, because set_binding uses all three.
    // It doesn't touch the overlay, which can be created afterwards.
    set_binding(binding);

    record_overlay = context.create_element<Element>(this, 0u, "div", false);
    record_overlay->set_display(Display::Flex);
    record_overlay->set_position(Position::Absolute);
    record_overlay->set_inset(0);
    record_overlay->set_align_items(AlignItems::Center);
    record_overlay->set_justify_content(JustifyContent::Center);
    // The overlay is hidden by opacity and stays laid out, so starting to record is only a change
    // of opacity.
    record_overlay->set_opacity(0);
    record_dot = context.create_element<Element>(record_overlay, 0u, "div", false);
    record_dot->set_width(24);
    record_dot->set_height(24);
    // A radius of half the side turns the 24 by 24 square into a circle.
    record_dot->set_border_radius(12);
    record_dot->set_background_color(C::Danger);
    record_ring_holder = context.create_element<Element>(record_overlay, 0u, "div", false);
    centre_absolutely(record_ring_holder);
    record_ring_holder->set_width(36);
    record_ring_holder->set_height(36);
    record_ring = context.create_element<Svg>(record_ring_holder, "icons/RecordBorder.svg");
    record_ring->set_width(36);
    record_ring->set_height(36);
    record_ring->set_image_color(C::Danger);
}

BindingButton::~BindingButton() = default;

// Exactly one of the three children ends up displayed: the question icon for UNKNOWN, the dash for
// an empty string, and the glyph for anything else.
void BindingButton::set_binding(const std::string& new_binding) {
    binding = new_binding;
    if (binding == unknown_glyph) {
        glyph->set_text("");
        glyph->display_hide();
        question_icon->display_show();
    } else {
        glyph->set_text(binding);
        if (binding.empty())
            glyph->display_hide();
        else
            glyph->display_show();
        question_icon->display_hide();
    }
    if (binding.empty())
        dash->display_show();
    else
        dash->display_hide();
}

void BindingButton::set_is_binding(bool is_binding) {
    recording = is_binding;
    // Opacity is used here because set_binding owns the display state. The binding can change
    // during recording, and the right child appears when recording ends.
    glyph->set_opacity(recording ? 0.0f : 1.0f);
    question_icon->set_opacity(recording ? 0.0f : 1.0f);
    record_overlay->set_opacity(recording ? 1.0f : 0.0f);
    // Starts the chain of Update events that animates the dot. Nothing has to stop it, since the
    // Update case queues no further event for the dot once recording is false.
    if (recording)
        queue_update();
}

void BindingButton::add_pressed_callback(std::function<void()> callback) {
    pressed_callbacks.push_back(std::move(callback));
}

void BindingButton::process_event(const Event& event) {
    switch (event.type) {
    case EventType::Click:
        if (is_enabled()) {
            // The callbacks run before the toggle, so they still see the previous recording state.
            for (const auto& callback : pressed_callbacks)
                callback();
            set_is_binding(!recording);
        }
        break;
    case EventType::Focus: {
        bool active = std::get<EventFocus>(event.variant).active;
        set_style_enabled("focus", active);
        if (focus_callback)
            focus_callback(active);
        if (active)
            queue_update();
        break;
    }
    case EventType::Hover:
        set_style_enabled("hover", widget_events::hovered_and_enabled(*this, event));
        break;
    case EventType::Enable:
        widget_events::follow_enabled(*this, event);
        break;
    case EventType::Update:
        if (recording) {
            queue_update();
            // Dividing the count by 1e6 gives milliseconds. The scale swings around 0.85 with a
            // period of 1500 ms: it peaks at 0.925 after 375 ms and is smallest, 0.775, after 1125
            // ms.
            double ms = static_cast<double>(divederirid::time_since_start().count()) / 1e6;
            auto scale = static_cast<float>(0.85 + 0.075 * std::sin(2 * std::numbers::pi * ms / 1500));
            record_dot->set_scale_2D(scale, scale);
        }
        // The pulse colour is written into the focus style itself, so apply_styles is needed for
        // it to show. Losing focus disables the style, and this chain of updates then ends.
        if (is_style_enabled("focus")) {
            Color pulse = get_pulse_color(750);
            focus_style.set_color(pulse);
            focus_style.set_border_color(pulse);
            apply_styles();
            queue_update();
        }
        break;
    default:
        break;
    }
}

} // namespace dideveui
