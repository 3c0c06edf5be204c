/*
 * Shows a number as a bar of segments with a draggable handle and a text label. Pointer input
 * becomes a fraction of the bar's width and left or right navigation becomes one step; both end in
 * set_value_notify, which snaps the value, redraws and runs the callbacks. Values set by code go
 * through set_value, which snaps and redraws without notifying. update_display derives the
 * handle's position, the lit segments and the text from the value, the range and the type.
 */
#include <dideveui/program_config.hpp>
#include <dideveui/theme.hpp>
#include <dideveui/ui_clickable.hpp>
#include <dideveui/ui_label.hpp>
#include <dideveui/ui_slider.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace dideveui {

namespace {

constexpr uint32_t slider_events = event_mask(EventType::Focus) | event_mask(EventType::Enable) |
                                   event_mask(EventType::Update) | event_mask(EventType::Navigate);
constexpr int segment_count = 10;

} // namespace

Slider::Slider(ResourceId id, Element* parent, SliderType slider_type)
    : Element(id, parent, slider_events, "div", false), type(slider_type) {
    using C = theme::color;
    set_cursor(Cursor::Pointer);
    set_display(Display::Flex);
    set_flex_direction(FlexDirection::Row);
    set_text_align(TextAlign::Left);
    set_min_width(120);
    enable_focus();
    // Left and right get no navigation target, as the Navigate case uses them to step the value.
    set_nav_none(NavDirection::Left);
    set_nav_none(NavDirection::Right);
    set_align_items(AlignItems::Center);

    ContextId context = get_current_context();
    // Shared by the bar, the segment row and the handle. x is measured against the bar each time,
    // so the result does not depend on which of them got the event.
    auto from_pointer = [this](float x, float) { set_value_from_pointer(x); };
    auto drag_from_pointer = [this](float x, float, DragPhase) { set_value_from_pointer(x); };

    bar = context.create_element<Clickable>(this, true);
    bar->set_flex(1, 0);
    bar->add_pressed_callback(from_pointer);
    bar->add_dragged_callback(drag_from_pointer);

    segment_row = context.create_element<Clickable>(bar, true);
    segment_row->set_position(Position::Relative);
    segment_row->set_width(100, Unit::Percent);
    segment_row->set_height(36);
    segment_row->set_display(Display::Flex);
    segment_row->set_flex_direction(FlexDirection::Row);
    segment_row->set_gap(4.5f);
    segment_row->set_background_color(C::Transparent);
    for (int i = 0; i < segment_count; ++i) {
        auto* segment = context.create_element<Element>(segment_row, 0u, "div", false);
        segment->set_flex_grow(1);
        segment->set_height(36);
        segment->set_border_width(1.5f);
        segment->set_border_radius(2);
        segment->set_transform_skew_x(-14);
        // Presses pass through the segments to the row, which has the callbacks.
        segment->set_pointer_events(PointerEvents::None);
        segments.push_back(segment);
    }
    segment_row->add_pressed_callback(from_pointer);
    segment_row->add_dragged_callback(drag_from_pointer);

    handle = context.create_element<Clickable>(segment_row, true);
    handle->set_position(Position::Absolute);
    handle->set_top(10);
    // Invisible, yet it still takes presses and drags. The side margins of -8 are half its width
    // of 16, so its centre sits on the percentage that update_display sets as left.
    handle->set_opacity(0);
    handle->set_width(16);
    handle->set_height(16);
    handle->set_margin_top(-7);
    handle->set_margin_right(-8);
    handle->set_margin_left(-8);
    handle->set_background_color(C::TextDim);
    handle->set_border_radius(theme::border::radius_sm);
    handle->set_cursor(Cursor::Pointer);
    handle->add_pressed_callback([this](float, float) { focus(); });
    handle->add_dragged_callback(drag_from_pointer);

    value_label = context.create_element<Label>(this, "0", theme::Typography::TitleWide);
    value_label->set_font_size(39);
    value_label->set_color(C::Secondary);
    value_label->set_margin_left(24);
    // Room for the widest label, "100%": the bar keeps its width while the
    // value's text grows and shrinks.
    value_label->set_min_width(132);
    value_label->set_text_align(TextAlign::Right);

    // Has to come last: update_display writes to the handle, the segments and the label, all of
    // which are created above.
    value = snap(value);
    update_display();
}

Slider::~Slider() = default;

// Multiples of the step counted from 0, halves away from zero.
double Slider::snap(double candidate) const {
    // A step of 0 leaves the value continuous and must not reach the division.
    if (step_value == 0)
        return candidate;
    // With a step of 5, 12.4 is 2.48 steps and gives 10, while 12.5 is 2.5 steps and gives 15.
    return step_value * std::round(candidate / step_value);
}

