// The toast overlay shared by the status toast and the offer card: one
// transparent context over the game that takes no input, with the two
// cards in a column near the top.
#pragma once

#include "box_hit.hpp"

#include <dideveui/ui_context.hpp>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

struct SDL_Window;

namespace dideveui {
class Element;
}

namespace quarn::toast {

using Clock = std::chrono::steady_clock;
// Toasts that wait for the one shown; a longer queue drops its oldest.
constexpr size_t most_waiting = 4;
using Milliseconds = std::chrono::duration<double, std::milli>;

// The last opacity and offset written to a card; none before the first.
struct Look {
    std::optional<float> opacity;
    std::optional<float> shift;
    // Writes the two only when they differ from the last ones.
    void apply(dideveui::Element* card, float new_opacity, float new_shift);
};

struct Overlay {
    bool built = false;
    dideveui::ContextId context;
    bool context_up = false;
    // The cards' column and its distance from the top, in dp.
    dideveui::Element* column = nullptr;
    float column_top = 0;

    dideveui::Element* card = nullptr;
    dideveui::Element* content_box = nullptr;
    dideveui::Element* eyebrow = nullptr;
    dideveui::Element* title = nullptr;
    bool shown = false;
    // The text shown, and the texts that wait for it to end, oldest first.
    std::string shown_text;
    std::deque<std::string> waiting;
    // Written by a tap on the event thread as well: nanoseconds of the
    // steady clock.
    std::atomic<int64_t> started{0};
    // How long after `started` the fade-out begins: the longer the text,
    // the longer it stays. Read by taps too; nanoseconds.
    std::atomic<int64_t> full_until{0};
    Look look;

    dideveui::Element* offer_card = nullptr;
    dideveui::Element* offer_box = nullptr;
    dideveui::Element* offer_eyebrow = nullptr;
    dideveui::Element* offer_title = nullptr;
    dideveui::Element* offer_detail = nullptr;
    dideveui::Element* offer_note = nullptr;
    dideveui::Element* offer_glyph = nullptr;
    dideveui::Element* offer_action = nullptr;
    dideveui::Element* offer_rule = nullptr;
    // Read by taps on the event thread.
    std::atomic<bool> offer_shown{false};
    std::atomic<bool> offer_leaving{false};
    Clock::time_point offer_started;
    Clock::duration offer_for{};
    std::optional<Clock::time_point> offer_paused_at;
    Clock::time_point offer_leave_at;
    Look offer_look;
    int offer_rule_pct = 100;
    std::function<void()> offer_accept;
    std::atomic<bool> offer_tapped{false};

    std::mutex click_mutex;
    bool click_pending = false;
    SDL_Window* click_window = nullptr;
    float click_x = 0;
    float click_y = 0;
};

Overlay& overlay();
// Builds the overlay on first use; the caller then opens its context.
void build();
// Shows or hides the overlay to match whether a card is shown.
void show_overlay(bool up);
// The column near the top, but below the Settings' tabs while they show.
void place_column(Overlay& o);

int64_t ticks(Clock::time_point at);
Clock::time_point from_ticks(int64_t ticks);

// A click or tap on the offer accepts it, unless a context that takes
// input is up. Runs before the overlay's context is opened, since the
// offer's callback may open screens of its own.
void take_offer_presses(Overlay& o);
// The offer's and the toast's share of the UI tick.
void update_offer(Overlay& o, Clock::time_point now);
void update_status(Overlay& o, Clock::time_point now);

} // namespace quarn::toast
