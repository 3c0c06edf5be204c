// How the console OS layer reports what it cannot go on from: a message the
// application shows to the user, and the immediate end of the process.
#pragma once

namespace divederirid::error_handling {

struct callbacks_t {
    void (*message_box)(const char* text);
};

void set_callbacks(const callbacks_t& callbacks);

// Prints the text to standard error, then hands it to the application.
void message_box(const char* text);

// Prints the exit line and ends the process at once with `status`, without
// exit handlers or destructors.
[[noreturn]] void quick_exit(const char* source_file, int line, const char* function, int status = 1);

} // namespace divederirid::error_handling
