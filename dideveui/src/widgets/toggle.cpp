/*
 * An on/off switch whose knob slides between two ends, and a variant with an icon at each end.
 * Changes of state go through set_checked_internal, which stores the value, places the knob or
 * starts its slide, runs the callbacks and switches the "checked" style. A click animates and
 * notifies, whereas set_checked does neither. During a slide each Update event moves the knob by
 * the time that has passed and queues the next one until the target is reached. The body, the
 * track border and the knob carry separate styles, so a state has to be switched on all three.
 */
#include "widget_events.hpp"

#include <dideveui/ui_label.hpp>
#include <dideveui/ui_pseudo_border.hpp>
#include <dideveui/ui_toggle.hpp>

#include <divederirid/console_time.hpp>

#include <algorithm>
#include <cmath>

namespace dideveui {

namespace {

constexpr uint32_t toggle_events = widget_events::pressable;
// How fast the knob slides, in dp per second.
constexpr float knob_speed = 740.0f;
// Second index into style_groups; the first is 0 for off and 1 for on.
enum Part : size_t { BodyPart = 0, KnobPart = 1, TrackPart = 2 };

int64_t now_ns() { return divederirid::time_since_start().count(); }

// Links one element to its part of both groups. The normal style of the off group is not added,
// because set_toggle_colors writes those colours straight onto the elements. The on variants need
// "checked" together with the other state.
void attach_groups(Element* element, std::array<std::array<ToggleStyleGroup, 3>, 2>& groups, size_t part) {
    ToggleStyleGroup& off = groups[0][part];
    ToggleStyleGroup& on = groups[1][part];
    element->add_style(&off.hover, "hover");
    element->add_style(&off.focus, "focus");
    element->add_style(&off.disabled, "disabled");
    element->add_style(&on.normal, "checked");
    element->add_style(&on.hover, {"checked", "hover"});
    element->add_style(&on.focus, {"checked", "focus"});
    element->add_style(&on.disabled, {"checked", "disabled"});
}

} // namespace

Toggle::Toggle(ResourceId id, Element* parent, ToggleSize toggle_size)
    : Element(id, parent, toggle_events, "button", false), size(toggle_size) {
    const ToggleSizing& z = sizing();
    const float bw = theme::border::width;
    enable_focus();
    set_position(Position::Relative);
    set_width(z.width);
    set_height(z.height);
    // Half the height gives fully round ends. The two borders below do the same for their own
    // heights: the focus ring for one that is 4 border widths larger on each side, the track for
    // one that is 1 border width smaller on each side.
    set_border_radius(z.height / 2);
    set_opacity(0.9f);
    set_cursor(Cursor::Pointer);
    set_background_color(theme::color::Transparent);
    attach_groups(this, style_groups, BodyPart);

    ContextId context = get_current_context();
    focus_border = context.create_element<FocusBorder>(this, true);
    focus_border->set_border_radius((z.height + 8 * bw) / 2);
    track_border = context.create_element<PseudoBorder>(this);
    track_border->set_border_radius((z.height - 2 * bw) / 2);
    attach_groups(track_border, style_groups, TrackPart);

    knob = context.create_element<Element>(this, 0u, "div", false);
    knob->set_position(Position::Absolute);
    knob->set_top(50, Unit::Percent);
    knob->set_translate_2D(0, -50, Unit::Percent);
    knob->set_width(z.knob_width);
    knob->set_height(z.knob_height);
    knob->set_border_radius(z.knob_height / 2);
    attach_groups(knob, style_groups, KnobPart);

    // Has to come after the knob and the track border are created, since the colours are written
    // to them as well.
    set_toggle_colors(false);
    set_toggle_colors(true);
    // Forced, because without force a value equal to the current one returns early and the knob
    // would not get its first position.
    set_checked_internal(false, false, true, false);
}

Toggle::~Toggle() = default;

const ToggleSizing& Toggle::sizing() const {
    return size == ToggleSize::Large ? large_toggle_sizing : medium_toggle_sizing;
}

// The left edge at which the knob comes to rest, one inset away from either end. A width of 70, a
// knob of 30 and an inset of 4 would give 4 when off and 36 when on.
float Toggle::floater_left_target() const {
    const ToggleSizing& z = sizing();
    return checked ? z.width - z.knob_width - z.inset : z.inset;
}

// Fills the colours for one of the two states. The off colours are the elements' base look, and
// the on colours go into styles that apply over it while "checked" is set.
void Toggle::set_toggle_colors(bool on) {
    using C = theme::color;
    const ToggleColorTheme t = on ? get_toggle_color_theme_checked() : get_toggle_color_theme_unchecked();
    auto& groups = style_groups[on ? 1 : 0];
    if (on) {
        groups[BodyPart].normal.set_border_color(t.border);
        groups[BodyPart].normal.set_background_color(C::Success);
        groups[KnobPart].normal.set_background_color(t.knob);
        groups[TrackPart].normal.set_border_color(t.border);
    } else {
        set_border_color(t.border);
        set_background_color(C::Background2);
        knob->set_background_color(t.knob);
        track_border->set_border_color(t.border);
    }
    for (size_t part : {size_t{BodyPart}, size_t{TrackPart}}) {
        groups[part].hover.set_border_color(t.border);
        groups[part].focus.set_border_color(t.border);
        groups[part].disabled.set_border_color(t.border, 128);
    }
    groups[BodyPart].hover.set_background_color(t.hover_background);
    groups[BodyPart].focus.set_background_color(t.hover_background);
    groups[KnobPart].disabled.set_background_color(t.disabled_knob, 128);
    // The styles were changed after they had been attached, so each element has to apply them
    // again.
    for (Element* element : {static_cast<Element*>(this), knob, static_cast<Element*>(track_border)})
        element->apply_styles();
}

void Toggle::set_all_style_enabled(std::string_view state, bool enable) {
    set_style_enabled(state, enable);
    track_border->set_style_enabled(state, enable);
    knob->set_style_enabled(state, enable);
}

// With animate the knob stays where it is and Update events bring it to the new end; without it
// the knob jumps. With force the work is done even if the value is the same. Callbacks run only
// with notify, and by then the new value is already stored.
void Toggle::set_checked_internal(bool new_checked, bool animate, bool force, bool notify) {
    if (!force && new_checked == checked)
        return;
    checked = new_checked;
    if (animate) {
        // Starts the clock now, so that the first step does not count the time since the last
        // slide.
        last_update = now_ns();
        queue_update();
    } else {
        knob_position = floater_left_target();
    }
    knob->set_left(knob_position);
    if (notify) {
        for (const auto& callback : checked_callbacks)
            callback(checked);
    }
    // Reads the field and not the parameter, so if a callback has set another value the style
    // still follows the current one.
    set_all_style_enabled("checked", checked);
}

// For code that brings the toggle in line with a stored value: no slide and no callbacks.
void Toggle::set_checked(bool new_checked) { set_checked_internal(new_checked, false, false, false); }

void Toggle::add_checked_callback(std::function<void(bool)> callback) {
    checked_callbacks.push_back(std::move(callback));
}

// Moves by elapsed time and not per call, so an extra Update, such as the one a Focus event
// queues, does not speed up the slide. A 16 ms step covers 740 * 0.016 = 11.84 dp; a slide of 40
// dp takes three such steps and a last one of 4.48, since travel is limited to the remaining
// distance.
void Toggle::animate_step() {
    int64_t now = now_ns();
    float dt = static_cast<float>(std::max<int64_t>(now - last_update, 0)) / 1e9f;
    last_update = now;
    float target = floater_left_target();
    float distance = target - knob_position;
    float travel = std::min(std::fabs(distance), knob_speed * dt);
    knob_position += std::copysign(travel, distance);
    // Close enough counts as arrived. The knob is set to the exact target and no further update is
    // queued, which ends the slide.
    if (std::fabs(target - knob_position) < 0.0001f) {
        knob_position = target;
        knob->set_left(knob_position);
        return;
    }
    knob->set_left(knob_position);
    queue_update();
}

void Toggle::process_event(const Event& event) {
    switch (event.type) {
    case EventType::Click:
        if (is_enabled())
            set_checked_internal(!checked, true, false, true);
        break;
    case EventType::Focus: {
        bool active = std::get<EventFocus>(event.variant).active;
        set_all_style_enabled("focus", active);
        if (focus_callback)
            focus_callback(active);
        queue_update();
        break;
    }
    case EventType::Hover:
        set_all_style_enabled("hover", widget_events::hovered_and_enabled(*this, event));
        break;
    case EventType::Enable: {
        bool active = std::get<EventEnable>(event.variant).active;
        set_all_style_enabled("disabled", !active);
        set_cursor(active ? Cursor::Pointer : Cursor::None);
        set_focusable(active);
        break;
    }
    case EventType::Update:
        animate_step();
        break;
    default:
        break;
    }
}

IconToggle::IconToggle(ResourceId id, Element* parent, std::string_view off_icon_src, std::string_view on_icon_src,
                       ToggleSize toggle_size)
    : Toggle(id, parent, toggle_size) {
    set_toggle_colors(false);
    ContextId context = get_current_context();
    off_icon = context.create_element<Svg>(this, off_icon_src);
    style_icon(off_icon, sizing(), true);
    on_icon = context.create_element<Svg>(this, on_icon_src);
    style_icon(on_icon, sizing(), false);
}

void IconToggle::set_checked_internal(bool new_checked, bool animate, bool force, bool notify) {
    // Taken before the base call, which overwrites checked.
    bool changed = new_checked != checked;
    Toggle::set_checked_internal(new_checked, animate, force, notify);
    if ((force || changed) && off_icon != nullptr && on_icon != nullptr) {
        // The icon of the current state is shown in full and the other one at half strength.
        off_icon->set_opacity(checked ? 0.5f : 1.0f);
        on_icon->set_opacity(checked ? 1.0f : 0.5f);
    }
}

// Sizes an icon so that it sits one inset inside the knob when the knob rests at that end. With a
// round knob of 32 and an inset of 4, the knob covers 4 to 36 and the icon, 24 wide, covers 8 to
// 32.
void style_icon(Svg* icon, const ToggleSizing& sizing, bool left) {
    const float extent = sizing.knob_height - 2 * sizing.inset;
    icon->set_position(Position::Absolute);
    icon->set_width(extent);
    icon->set_height(extent);
    icon->set_top(50, Unit::Percent);
    icon->set_translate_2D(0, -50, Unit::Percent);
    if (left)
        icon->set_left(2 * sizing.inset);
    else
        icon->set_right(2 * sizing.inset);
    icon->set_image_color(theme::color::White);
    // Lets a click on the icon reach the toggle underneath.
    icon->set_pointer_events(PointerEvents::None);
}

} // namespace dideveui
