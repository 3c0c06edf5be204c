/*
 * Reports errors on stderr and, if the host has set one, through its message box callback.
 * quick_exit logs where it was called from and ends the process through fatal_exit, so it does not
 * return.
 */
#include <divederirid/error_handling.hpp>
#include <divederirid/fatal_exit.hpp>

#include <cstdio>
#include <cstdlib>

namespace {
divederirid::error_handling::callbacks_t error_callbacks;
}

void divederirid::error_handling::set_callbacks(const callbacks_t& callbacks) { error_callbacks = callbacks; }

void divederirid::error_handling::message_box(const char* text) {
    std::fprintf(stderr, "%s\n", text);
    // The callback is optional; stderr already has the text by now.
    if (error_callbacks.message_box != nullptr) {
        error_callbacks.message_box(text);
    }
}

void divederirid::error_handling::quick_exit(const char* source_file, int line, const char* function, int status) {
    std::fprintf(stderr, "Exiting with exit status '%i'. Function %s, at file %s:%i\n", status, function, source_file,
                 line);
    std::fflush(stderr);
    divederirid::fatal_exit(status);
}
