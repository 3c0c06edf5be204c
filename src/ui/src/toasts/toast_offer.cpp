/*
 * Runs the offer card, a timed prompt with one action, from fade-in through countdown to fade-out.
 * toast_offer fills the shared Overlay's elements and restarts its clock; the UI tick then calls
 * take_offer_presses while the overlay's context is closed, and update_offer while it is open.
 * Accepting, closing and timing out all go through leave, after which update_offer fades the card
 * and hides it. The callback stays in the Overlay until one of these moves it out or clears it, so
 * an offer runs it once at most.
 */
#include "ascii_upper.hpp"
#include "toast_overlay.hpp"

#include <ui/hints.hpp>
#include <ui/kit.hpp>
#include <ui/toasts.hpp>

#include <dideveui/ui_element.hpp>
#include <dideveui/ui_state.hpp>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace quarn {
namespace {

using toast::Clock;
using namespace std::chrono_literals;

constexpr auto fade_in = 150ms;
constexpr auto fade_out = 300ms;
constexpr float slide = 12;

void show_text(dideveui::Element* label, const std::string& text) {
    label->set_text(text);
    label->set_display(text.empty() ? dideveui::Display::None : dideveui::Display::Block);
}

// "Tap to Resume" by touch; the glyph and "Resume" with a glyph; "C-Left:
// Resume" where the button has no glyph.
void show_action(toast::Overlay& o, const std::string& action, const std::string& token) {
    // On a touch-only device hint_token_glyph is not asked: `glyph` stays false and the text
    // empty, which picks the "Tap to" wording below.
    bool glyph = false;
    const std::string text = ui::touch_only() ? "" : hint_token_glyph(token, glyph);
    if (glyph) {
        o.offer_glyph->set_text(text);
        o.offer_glyph->set_display(dideveui::Display::Block);
    } else {
        o.offer_glyph->set_text("");
        o.offer_glyph->set_display(dideveui::Display::None);
    }
    const std::string shown = text.empty() ? "Tap to " + action : glyph ? action : text + ": " + action;
    o.offer_action->set_text(ascii_upper(shown));
}

// Only starts the fade. The callers deal with offer_accept themselves, since one of them still has
// to run it.
void leave(toast::Overlay& o) {
    o.offer_leaving.store(true);
    o.offer_leave_at = Clock::now();
}

// A card that is fading out is still shown but no longer up, so a second press during the fade
// accepts nothing.
bool offer_up(const toast::Overlay& o) { return o.offer_shown.load() && !o.offer_leaving.load(); }

} // namespace

void toast_offer(const std::string& eyebrow, const std::string& title, const std::string& detail,
                 const std::string& note, const std::string& action, const std::string& token, int seconds,
                 std::function<void()> accept) {
    toast::build();
    toast::Overlay& o = toast::overlay();
    o.context.open();
    show_text(o.offer_eyebrow, ascii_upper(eyebrow));
    o.offer_title->set_text(ascii_upper(title));
    show_text(o.offer_detail, detail);
    show_text(o.offer_note, note);
    show_action(o, action, token);
    o.offer_rule->set_width(100, dideveui::Unit::Percent);
    o.offer_rule_pct = 100;
    o.offer_accept = std::move(accept);
    // Zero or negative seconds count as 1.
    o.offer_for = std::chrono::seconds(std::max(seconds, 1));
    o.offer_started = Clock::now();
    o.offer_paused_at.reset();
    o.offer_leaving.store(false);
    o.offer_tapped.store(false);
    {
        // A click made before this offer must not accept it.
        std::lock_guard lock(o.click_mutex);
        o.click_pending = false;
    }
    // Said before the card shows, so that whoever sees it up finds it in the log.
    std::fprintf(stderr, "[toast] offer: %s %s (%s, %d s)\n", eyebrow.c_str(), title.c_str(), action.c_str(), seconds);
    // A card still on screen, even a fading one, is reused as it stands. A hidden one gets opacity
    // 0 and its offset before it is displayed, so it does not flash at full strength.
    if (!o.offer_shown.load()) {
        o.offer_look.apply(o.offer_card, 0, slide);
        o.offer_card->set_display(dideveui::Display::Block);
        o.offer_shown.store(true);
    }
    o.context.close();
    toast::show_overlay(true);
}

bool toast_offer_up() { return offer_up(toast::overlay()); }

