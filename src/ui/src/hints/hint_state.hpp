// The tip cards' state for the process: the card up, the moments seen, and
// the upper screen's copy of the tip.
#pragma once

#include "hint_parts.hpp"

#include <array>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>

namespace quarn::hints {

using Clock = std::chrono::steady_clock;

struct State {
    // Read by taps on SDL's event thread.
    std::atomic<bool> up{false};
    std::atomic<bool> leaving{false};
    const Hint* showing = nullptr;
    bool preview = false;
    Clock::time_point shown_at;
    Clock::time_point leave_at;
    int last_moment = 0;
    Clock::time_point moment_since = Clock::now();
    bool scrimmage = false;
    std::array<int, 16> occurrences{};
    bool started = false;
};

State& state();

extern std::atomic<int64_t> team_select_at;
// Taps and the development thread's requests, taken by the next hint step
// on the UI thread, which alone changes the card and the seen list.
extern std::atomic<bool> tap_pending;
extern std::atomic<bool> touch_pending;
extern std::mutex preview_mutex;
extern std::string preview_request;
extern std::mutex ds_hint_mutex;
extern std::string ds_hint_title;
extern std::string ds_hint_body;
extern std::atomic<bool> ds_hint_shown;

} // namespace quarn::hints
