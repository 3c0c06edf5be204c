#include <quarn/termination_signal.hpp>

#include <dideveui/ui_prompt.hpp>
#include <dideve/current_game.hpp>

#include <atomic>
#include <csignal>

namespace {

// The C runtime's signals stand for a console's Ctrl+C (SIGINT) and an
// ending request (SIGTERM) on Windows; SDL installs its handlers through
// them too, and each is called after this program's note.
std::atomic<bool> termination_signalled{false};
using Handler = void (*)(int);
Handler previous_handlers[2] = {SIG_DFL, SIG_DFL};
constexpr int watched_signals[2] = {SIGTERM, SIGINT};

void on_termination_signal(int signal_number) {
    termination_signalled.store(true);
    for (size_t i = 0; i < 2; i++) {
        if (watched_signals[i] == signal_number) {
            // The runtime resets a handler before calling it.
            std::signal(signal_number, on_termination_signal);
            if (previous_handlers[i] != SIG_DFL && previous_handlers[i] != SIG_IGN && previous_handlers[i] != SIG_ERR)
                previous_handlers[i](signal_number);
            return;
        }
    }
}

} // namespace

void quarn::watch_termination_signals() {
    for (size_t i = 0; i < 2; i++) {
        previous_handlers[i] = std::signal(watched_signals[i], on_termination_signal);
    }
}

void quarn::request_close_during_play() {
    if (termination_signalled.load()) {
        divederirid::quit();
        return;
    }
    dideveui::open_quit_game_prompt();
}
