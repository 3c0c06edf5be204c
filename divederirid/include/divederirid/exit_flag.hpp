// The process-wide flag that says the program is quitting. The runtime's
// service threads (thread cleaner, event threads, saving) end when it is set.
#pragma once

namespace divederirid {

bool exited();
void set_exited();
// Clears the flag once every thread that watches it has ended, so that a host
// that runs the console more than once in a process (the tests, one case
// after another) starts each run as the program starts.
void clear_exited();

} // namespace divederirid
