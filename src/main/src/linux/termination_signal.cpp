/*
 * Turns SIGTERM and SIGINT into a flag, then hands the signal to the handler installed before. A
 * later close request reads the flag: set, it quits at once; clear, it asks the player.
 */
#include <quarn/termination_signal.hpp>

#include <dideveui/ui_prompt.hpp>
#include <dideve/current_game.hpp>

#include <atomic>
#include <csignal>

namespace {

std::atomic<bool> termination_signalled{false};
struct sigaction previous_handlers[2];
constexpr int watched_signals[2] = {SIGTERM, SIGINT};

void on_termination_signal(int signal_number) {
    termination_signalled.store(true);
    for (size_t i = 0; i < 2; i++) {
        if (watched_signals[i] == signal_number && previous_handlers[i].sa_handler != SIG_DFL &&
            previous_handlers[i].sa_handler != SIG_IGN) {
            previous_handlers[i].sa_handler(signal_number);
            return;
        }
    }
}

} // namespace

void quarn::watch_termination_signals() {
    for (size_t i = 0; i < 2; i++) {
        // Call this once, after the handlers to chain to exist: a second call would save
        // on_termination_signal as its own predecessor, recursing endlessly.
        struct sigaction action {};
        action.sa_handler = on_termination_signal;
        sigemptyset(&action.sa_mask);
        sigaction(watched_signals[i], &action, &previous_handlers[i]);
    }
}

void quarn::request_close_during_play() {
    if (termination_signalled.load()) {
        divederirid::quit();
        return;
    }
    dideveui::open_quit_game_prompt();
}
