// A gap between mod entries whose height glides to its target at a fixed
// speed, one step per update event, and snaps once it is within a hundredth
// of a dp so that it stops queuing updates.
#include <dideveui/mod_entries.hpp>
#include <dideveui/theme.hpp>

#include <divederirid/console_time.hpp>

#include <algorithm>
#include <cmath>

namespace dideveui {

namespace {

using C = theme::color;

constexpr float snap_distance = 0.01f;

int64_t now_ns() { return divederirid::time_since_start().count(); }

} // namespace

ModEntrySpacer::ModEntrySpacer(ResourceId id, Element* parent) : Element(id, parent, 0u, "div", false) {
    set_border_width(theme::border::width);
    set_border_color(C::Transparent);
}

void ModEntrySpacer::apply_height() { set_height(height); }

void ModEntrySpacer::set_target_height(float target, bool animate) {
    target_height = target;
    if (!animate) {
        height = target;
        apply_height();
        return;
    }
    last_update_time = now_ns();
    check_height_distance();
}

void ModEntrySpacer::set_active(bool is_active) {
    active = is_active;
    if (active) {
        set_border_color(C::PrimaryL);
        set_background_color(C::PrimaryL, 63);
        return;
    }
    set_border_color(C::Transparent);
    set_background_color(C::Transparent);
}

void ModEntrySpacer::check_height_distance() {
    if (std::fabs(target_height - height) < snap_distance) {
        height = target_height;
        apply_height();
        return;
    }
    queue_update();
}

void ModEntrySpacer::process_event(const Event& event) {
    if (event.type != EventType::Update)
        return;
    const int64_t now = now_ns();
    const float dt = std::max(0.0f, static_cast<float>(now - last_update_time) / 1e9f);
    last_update_time = now;
    const float distance = target_height - height;
    const float step =
        target_height >= height ? std::min(distance, glide_speed * dt) : std::max(distance, -glide_speed * dt);
    height += step;
    apply_height();
    check_height_distance();
}

} // namespace dideveui
