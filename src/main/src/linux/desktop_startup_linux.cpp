#include "environment_variable.hpp"

#include <quarn/desktop_startup.hpp>

#include <csignal>
#include <cstdlib>

// A handler that does nothing rather than SIG_IGN, because a handled signal
// is reset for the programs started from here (the file browser, dialogs),
// which expect the default.
void quarn::ignore_broken_pipes() {
    struct sigaction action {};
    action.sa_handler = [](int) {};
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGPIPE, &action, nullptr);
}

void quarn::set_environment_variable(const char* name, const std::filesystem::path& value) {
    ::setenv(name, value.c_str(), 1);
}
