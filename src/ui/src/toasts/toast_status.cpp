#include "ascii_upper.hpp"
#include "toast_overlay.hpp"

#include <ui/toasts.hpp>

#include <dideveui/ui_element.hpp>

#include <algorithm>

namespace quarn {

std::atomic<bool> held{false};

namespace {

using toast::Clock;
using namespace std::chrono_literals;

constexpr auto fade_in = 150ms;
constexpr auto full_until = 2650ms;
constexpr auto gone_at = 2950ms;
constexpr float slide = 12;

} // namespace

void toast_show(const std::string& text) {
    toast::build();
    toast::Overlay& o = toast::overlay();
    const size_t split = text.find(": ");
    const std::string eyebrow = split == std::string::npos ? "" : text.substr(0, split);
    const std::string title = split == std::string::npos ? text : text.substr(split + 2);
    const Clock::time_point now = Clock::now();
    o.context.open();
    o.eyebrow->set_text(ascii_upper(eyebrow));
    o.eyebrow->set_display(eyebrow.empty() ? dideveui::Display::None : dideveui::Display::Block);
    o.title->set_text(ascii_upper(title));
    if (o.shown) {
        // At once fully visible, and its time starts again.
        o.started.store(toast::ticks(now - fade_in));
    } else {
        o.look.apply(o.card, 0, slide);
        o.card->set_display(dideveui::Display::Block);
        o.shown = true;
        o.started.store(toast::ticks(now));
    }
    o.context.close();
    toast::show_overlay(true);
}

void toast_hold(bool hold) { held.store(hold); }

bool toast_tap(float x, float y) {
    toast::Overlay& o = toast::overlay();
    if (!o.built)
        return false;
    if (o.offer_shown.load() && !o.offer_leaving.load() && box_hit(o.offer_box, x, y)) {
        o.offer_tapped.store(true);
        return true;
    }
    const Clock::time_point now = Clock::now();
    if (o.shown && now - toast::from_ticks(o.started.load()) < full_until && box_hit(o.content_box, x, y)) {
        // The fade-out starts at once.
        o.started.store(toast::ticks(now - full_until));
        held.store(false);
        return true;
    }
    return false;
}

namespace toast {

void update_status(Overlay& o, Clock::time_point now) {
    if (!o.shown)
        return;
    if (held.load() && now - from_ticks(o.started.load()) > fade_in)
        o.started.store(ticks(now - fade_in));
    const auto shown_for = now - from_ticks(o.started.load());
    if (shown_for >= gone_at) {
        o.card->set_display(dideveui::Display::None);
        o.shown = false;
        return;
    }
    float opacity = 1;
    if (shown_for < fade_in)
        opacity = static_cast<float>(Milliseconds(shown_for) / Milliseconds(fade_in));
    else if (shown_for >= full_until)
        opacity = 1 - static_cast<float>(Milliseconds(shown_for - full_until) / Milliseconds(gone_at - full_until));
    o.look.apply(o.card, opacity, shown_for < fade_in ? slide * (1 - opacity) : 0);
}

} // namespace toast

void toast_update() {
    toast::Overlay& o = toast::overlay();
    if (!o.built)
        return;
    toast::take_offer_presses(o);
    const Clock::time_point now = Clock::now();
    o.context.open();
    toast::update_offer(o, now);
    toast::update_status(o, now);
    o.context.close();
    toast::show_overlay(o.offer_shown.load() || o.shown);
}

} // namespace quarn
