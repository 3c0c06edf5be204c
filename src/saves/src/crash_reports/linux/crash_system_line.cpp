/*
 * Fills the report's system line from uname, or names just the platform when that call fails.
 */
#include "../crash_system_line.hpp"

#include <sys/utsname.h>

namespace quarn::crash_report {

std::string crash_system_line() {
    utsname name{};
    if (uname(&name) != 0)
        return "system: Linux\n";
    return std::string("system: ") + name.sysname + " " + name.release + " (" + name.version + "), " + name.machine +
           "\n";
}

} // namespace quarn::crash_report
