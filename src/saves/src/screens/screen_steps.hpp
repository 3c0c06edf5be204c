// What the Reset Data and Controller Pak screens share: showing a screen
// over the launcher, and closing the flow back to it.
#pragma once

#include <setup/firstrun_ui.hpp>

#include <atomic>
#include <ctime>
#include <functional>
#include <string>

namespace quarn::screen_steps {

// The presses of a screen's buttons, taken once each by the UI tick: a
// button stores its press (a list row first its index) and asks for the
// screen to be drawn again.
class Presses {
public:
    std::function<void()> button(int press);
    std::function<void()> row(int press, int index);
    // The last press, 0 when none; the row index that came with it.
    int take() { return pressed.exchange(0); }
    int picked() const { return picked_index; }
    void redraw() { dirty.store(true); }
    bool take_redraw() { return dirty.exchange(false); }

private:
    std::atomic<int> pressed{0};
    int picked_index = 0;
    std::atomic<bool> dirty{false};
};

// "Mar 5, 3:07 PM" in local time, as the lists of saved copies name them.
std::string local_date_time(std::time_t seconds);

// Before a game has started the screen takes the launcher's place.
void show_over_launcher(const firstrun_ui::Screen& screen);
// Hides the screens and brings the launcher back when no game has started.
void close_to_launcher();
// The same for a game picked up, which takes the screens' place (the
// launcher starts it when no game has started): the page that opened them
// stays closed.
void close_to_game();
// Hides the screens and closes the app, which then starts over.
void close_app();

} // namespace quarn::screen_steps
