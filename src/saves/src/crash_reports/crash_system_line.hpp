// The crash report's line naming the system ("system: ...", ending in a
// newline). One body per platform.
#pragma once

#include <string>

namespace quarn::crash_report {

std::string crash_system_line();

} // namespace quarn::crash_report
