/*
 * Measures time and waits for points in time. Timer supplies the clock and a sleep that ends in a
 * short spin, and ElapsedTimer reports the time since its start in several units. ProfilingTimer
 * sums the milliseconds between start() and end(), and its log functions write them into a ring of
 * slots that average() and recent() read. The mutex guards the ring and its index; startTime and
 * the running sum are used outside it, so the measuring calls belong on one thread.
 */
#include "lantern/common/lantern_timer.hpp"

#include <cmath>
#include <numeric>
#include <thread>

namespace Lantern {

namespace {

// What a 100-microsecond sleep really takes on this thread, as a running
// mean and variance: the estimate is the mean plus two deviations.
struct SleepStatistics {
    double fixedSleepEstimate = 0.0001;
    double mean = 0.0001;
    double m2 = 0.0;
    // Starts at 1, so the first slice raises it to 2 and the division by count - 1 cannot be by
    // zero.
    uint64_t fixedSleepTotalCount = 1;
};

thread_local SleepStatistics sleepStatistics;

double secondsBetween(Timer::TimePoint a, Timer::TimePoint b) { return std::chrono::duration<double>(b - a).count(); }

} // namespace

Timer::TimePoint Timer::current() { return Clock::now(); }

int64_t Timer::deltaMicroseconds(TimePoint a, TimePoint b) {
    // Whole microseconds, cut towards zero: 1999 ns gives 1. The result is negative when b lies
    // before a.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(b - a).count() / 1000;
}

// Sleeps in slices while the time left exceeds the estimate of one slice, then spins. With 0.35 ms
// left and a fresh estimate of 0.1 ms, a slice that takes 0.16 ms leaves 0.19 ms; the mean becomes
// 0.13 ms and the estimate about 0.215 ms, so the rest is spun.
void Timer::preciseSleepUntil(TimePoint target) {
    TimePoint now = current();
    if (now >= target) {
        return;
    }
    SleepStatistics& stats = sleepStatistics;
    double remaining = secondsBetween(now, target);
    TimePoint sliceStart = current();
    while (remaining > stats.fixedSleepEstimate) {
        std::this_thread::sleep_for(std::chrono::nanoseconds(100000));
        const TimePoint sliceEnd = current();
        const double observed = secondsBetween(sliceStart, sliceEnd);
        // A slice of 2 ms or more means the thread was descheduled; it says
        // nothing about how long a sleep takes.
        if (observed < 0.002) {
            const uint64_t count = ++stats.fixedSleepTotalCount;
            const double delta = observed - stats.mean;
            stats.mean += delta / double(count);
            // Multiplies the distance from the old mean by the distance from the new one, so the
            // mean has to be updated first.
            stats.m2 += delta * (observed - stats.mean);
            stats.fixedSleepEstimate = stats.mean + 2.0 * std::sqrt(stats.m2 / double(count - 1));
        }
        // Discarded slices count here too, because their time has passed all the same.
        remaining -= observed;
        sliceStart = sliceEnd;
    }
    while (current() < target) {
    }
}

ElapsedTimer::ElapsedTimer() : start(Timer::current()) {}

void ElapsedTimer::reset() { start = Timer::current(); }

int64_t ElapsedTimer::elapsedMicroseconds() const { return Timer::deltaMicroseconds(start, Timer::current()); }

double ElapsedTimer::elapsedMilliseconds() const { return double(elapsedMicroseconds()) / 1000.0; }

double ElapsedTimer::elapsedSeconds() const { return double(elapsedMicroseconds()) / 1000000.0; }

ProfilingTimer::ProfilingTimer(uint32_t count) : history(count, 0.0) {}

void ProfilingTimer::setCount(uint32_t count) {
    std::lock_guard lock(historyMutex);
    history.assign(count, 0.0);
}

void ProfilingTimer::clear() {
    std::lock_guard lock(historyMutex);
    std::fill(history.begin(), history.end(), 0.0);
    historyIndex = 0;
    accumulated = 0.0;
}

void ProfilingTimer::reset() { accumulated = 0.0; }

void ProfilingTimer::start() { startTime = Timer::current(); }

void ProfilingTimer::end() {
    accumulated += double(Timer::deltaMicroseconds(startTime, Timer::current())) / 1000.0;
    // An empty time point marks the timer as stopped, which logAndRestart() tests for.
    startTime = {};
}

void ProfilingTimer::log() { write(accumulated); }

void ProfilingTimer::log(double milliseconds) { write(milliseconds); }

void ProfilingTimer::logAndRestart() {
    // Without a running start there is nothing to measure, so the interval begins now and about 0
    // ms is logged.
    if (startTime == Timer::TimePoint{}) {
        accumulated = 0.0;
        startTime = Timer::current();
    }
    // One clock reading ends this interval and begins the next, so no time is lost between them.
    const Timer::TimePoint now = Timer::current();
    write(accumulated + double(Timer::deltaMicroseconds(startTime, now)) / 1000.0);
    accumulated = 0.0;
    startTime = now;
}

double ProfilingTimer::average() const {
    std::lock_guard lock(historyMutex);
    if (history.empty()) {
        return 0.0;
    }
    // Divides by the number of slots, including those not written yet: two entries of 10 ms in
    // four slots give 5 ms.
    return std::accumulate(history.begin(), history.end(), 0.0) / double(history.size());
}

std::vector<double> ProfilingTimer::recent() const {
    std::lock_guard lock(historyMutex);
    std::vector<double> ordered;
    ordered.reserve(history.size());
    for (size_t i = 0; i < history.size(); i++) {
        // historyIndex is the next slot to be written and thus holds the oldest entry. With four
        // slots and index 1 the order is 1, 2, 3, 0.
        ordered.push_back(history[(historyIndex + i) % history.size()]);
    }
    return ordered;
}

void ProfilingTimer::write(double milliseconds) {
    std::lock_guard lock(historyMutex);
    // A history without slots records nothing; an index left beyond a
    // shrunk history starts over at the first slot.
    if (history.empty()) {
        return;
    }
    if (historyIndex >= history.size()) {
        historyIndex = 0;
    }
    history[historyIndex] = milliseconds;
    historyIndex = uint32_t((historyIndex + 1) % history.size());
}

} // namespace Lantern
