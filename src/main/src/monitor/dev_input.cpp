/*
 * Adds scripted, live and injected input to what the game reads from its controllers, and can hold
 * or hang the game's thread at such a read. get_input is the game's path: the real port first,
 * then the one-time set-up, the hold and hang waits, and a chain of filters that edit the same
 * buttons and stick in turn. Events and injected presses each have their own mutex; the hold and
 * hang state is polled by the waiting thread, so another thread must change it to let the game go
 * on.
 */
#include <quarn/dev_input.hpp>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr auto hold_step = std::chrono::milliseconds(15);
constexpr auto hang_step = std::chrono::milliseconds(50);
// hang_until_ms_ holds one of three things: 0 for no hang, this value for a hang without end, or
// the clock's millisecond at which the hang ends.
constexpr int64_t hang_for_good = -1;

std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

} // namespace

quarn::DevInputSettings quarn::DevInputSettings::from_environment() {
    return {environment("QUARN_INPUT"), environment("QUARN_INPUT_LIVE")};
}

quarn::DevInput::DevInput(DevInputSettings settings, const DevNeighbours& neighbours, DevClock& clock,
                          std::function<void(const std::string& path)> start_watcher)
    : settings_(std::move(settings)), neighbours_(neighbours), clock_(clock), start_watcher_(std::move(start_watcher)),
      game_start_(clock.now()) {}

void quarn::DevInput::set_up_once() {
    // Both early and the pad reads may come here first, so call_once lets one of them do the work
    // while the others wait for it.
    std::call_once(parsed_, [this] {
        if (settings_.live_path) {
            start_watcher_(*settings_.live_path);
            std::fprintf(stderr, "[input] live input from %s\n", settings_.live_path->c_str());
        }
        if (settings_.script) {
            const std::vector<InputEvent> parsed = parse_input_script(*settings_.script);
            std::lock_guard lock(events_mutex_);
            // Appends instead of assigning, since add_event may have stored events before the
            // script is parsed.
            events_.insert(events_.end(), parsed.begin(), parsed.end());
            std::fprintf(stderr, "[input] %zu scripted input event(s)\n", events_.size());
        }
    });
}

void quarn::DevInput::early() {
    if (live_mode()) {
        set_up_once();
    }
}

void quarn::DevInput::game_started() {
    started_ = true;
    // A script's times count from the start of the game, so an event at 5 s comes five seconds
    // after this call. Live input can be in use before the game starts, so its zero must not move
    // here.
    if (!live_mode()) {
        game_start_ = clock_.now();
    }
}

double quarn::DevInput::input_seconds() {
    return std::chrono::duration<double>(clock_.now() - game_start_.load()).count();
}

void quarn::DevInput::add_event(const InputEvent& event) {
    std::lock_guard lock(events_mutex_);
    events_.push_back(event);
}

std::vector<quarn::InputEvent> quarn::DevInput::events() {
    std::lock_guard lock(events_mutex_);
    return events_;
}

// The virtual pads' bits never reach the game's own port 1: an event that
// holds the right-stick click adds none of its buttons there.
void quarn::DevInput::add_scripted(uint16_t* buttons, float* x, float* y) {
    if (!scripted_on() || !started_) {
        return;
    }
    const double now = input_seconds();
    std::lock_guard lock(events_mutex_);
    for (const InputEvent& event : events_) {
        if (event.port != 0 || !event.active_at(now)) {
            continue;
        }
        // Buttons of overlapping events are combined, while for the stick the last active event in
        // the list wins.
        if ((event.buttons & button_r3) == 0) {
            *buttons |= event.buttons & ~button_r1;
        }
        if (event.has_stick) {
            *x = event.stick_x;
            *y = event.stick_y;
        }
    }
}

void quarn::DevInput::scripted_state(int port, uint16_t* buttons, float* x, float* y, bool* active) {
    // Live events count even before the game starts. Without live mode the outputs stay untouched
    // until game_started, and active is only ever set to true, so the caller must clear it
    // beforehand.
    if (live_mode()) {
        set_up_once();
    } else if (!started_) {
        return;
    }
    const double now = input_seconds();
    std::lock_guard lock(events_mutex_);
    for (const InputEvent& event : events_) {
        if (event.port != port || !event.active_at(now)) {
            continue;
        }
        *buttons |= event.buttons;
        if (event.has_stick) {
            *x = event.stick_x;
            *y = event.stick_y;
        }
        *active = true;
    }
}

