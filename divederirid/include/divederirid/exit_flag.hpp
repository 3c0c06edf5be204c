// The process-wide flag that says the program is quitting. The runtime's
// service threads (thread cleaner, event threads, saving) end when it is set.
#pragma once

namespace divederirid {

bool exited();
void set_exited();

} // namespace divederirid
