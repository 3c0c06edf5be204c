// How tests wait for what another thread produces: on the event itself, with
// a time limit that a loaded two-core machine under the sanitizers stays far
// inside, so that a slow machine slows a test down and only a wrong result
// fails it.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace velmor_test {

// For one event: a line written, a file saved, a thread ended.
inline constexpr std::chrono::seconds patient_timeout{60};
// For a whole scenario that runs on console threads while the test waits.
inline constexpr std::chrono::seconds patient_run_timeout{300};

// True once `done` holds, checking it every millisecond; false when the time
// ran out. For results that come without a notification (a file, an atomic).
bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds timeout = patient_timeout);

// Ends the test program at once with `what` and the running test's name. For
// a test that gives up on threads that still run code referring to its
// frame: returning would let them use memory that is gone.
[[noreturn]] void stop_test_program(const std::string& what);

} // namespace velmor_test
