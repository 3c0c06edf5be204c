// What a bug report needs from the install: a short summary of it, and one
// zip of the logs, settings and crash dumps in a folder the user can reach.
#pragma once

#include <string>

namespace quarn {

// Program, system, ROM, rosters, controllers, app folder and log, one line
// each.
std::string debug_info();
// The written zip's full path, or empty when none was written; a failed
// package leaves no file behind.
std::string save_logs();

} // namespace quarn
