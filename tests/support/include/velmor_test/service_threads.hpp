// The runtime's service threads for one run of the console inside a test
// process: the thread cleaner and the timer thread, started as the program's
// start starts them. A run ends as the program's quit ends it, with the exit
// flag, and then clears the flag, so that the next run in the same process
// finds the layer as the program finds it.
#pragma once

#include <velmor_test/waits.hpp>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace velmor_test {

class ServiceThreads {
public:
    ServiceThreads();
    ~ServiceThreads();
    ServiceThreads(const ServiceThreads&) = delete;
    ServiceThreads& operator=(const ServiceThreads&) = delete;

    // Waits until every console thread created during the run has ended and
    // the cleaner has joined its host thread. When some have not by the
    // deadline, stops the test program with their names: they may still run
    // code that refers to the test's frame.
    void wait_for_console_threads_to_end(std::chrono::milliseconds timeout = patient_timeout);
    // The same for the console threads of the given serial numbers only
    // (divederirid::console_thread_serial), while others go on.
    void wait_for_console_threads_to_end(const std::vector<uint64_t>& serials,
                                         std::chrono::milliseconds timeout = patient_timeout);
    // Stops the test program with `what` and the host thread names of the
    // console threads created during the run that have not ended.
    [[noreturn]] void stop_naming_threads_still_running(const std::string& what) const;

private:
    std::vector<std::string> threads_before_;
};

} // namespace velmor_test
