#include <divederirid/error_handling.hpp>

#include <cstdio>
#include <cstdlib>

namespace divederirid::error_handling {

namespace {
callbacks_t error_callbacks{};
}

void set_callbacks(const callbacks_t& callbacks) { error_callbacks = callbacks; }

void message_box(const char* text) {
    std::fprintf(stderr, "%s\n", text);
    if (error_callbacks.message_box != nullptr) {
        error_callbacks.message_box(text);
    }
}

void quick_exit(const char* source_file, int line, const char* function, int status) {
    std::fprintf(stderr, "Exiting with exit status '%i'. Function %s, at file %s:%i\n", status, function, source_file,
                 line);
    // _Exit skips the stdio teardown: whatever the log and the terminal have
    // not yet received must be pushed out here, or the fatal line is lost.
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace divederirid::error_handling
