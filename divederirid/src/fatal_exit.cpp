/*
 * Ends the process at once: _Exit runs no destructors or atexit handlers, so streams are flushed
 * first and the hook is the last chance to clean up.
 */
#include <divederirid/fatal_exit.hpp>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {
std::atomic<void (*)()> fatal_exit_hook{nullptr};
}

void divederirid::set_fatal_exit_hook(void (*hook)()) { fatal_exit_hook = hook; }

void divederirid::fatal_exit(int status) {
    std::fflush(nullptr);
    if (void (*hook)() = fatal_exit_hook.load()) {
        hook();
    }
    std::_Exit(status);
}