void quarn::DevInput::inject_press(int port, uint16_t mask, uint32_t duration_ms) {
    if (port < 0 || port >= static_cast<int>(injected_.size())) {
        return;
    }
    std::lock_guard lock(inject_mutex_);
    // A second press on the same port replaces the first, even if that one is still running.
    // Pressed at 1000 ms for 200 ms, the mask shows in reads up to 1199 ms; a duration of 0 never
    // shows.
    injected_[port] = {mask, clock_.now_ms() + duration_ms};
}

void quarn::DevInput::add_injected(int port, uint16_t* buttons) {
    if (port < 0 || port >= static_cast<int>(injected_.size())) {
        return;
    }
    std::lock_guard lock(inject_mutex_);
    const Injected& press = injected_[port];
    if (press.mask != 0 && clock_.now_ms() < press.end_ms) {
        *buttons |= press.mask;
    }
}

void quarn::DevInput::arm_hold() {
    // The count is stored before hold_on_, so a read in between cannot find a new hold switched on
    // with the old count. If the game is already frozen, a count above zero is what lets its read
    // return.
    hold_left_ = hold_frames_.load();
    freeze_logged_ = false;
    hold_on_ = true;
}

void quarn::DevInput::release_hold() {
    hold_on_ = false;
    hold_left_ = 0;
    freeze_logged_ = false;
}

void quarn::DevInput::hang_for(double seconds) {
    // Zero or negative seconds hang until end_hang is called; 2.5 ends 2500 ms from now.
    hang_until_ms_ = seconds <= 0 ? hang_for_good : clock_.now_ms() + static_cast<int64_t>(seconds * 1000);
}

void quarn::DevInput::end_hang() { hang_until_ms_ = 0; }

// Each game frame reads port 1 once, so counting its reads counts frames;
// a read of any port once the count is used up waits for the hold to be
// re-armed or released.
void quarn::DevInput::apply_hold(int port) {
    // While a savestate is busy, reads pass without being counted or held.
    if (!hold_on_ || neighbours_.savestate_busy()) {
        return;
    }
    // With a count of 2, two reads of port 0 bring it to 0 and still return; the next read of any
    // port freezes. Reads of the other ports pass without using up the count.
    if (hold_left_ > 0) {
        if (port == 0) {
            hold_left_--;
        }
        return;
    }
    // The exchange lets just the first frozen read print the line until the hold is armed or
    // released again.
    if (!freeze_logged_.exchange(true)) {
        std::fprintf(stderr, "[dev] HOLD: frozen\n");
    }
    while (hold_left_ == 0 && hold_on_) {
        clock_.sleep_for(hold_step);
    }
}

void quarn::DevInput::wait_out_hang() {
    // The end time is taken once for the whole wait; the loop reads the shared value again to
    // notice the 0 that end_hang stores.
    const int64_t until = hang_until_ms_.load();
    if (until == 0) {
        return;
    }
    std::fprintf(stderr, "[dev] HANG: the game's thread stops at this controller read%s\n",
                 until == hang_for_good ? ", for good" : "");
    while (hang_until_ms_.load() != 0 && (until == hang_for_good || clock_.now_ms() <= until)) {
        clock_.sleep_for(hang_step);
    }
    hang_until_ms_ = 0;
    std::fprintf(stderr, "[dev] HANG over: the game's thread runs again\n");
}

bool quarn::DevInput::get_input(int port, uint16_t* buttons, float* x, float* y) {
    const bool connected = neighbours_.port_input(port, buttons, x, y);
    // An unconnected port leaves here, before the set-up, the waits and the filters, so injected
    // presses and scripts do not reach it.
    if (!connected) {
        return false;
    }
    set_up_once();
    // The waits come before input is added, so presses and events are tested against the time
    // after a freeze. A press that ran out during the freeze is no longer added.
    if (live_mode()) {
        apply_hold(port);
        wait_out_hang();
    }
    neighbours_.pregame_input_filter(port, buttons);
    add_injected(port, buttons);
    if (port == 0) {
        add_scripted(buttons, x, y);
    }
    // From here on the filters see real, injected and scripted input merged, and replay_input
    // comes last, so it has the final say over the values the game gets.
    neighbours_.receiver_targets_filter(port, buttons, x, y);
    neighbours_.menu_step_input(port, buttons);
    neighbours_.replay_input(port, buttons, x, y);
    return connected;
}
