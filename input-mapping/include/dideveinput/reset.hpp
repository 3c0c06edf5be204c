// Returns the input mapping to its state at process start: no profiles,
// controllers or players, nothing deferred, accumulated or being scanned, no
// game input disabled. For a host that runs the input mapping more than once
// in a process (the tests, case after case); no other thread may use the
// mapping meanwhile. Default mappings, fixed once read, stay fixed.
#pragma once

namespace dideveinput {

void reset_input_mapping();

} // namespace dideveinput
