// The two ways the layer reports what it cannot recover from: a message for
// the user, and an immediate end of the process.
#pragma once

namespace divederirid::error_handling {

struct callbacks_t {
    void (*message_box)(const char* text) = nullptr;
};

void set_callbacks(const callbacks_t& callbacks);

// Prints the text on standard error, then hands it to the application.
void message_box(const char* text);

// Prints where the program gave up and ends it at once, skipping exit
// handlers and destructors: other threads may still hold runtime state.
[[noreturn]] void quick_exit(const char* source_file, int line, const char* function, int status);

} // namespace divederirid::error_handling
