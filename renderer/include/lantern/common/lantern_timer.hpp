// Timing helpers of the renderer: the steady clock with microsecond
// differences, a stopwatch, a profiling timer that keeps a ring of recent
// measurements for the frame-time graphs, and a sleep that wakes precisely
// at a target time for frame pacing.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

namespace Lantern {

struct Timer {
    using Clock = std::chrono::steady_clock;
    using TimePoint = Clock::time_point;

    static TimePoint current();
    // (b - a) in whole microseconds, truncated toward zero.
    static int64_t deltaMicroseconds(TimePoint a, TimePoint b);
    // Returns when the steady clock has reached target: sleeps in slices
    // while one more slice cannot overshoot, then spins.
    static void preciseSleepUntil(TimePoint target);
};

class ElapsedTimer {
public:
    ElapsedTimer();
    void reset();
    int64_t elapsedMicroseconds() const;
    double elapsedMilliseconds() const;
    double elapsedSeconds() const;

private:
    Timer::TimePoint start;
};

class ProfilingTimer {
public:
    ProfilingTimer() = default;
    explicit ProfilingTimer(uint32_t count);

    void setCount(uint32_t count);
    void clear();
    void reset();
    void start();
    void end();
    void log();
    void log(double milliseconds);
    void logAndRestart();
    uint32_t index() const { return historyIndex; }
    uint32_t size() const { return uint32_t(history.size()); }
    const double* data() const { return history.data(); }
    double average() const;
    // The measurements, oldest first. Another thread may read them while
    // the timer's own thread logs.
    std::vector<double> recent() const;

private:
    void write(double milliseconds);

    mutable std::mutex historyMutex;
    std::vector<double> history;
    uint32_t historyIndex = 0;
    double accumulated = 0.0;
    Timer::TimePoint startTime{}; // the clock's zero: no interval running
};

} // namespace Lantern
