#include "ascii_upper.hpp"
#include "toast_overlay.hpp"

#include <ui/toasts.hpp>

#include <dideveui/ui_element.hpp>
#include <quarn/notices.hpp>

#include <algorithm>
#include <cstdio>

namespace quarn {

std::atomic<bool> held{false};

namespace {

using toast::Clock;
using namespace std::chrono_literals;

constexpr auto fade_in = 150ms;
constexpr auto fade_out = 300ms;
// A short text is shown for the shortest time, a longer one for about the
// time it takes to read it, up to the longest.
constexpr auto shortest = 2500ms;
constexpr auto longest = 10000ms;
constexpr auto per_character = 70ms;
constexpr float slide = 12;

// U+200B: a place where the title may break without a space.
constexpr const char* break_point = "\xE2\x80\x8B";

Clock::duration shown_for(const std::string& text) {
    const auto reading = per_character * static_cast<int64_t>(text.size());
    return fade_in + std::clamp<Clock::duration>(reading, shortest, longest);
}

Clock::duration full_until(const toast::Overlay& o) { return Clock::duration(o.full_until.load()); }

// Upper-cased as every card title is, but a file's name or a path (from
// the word that holds its first separator on) as it is written, since its
// letters' case is part of it, and with a place to break after each
// separator, so that a long path wraps inside the card.
std::string shown_title(const std::string& title) {
    const size_t separator = title.find_first_of("/\\");
    if (separator == std::string::npos)
        return ends_in_file_name(title) ? title : ascii_upper(title);
    const size_t space = title.rfind(' ', separator);
    const size_t path = space == std::string::npos ? 0 : space + 1;
    std::string shown = ascii_upper(title.substr(0, path));
    for (char c : title.substr(path)) {
        shown += c;
        if (c == '/' || c == '\\')
            shown += break_point;
    }
    return shown;
}

// What a toast's text says before its first ": ", empty without one.
std::string eyebrow_of(const std::string& text) {
    const size_t split = text.find(": ");
    return split == std::string::npos ? std::string() : text.substr(0, split);
}

// News of the same thing (the same eyebrow) replaces the older, and the
// same text twice waits once.
bool replaces(const std::string& newer, const std::string& older) {
    return newer == older || (!eyebrow_of(newer).empty() && eyebrow_of(newer) == eyebrow_of(older));
}

// Shows the text on the card, with the overlay's context open.
void present(toast::Overlay& o, const std::string& text, Clock::time_point now) {
    const std::string eyebrow = eyebrow_of(text);
    const std::string title = eyebrow.empty() ? text : text.substr(eyebrow.size() + 2);
    o.eyebrow->set_text(ascii_upper(eyebrow));
    o.eyebrow->set_display(eyebrow.empty() ? dideveui::Display::None : dideveui::Display::Block);
    o.title->set_text(shown_title(title));
    o.full_until.store(shown_for(text).count());
    o.shown_text = text;
    std::fprintf(stderr, "[toast] shows: %s\n", text.c_str());
    if (o.shown) {
        // At once fully visible, and its time starts again.
        o.started.store(toast::ticks(now - fade_in));
    } else {
        o.look.apply(o.card, 0, slide);
        o.card->set_display(dideveui::Display::Block);
        o.shown = true;
        o.started.store(toast::ticks(now));
    }
}

} // namespace

// A toast takes the card at once, but not from a result that names a file
// while that has its time, nor from those that wait already: it waits its
// turn behind them, so that each file's name is seen. A held toast is a
// moment's progress, which the next replaces, and news of the same thing
// replaces the older at once; of those that wait, only the ones that name a
// file keep their place.
void toast_show(const std::string& text) {
    toast::build();
    toast::Overlay& o = toast::overlay();
    const Clock::time_point now = Clock::now();
    const bool in_its_time = now - toast::from_ticks(o.started.load()) < full_until(o);
    const bool replacing = held.load() || replaces(text, o.shown_text);
    if (o.shown && !replacing && ((in_its_time && names_a_file(o.shown_text)) || !o.waiting.empty())) {
        std::erase_if(o.waiting,
                      [&](const std::string& waiting) { return replaces(text, waiting) || !names_a_file(waiting); });
        o.waiting.push_back(text);
        if (o.waiting.size() > toast::most_waiting)
            o.waiting.pop_front();
        std::fprintf(stderr, "[toast] waits: %s\n", text.c_str());
        return;
    }
    o.context.open();
    present(o, text, now);
    o.context.close();
    toast::show_overlay(true);
}

void toast_hold(bool hold) { held.store(hold); }

void toast_withdraw() {
    held.store(false);
    toast::Overlay& o = toast::overlay();
    if (!o.built || !o.shown)
        return;
    const Clock::time_point fading = Clock::now() - full_until(o);
    if (toast::from_ticks(o.started.load()) > fading)
        o.started.store(toast::ticks(fading));
}

bool toast_tap(float x, float y) {
    toast::Overlay& o = toast::overlay();
    if (!o.built)
        return false;
    if (o.offer_shown.load() && !o.offer_leaving.load() && box_hit(o.offer_box, x, y)) {
        o.offer_tapped.store(true);
        return true;
    }
    const Clock::time_point now = Clock::now();
    if (o.shown && now - toast::from_ticks(o.started.load()) < full_until(o) && box_hit(o.content_box, x, y)) {
        // The fade-out starts at once.
        o.started.store(toast::ticks(now - full_until(o)));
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
    const auto up_for = now - from_ticks(o.started.load());
    const Clock::duration full = full_until(o);
    if (up_for >= full + fade_out) {
        o.card->set_display(dideveui::Display::None);
        o.shown = false;
        if (!o.waiting.empty()) {
            const std::string next = std::move(o.waiting.front());
            o.waiting.pop_front();
            present(o, next, now);
        }
        return;
    }
    float opacity = 1;
    if (up_for < fade_in)
        opacity = static_cast<float>(Milliseconds(up_for) / Milliseconds(fade_in));
    else if (up_for >= full)
        opacity = 1 - static_cast<float>(Milliseconds(up_for - full) / Milliseconds(fade_out));
    o.look.apply(o.card, opacity, up_for < fade_in ? slide * (1 - opacity) : 0);
}

} // namespace toast

void toast_update() {
    toast::Overlay& o = toast::overlay();
    if (!o.built)
        return;
    toast::take_offer_presses(o);
    const Clock::time_point now = Clock::now();
    o.context.open();
    toast::place_column(o);
    toast::update_offer(o, now);
    toast::update_status(o, now);
    o.context.close();
    toast::show_overlay(o.offer_shown.load() || o.shown);
}

} // namespace quarn
