// The background roster check: one detached thread at a time.
#pragma once

#include <cstdint>

namespace quarn {

// Starts a check unless one runs.
void start_roster_check();
// Whether a check thread runs.
bool roster_check_running();
// Milliseconds since 1970 when the last check started; 0 before the first.
int64_t last_roster_check();

} // namespace quarn
