#pragma once

#include <functional>
#include <string_view>

namespace doc {

// Everything the engine tolerates (broken markup, unknown properties, missing
// fonts or images) is reported here as one line and then worked around.
using LogHandler = std::function<void(std::string_view message)>;

// Replaces the handler; an empty one restores the default (standard error).
void set_log_handler(LogHandler handler);
void log_warning(std::string_view message);

} // namespace doc
