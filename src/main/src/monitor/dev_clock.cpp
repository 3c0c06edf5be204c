/*
 * Backs the DevClock interface with std::chrono::steady_clock, so that waits and time stamps do
 * not jump when the wall clock is set, and passes detached work on to the thread library.
 */
#include <quarn/dev_clock.hpp>

#include <detached_thread/start_detached.hpp>

#include <thread>

namespace {

class SteadyClock final : public quarn::DevClock {
public:
    time_point now() override { return std::chrono::steady_clock::now(); }
    void sleep_until(time_point when) override { std::this_thread::sleep_until(when); }
};

} // namespace

quarn::DevClock& quarn::steady_dev_clock() {
    static SteadyClock clock;
    return clock;
}

void quarn::start_detached(std::function<void()> work) { detached_thread::start_detached(std::move(work)); }
