/*
 * Carries button presses from a screen to the tick that handles them, and switches between
 * screens, launcher and game. The callbacks only record what was pressed; the flows read it later
 * through take, picked and take_redraw. The launcher is hidden or shown here just while no game
 * has started, so a flow opened during a game returns to that game.
 */
#include "screen_steps.hpp"

#include <dideve/host_io.hpp>
#include <saves/services.hpp>

#include <divederirid/game_status.hpp>

#include <cstdio>

namespace quarn::screen_steps {

// The callback keeps this, so the Presses object must outlive every screen holding it. Two presses
// before a tick leave just the later one.
std::function<void()> Presses::button(int press) {
    return [this, press] {
        pressed.store(press);
        dirty.store(true);
    };
}

// The index is written before the press that makes the tick read it.
std::function<void()> Presses::row(int press, int index) {
    return [this, press, index] {
        picked_index = index;
        pressed.store(press);
        dirty.store(true);
    };
}

std::string local_date_time(std::time_t seconds) {
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm local = dideve::host_io::local_time(seconds);
    // Hour 0 gives 12 AM, 12 gives 12 PM and 15 gives 3 PM, because a remainder of 0 is written as
    // 12.
    const int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char text[40];
    std::snprintf(text, sizeof text, "%s %d, %d:%02d %s", months[local.tm_mon], local.tm_mday, hour, local.tm_min,
                  local.tm_hour < 12 ? "AM" : "PM");
    return text;
}

void show_over_launcher(const firstrun_ui::Screen& screen) {
    if (!divederirid::is_game_started() && savestate_services().launcher_shown())
        savestate_services().hide_launcher();
    firstrun_ui::show(screen);
}

namespace {

void launcher_when_no_game() {
    if (!divederirid::is_game_started())
        savestate_services().show_launcher();
}

} // namespace

void close_to_launcher() {
    firstrun_ui::hide();
    launcher_when_no_game();
}

void close_to_game() {
    firstrun_ui::hide_going_on();
    launcher_when_no_game();
}

// Unlike the other two ways to close, this does not bring the launcher back, as the app is about
// to restart.
void close_app() {
    firstrun_ui::hide_going_on();
    savestate_services().restart_fresh();
}

} // namespace quarn::screen_steps
