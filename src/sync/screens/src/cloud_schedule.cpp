/*
 * Decides whether a Cloud Sync pass starts now: at once when the user asked for one, after a quiet
 * spell when the game saved, or when the next look at the cloud is due. cloud_background keeps its
 * memory between calls in `schedule`, tries these causes in that order and starts at most one pass
 * per call. A running job or an open keyboard holds back the last two without losing them.
 */
#include "cloud_jobs.hpp"
#include "job_results.hpp"
#include "job_runner.hpp"
#include "screens_state.hpp"

#include <saves/paks.hpp>

#include <dideveui/prompt_services.hpp>
#include <divederirid/game_status.hpp>

namespace quarn::sync_screens {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::seconds;

// The state file is read again when what was read is older than this.
constexpr seconds state_age{5};
// A push waits this long after the game's last new save.
constexpr seconds push_delay{20};
constexpr seconds look_in_game{600};
constexpr seconds look_before_game{180};

struct Schedule {
    bool on = false;
    Clock::time_point state_read;
    bool started = false;
    uint64_t changes_seen = 0;
    Clock::time_point changed_at;
    bool push_due = false;
    Clock::time_point next_look;
};

Schedule schedule;

Clock::time_point steady_now() { return Clock::now(); }

Clock::time_point look_after(Clock::time_point now) {
    return now + (divederirid::is_game_started() ? look_in_game : look_before_game);
}

} // namespace

Clock::time_point (*schedule_clock)() = steady_now;

void cloud_background(Clock::time_point now) {
    Schedule& s = schedule;
    if (!s.started || now - s.state_read > state_age) {
        s.on = state_quick().on;
        s.state_read = now;
    }
    if (!s.on) {
        s.started = true;
        // The request is taken even while sync is off, so that it can't fire later when sync is
        // turned on.
        if (sync_asked.exchange(false))
            post_status("Cloud Sync is off: Saves → Open to turn it on");
        return;
    }
    if (sync_asked.exchange(false)) {
        if (!job_running.load(std::memory_order_acquire)) {
            post_status("Syncing…");
            s.push_due = false;
            start_sync(true, "sync-now-row");
            return;
        }
        post_status("Cloud Sync is already syncing");
    }
    if (!s.started) {
        s.started = true;
        s.changes_seen = pak_change_count();
        s.next_look = now;
    }
    // A new change restarts the wait: saves at 100 s and 110 s give one push, from 130 s on.
    if (const uint64_t changes = pak_change_count(); changes != s.changes_seen) {
        s.changes_seen = changes;
        s.changed_at = now;
        s.push_due = true;
    }
    if (job_running.load(std::memory_order_acquire) || dideveui::is_keyboard_open())
        return;
    if (s.push_due && now - s.changed_at >= push_delay && !pak_busy()) {
        s.push_due = false;
        s.next_look = look_after(now);
        start_sync(false, "sync-quiet");
        return;
    }
    // A look waits until no Saves page is open, since its questions may open one.
    if (now >= s.next_look && st.page == none) {
        s.next_look = look_after(now);
        start_sync(true, "sync-quiet-look");
    }
}

} // namespace quarn::sync_screens
