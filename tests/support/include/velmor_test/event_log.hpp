// An ordered record of what happened across console threads and host
// threads, for scenarios that check the order of events. Safe to use from
// any thread; waits take generous time limits so that a loaded machine slows
// a test down instead of failing it.
#pragma once

#include <velmor_test/waits.hpp>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace velmor_test {

class EventLog {
public:
    void record(std::string event);
    std::vector<std::string> entries() const;
    bool contains(const std::string& event) const;

    // True once `event` has been recorded; false when the time ran out.
    bool wait_for(const std::string& event, std::chrono::milliseconds timeout = patient_timeout) const;
    bool wait_for_count(size_t count, std::chrono::milliseconds timeout = patient_timeout) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<std::string> events_;
};

} // namespace velmor_test