void Slider::set_value_notify(double candidate) {
    double snapped = snap(candidate);
    // Snapping comes before the comparison, so a drag from 41 to 44 with a step of 10 stays at 40
    // and notifies nobody.
    if (snapped == value)
        return;
    value = snapped;
    update_display();
    for (const auto& callback : value_changed_callbacks)
        callback(value);
}

void Slider::set_value_from_pointer(float x) {
    // With the bar at 100 and 400 wide, x = 300 gives 0.5, which is 100 in a range of 0 to 200. A
    // bar without width yields infinity or NaN; clamp handles infinity but passes NaN through,
    // hence the separate test.
    double fraction = (static_cast<double>(x) - bar->get_absolute_left()) / bar->get_client_width();
    fraction = std::clamp(std::isnan(fraction) ? 0.0 : fraction, 0.0, 1.0);
    set_value_notify(min_value + fraction * (max_value - min_value));
    focus();
}

void Slider::update_display() {
    using C = theme::color;
    double fraction = std::clamp((value - min_value) / (max_value - min_value), 0.0, 1.0);
    handle->set_left(static_cast<float>(fraction * 100), Unit::Percent);
    // In a range of 0 to 100, 47 gives 4.7 and lights 5 segments. 3 gives 0.3 and would light
    // none, so anything above the minimum is raised to one.
    auto lit = static_cast<int>(std::round(fraction * segment_count));
    if (fraction > 0)
        lit = std::max(lit, 1);
    for (int i = 0; i < segment_count; ++i) {
        Element* segment = segments[static_cast<size_t>(i)];
        segment->set_background_color(i < lit ? C::Success : C::Background2);
        segment->set_border_color(i < lit ? C::SuccessL : C::BorderSoft);
    }
    char text[32];
    // Percent prints the value itself with a sign, not its share of the range, and the integer
    // forms cut off decimals: 49.9 reads 49.
    switch (type) {
    case SliderType::Percent:
        std::snprintf(text, sizeof text, "%d%%", static_cast<int>(value));
        break;
    case SliderType::Double:
        std::snprintf(text, sizeof text, "%.*f", precision, value);
        break;
    default:
        std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
        break;
    }
    value_label->set_text(text);
}

void Slider::set_value(double new_value) {
    double snapped = snap(new_value);
    if (snapped == value)
        return;
    value = snapped;
    update_display();
}

void Slider::set_input_value(const ElementValue& input) {
    if (const auto* u = std::get_if<uint32_t>(&input))
        set_value(static_cast<double>(*u));
    else if (const auto* f = std::get_if<float>(&input))
        set_value(static_cast<double>(*f));
    else if (const auto* d = std::get_if<double>(&input))
        set_value(*d);
}

void Slider::add_value_changed_callback(std::function<void(double)> callback) {
    value_changed_callbacks.push_back(std::move(callback));
}

void Slider::set_focus_callback(std::function<void(bool)> callback) { focus_callback = std::move(callback); }

void Slider::do_step(bool up) {
    // At the top of a range ending at 100, a step of 10 is clamped back to 100, equals the current
    // value and causes no callback.
    double candidate = std::clamp(up ? value + step_value : value - step_value, min_value, max_value);
    if (candidate != value)
        set_value_notify(candidate);
}

void Slider::process_event(const Event& event) {
    using C = theme::color;
    switch (event.type) {
    case EventType::Navigate: {
        NavDirection direction = std::get<EventNavigate>(event.variant).direction;
        if (direction == NavDirection::Right || direction == NavDirection::Left)
            do_step(direction == NavDirection::Right);
        break;
    }
    case EventType::Focus: {
        bool active = std::get<EventFocus>(event.variant).active;
        // The handle's focus style doubles as the flag that the Update case reads to keep the
        // pulse going.
        handle->set_style_enabled("focus", active);
        if (active)
            queue_update();
        if (focus_callback)
            focus_callback(active);
        break;
    }
    case EventType::Enable: {
        bool active = std::get<EventEnable>(event.variant).active;
        set_cursor(active ? Cursor::Pointer : Cursor::None);
        set_focusable(active);
        handle->set_background_color(active ? C::TextDim : C::BW25);
        break;
    }
    case EventType::Update:
        // Disabled is tested first, so a slider disabled while focused stops pulsing: of these
        // branches only the focused one queues another update.
        if (!is_enabled()) {
            handle->set_background_color(C::BW25);
        } else if (handle->is_style_enabled("focus")) {
            handle->set_background_color(get_pulse_color(750));
            queue_update();
        } else {
            handle->set_background_color(C::TextDim);
        }
        break;
    default:
        break;
    }
}

} // namespace dideveui
