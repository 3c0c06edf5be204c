/*
 * Builds a warning's text from a printf-style format, measuring it first to size the string.
 */
#include "lantern/frames/lantern_command_warning.hpp"

#include <cstdarg>
#include <cstdio>

namespace Lantern {

CommandWarning CommandWarning::format(const char* fmt, ...) {
    CommandWarning warning;
    va_list arguments;
    va_start(arguments, fmt);
    va_list measuring;
    // Measuring uses up the list it is given, so the writing pass needs its own.
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, fmt, measuring);
    va_end(measuring);
    if (length > 0) {
        warning.message.resize(size_t(length));
        std::vsnprintf(warning.message.data(), size_t(length) + 1, fmt, arguments);
    }
    va_end(arguments);
    return warning;
}

} // namespace Lantern
