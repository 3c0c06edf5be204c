/*
 * Forwards calls to the functions installed by set_services, and does nothing or gives a fixed
 * answer where an entry is empty, so callers need no check of their own. The installed set is one
 * plain object without a lock, so installing has to be finished before another thread calls in.
 */
#include "service_calls.hpp"

namespace dideveinput {

namespace {

Services installed;

// The general tab's declared defaults, in percent.
constexpr double default_mouse_sensitivity = 0.0;
constexpr double default_gyro_sensitivity = 25.0;
constexpr double default_joystick_deadzone = 5.0;

// Result is deduced from both arguments, so the inert answer must have exactly the entry's return
// type: 0 instead of 0.0 for a double would not compile.
template <typename Result>
Result ask(const std::function<Result()>& entry, Result inert) {
    return entry ? entry() : inert;
}

void tell(const std::function<void()>& entry) {
    if (entry) {
        entry();
    }
}

} // namespace

// Replaces the whole set: an entry left empty in the new one is gone, even if the old one had it.
void set_services(Services services) { installed = std::move(services); }

namespace service {

void queue_event(const SDL_Event& event) {
    if (installed.queue_event) {
        installed.queue_event(event);
    }
}

bool is_context_capturing_input() { return ask(installed.is_context_capturing_input, false); }
// Without an entry the cursor counts as visible, unlike the other yes-or-no questions here, which
// answer false.
bool get_cursor_visible() { return ask(installed.get_cursor_visible, true); }
void activate_mouse() { tell(installed.activate_mouse); }
void open_quit_game_prompt() { tell(installed.open_quit_game_prompt); }

void drop_files(const std::vector<std::filesystem::path>& paths) {
    if (installed.drop_files) {
        installed.drop_files(paths);
    }
}

void process_game_started() { tell(installed.process_game_started); }
void toggle_fullscreen() { tell(installed.toggle_fullscreen); }
void close_assign_players_modal() { tell(installed.close_assign_players_modal); }
void force_update_controls_page() { tell(installed.force_update_controls_page); }
bool has_mouse_sensitivity_option() { return ask(installed.has_mouse_sensitivity_option, false); }
double get_mouse_sensitivity() { return ask(installed.get_mouse_sensitivity, default_mouse_sensitivity); }
double get_gyro_sensitivity() { return ask(installed.get_gyro_sensitivity, default_gyro_sensitivity); }
double get_joystick_deadzone() { return ask(installed.get_joystick_deadzone, default_joystick_deadzone); }
bool is_game_started() { return ask(installed.is_game_started, false); }
void quit() { tell(installed.quit); }

} // namespace service

} // namespace dideveinput