bool toast_offer_accept() {
    toast::Overlay& o = toast::overlay();
    if (!offer_up(o))
        return false;
    // The callback is taken out and the card sent off before the call, because the callback may
    // put up an offer of its own; clearing or leaving afterwards would end that new one.
    std::function<void()> accept = std::move(o.offer_accept);
    o.offer_accept = nullptr;
    leave(o);
    std::fprintf(stderr, "[toast] offer taken\n");
    if (accept)
        accept();
    return true;
}

void toast_offer_close() {
    toast::Overlay& o = toast::overlay();
    if (!offer_up(o))
        return;
    std::fprintf(stderr, "[toast] offer closed\n");
    leave(o);
    o.offer_accept = nullptr;
}

namespace toast {

void take_offer_presses(Overlay& o) {
    bool clicked = false;
    {
        std::lock_guard lock(o.click_mutex);
        if (o.click_pending && offer_up(o) && o.click_window != nullptr) {
            // Window points to the drawable's pixels, per axis.
            int points_w = 0, points_h = 0, pixels_w = 0, pixels_h = 0;
            SDL_GetWindowSize(o.click_window, &points_w, &points_h);
            SDL_GetWindowSizeInPixels(o.click_window, &pixels_w, &pixels_h);
            // A window 1280 points wide with 2560 pixels gives a scale of 2, so a click at x 300
            // is tested at 600. A size of 0 falls back to 1 and avoids the division.
            const float scale_x = points_w < 1 ? 1 : static_cast<float>(pixels_w) / static_cast<float>(points_w);
            const float scale_y = points_h < 1 ? 1 : static_cast<float>(pixels_h) / static_cast<float>(points_h);
            clicked = box_hit(o.offer_box, o.click_x * scale_x, o.click_y * scale_y);
        }
        // Dropped whether it hit or not, so an old click cannot land on a later offer.
        o.click_pending = false;
    }
    const bool tapped = o.offer_tapped.exchange(false);
    // Called with click_mutex released: a callback that calls toast_offer locks it again, and a
    // std::mutex must not be locked twice by one thread.
    if ((clicked || tapped) && !dideveui::is_context_capturing_input())
        toast_offer_accept();
}

void update_offer(Overlay& o, Clock::time_point now) {
    if (!o.offer_shown.load())
        return;
    if (o.offer_leaving.load()) {
        const auto gone_for = now - o.offer_leave_at;
        if (gone_for < fade_out) {
            const float faded = 1 - static_cast<float>(Milliseconds(gone_for) / Milliseconds(fade_out));
            // The smaller value keeps a card that leaves during its fade-in from brightening
            // first: left at 0.4, it holds 0.4 for 180 ms and then fades with the rest.
            o.offer_look.apply(o.offer_card, std::min(faded, o.offer_look.opacity.value_or(1.0f)), 0);
            return;
        }
        o.offer_shown.store(false);
        o.offer_leaving.store(false);
        o.offer_card->set_display(dideveui::Display::None);
        std::fprintf(stderr, "[toast] offer gone\n");
        return;
    }
    // The countdown waits while a menu or prompt takes the input.
    if (dideveui::is_context_capturing_input()) {
        if (!o.offer_paused_at)
            o.offer_paused_at = now;
        return;
    }
    if (o.offer_paused_at) {
        // Moves the start by the length of the pause. Started at 0 s, paused at 4 s and resumed at
        // 9 s, the start becomes 5 s and the card has still been up for 4 s.
        o.offer_started += now - *o.offer_paused_at;
        o.offer_paused_at.reset();
    }
    const auto shown_for = now - o.offer_started;
    const float opacity =
        shown_for < fade_in ? std::max(0.0f, static_cast<float>(Milliseconds(shown_for) / Milliseconds(fade_in))) : 1;
    o.offer_look.apply(o.offer_card, opacity, shown_for < fade_in ? slide * (1 - opacity) : 0);
    const auto whole = o.offer_for + fade_in;
    const double left = 1 - std::min(Milliseconds(shown_for) / Milliseconds(whole), 1.0);
    // Rounded to whole percents, so the width is written only when the number changes. An offer of
    // 10 s runs 10150 ms with its fade-in; at 5075 ms the rule stands at 50.
    const int pct = shown_for < Clock::duration::zero() ? 100 : static_cast<int>(std::floor(left * 100 + 0.5));
    if (pct != o.offer_rule_pct) {
        o.offer_rule_pct = pct;
        o.offer_rule->set_width(static_cast<float>(pct), dideveui::Unit::Percent);
    }
    if (shown_for < whole)
        return;
    std::fprintf(stderr, "[toast] offer timed out\n");
    leave(o);
    o.offer_accept = nullptr;
}

} // namespace toast
} // namespace quarn
