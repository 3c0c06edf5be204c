// How tests wait for what another thread or process produces: on the event
// itself, with a hang detector in place of a time limit, so that a slow
// machine slows a test down and only a wrong result or a hang fails it.
#pragma once

#include <velmor_test/watchdog.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace velmor_test {

// For one event (a line written, a file saved, a thread ended) whose coming
// is its only sign of progress: a bound only a hang reaches, never a budget
// for the work.
inline constexpr std::chrono::seconds patient_timeout = stall_limit;

// Checks `done` until it holds, every millisecond at first and every ten
// milliseconds after a hundred checks. The first fails once the time ran
// out, the second once none of `progress` changed for the stall limit;
// either failure says how long nothing moved.
testing::AssertionResult wait_until(const std::function<bool()>& done,
                                    std::chrono::milliseconds timeout = patient_timeout);
testing::AssertionResult wait_until(const std::function<bool()>& done, std::vector<Progress> progress);

// The console's progress: hand-overs of the processor between console
// threads, which every step of a scenario on console threads makes.
Progress console_hand_overs();

// Ends the test program at once with `what` and the running test's name. For
// a test that gives up on threads that still run code referring to its
// frame: returning would let them use memory that is gone.
[[noreturn]] void stop_test_program(const std::string& what);

} // namespace velmor_test
