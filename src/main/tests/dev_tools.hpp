// Test helpers for the development tools: a clock the test moves itself, a
// way to run and end their threads, and a neighbour table that records what
// the tools asked of the rest of the program.
#pragma once

#include <quarn/dev_clock.hpp>
#include <quarn/dev_neighbours.hpp>

#include <velmor_test/waits.hpp>

#include <array>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace quarn_test {

// Time stands still until the test moves it; sleepers wake when it passes
// their time. Stopping the clock ends every sleep with `Stopped`, so that a
// thread that sleeps forever can be joined.
class ManualClock final : public quarn::DevClock {
public:
    struct Stopped {};

    time_point now() override {
        std::lock_guard lock(mutex_);
        return now_;
    }

    void sleep_until(time_point when) override {
        std::unique_lock lock(mutex_);
        const auto sleeper = deadlines_.insert(when);
        changed_.notify_all();
        changed_.wait(lock, [&] { return stopped_ || now_ >= when; });
        deadlines_.erase(sleeper);
        changed_.notify_all();
        if (stopped_) {
            throw Stopped{};
        }
    }

    void advance(std::chrono::nanoseconds span) {
        std::lock_guard lock(mutex_);
        now_ += span;
        changed_.notify_all();
    }

    // Waits until exactly `count` threads sleep on a time still ahead: the
    // work due so far is done.
    bool wait_for_sleepers(size_t count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, velmor_test::patient_timeout, [&] {
            return deadlines_.size() == count && (deadlines_.empty() || *deadlines_.begin() > now_);
        });
    }

    void stop() {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    time_point now_ = time_point(std::chrono::hours(1000));
    std::multiset<time_point> deadlines_;
    bool stopped_ = false;
};

// Threads a test starts through a StartThread; ended by stopping the clock.
class ToolThreads {
public:
    explicit ToolThreads(ManualClock& clock) : clock_(clock) {}
    ~ToolThreads() {
        clock_.stop();
        for (std::thread& thread : threads_) {
            thread.join();
        }
    }

    quarn::StartThread starter() {
        return [this](std::function<void()> work) {
            std::lock_guard lock(mutex_);
            threads_.emplace_back([this, work = std::move(work)] {
                try {
                    work();
                } catch (const ManualClock::Stopped&) {
                }
                std::lock_guard finished_lock(mutex_);
                finished_++;
                changed_.notify_all();
            });
        };
    }

    // Waits until `count` of the threads have finished their work.
    bool wait_finished(size_t count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, velmor_test::patient_timeout, [&] { return finished_ >= count; });
    }

private:
    ManualClock& clock_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::thread> threads_;
    size_t finished_ = 0;
};

// The controllers as the fake port input reads them.
struct FakePort {
    bool connected = false;
    uint16_t buttons = 0;
    float x = 0;
    float y = 0;
};

// What the tools asked of their neighbours, one line a call, and what the
// neighbours answer.
struct Neighbourhood {
    std::mutex mutex;
    std::vector<std::string> calls;
    std::array<FakePort, 4> ports{};
    bool savestate_busy = false;
    bool replay_takes_events = false;

    void record(const std::string& call) {
        std::lock_guard lock(mutex);
        calls.push_back(call);
    }
    std::vector<std::string> take() {
        std::lock_guard lock(mutex);
        return std::exchange(calls, {});
    }
    void reset() {
        std::lock_guard lock(mutex);
        calls.clear();
        ports = {};
        savestate_busy = false;
        replay_takes_events = false;
    }
};

Neighbourhood& neighbourhood();
// A table whose every entry records its call in neighbourhood().
const quarn::DevNeighbours& recording_neighbours();

} // namespace quarn_test
