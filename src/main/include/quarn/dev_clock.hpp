// Time and threads of the development tools. The scripted input, the live
// command file and the monitor read the time and sleep through a DevClock,
// so that a test can run their schedules on a clock it moves itself; their
// background work is started through a StartThread.
#pragma once

#include <chrono>
#include <functional>

namespace quarn {

class DevClock {
public:
    using time_point = std::chrono::steady_clock::time_point;

    virtual ~DevClock() = default;
    virtual time_point now() = 0;
    virtual void sleep_until(time_point when) = 0;

    void sleep_for(std::chrono::nanoseconds span) { sleep_until(now() + span); }
    // Milliseconds of this clock, as the hang and injected-press ends count.
    int64_t now_ms() { return std::chrono::duration_cast<std::chrono::milliseconds>(now().time_since_epoch()).count(); }
};

// The steady clock, with real sleeps.
DevClock& steady_dev_clock();

// Runs a piece of work on a thread of its own.
using StartThread = std::function<void(std::function<void()> work)>;
// The program's way: a detached thread that lives as long as the process.
void start_detached(std::function<void()> work);

} // namespace quarn
