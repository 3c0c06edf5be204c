#include <velmor_test/event_log.hpp>

#include <algorithm>

namespace velmor_test {

void EventLog::record(std::string event) {
    {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
    }
    changed_.notify_all();
}

std::vector<std::string> EventLog::entries() const {
    std::lock_guard lock(mutex_);
    return events_;
}

bool EventLog::contains(const std::string& event) const {
    std::lock_guard lock(mutex_);
    return std::ranges::find(events_, event) != events_.end();
}

bool EventLog::wait_for(const std::string& event, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return std::ranges::find(events_, event) != events_.end(); });
}

bool EventLog::wait_for_count(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return events_.size() >= count; });
}

} // namespace velmor_test
