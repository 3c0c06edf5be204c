// The debug info's line about the system: its name and version, the
// machine and the processor, ending in a newline. One body per platform.
#pragma once

#include <string>

namespace quarn {

std::string system_description();

} // namespace quarn
