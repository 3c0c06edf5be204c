#include "http_clock.hpp"

#include <algorithm>
#include <atomic>

namespace quarn {
namespace {

std::atomic<int> get_deadline_ms{15000};
std::atomic<int> post_deadline_ms{20000};
std::atomic<bool> stopped{false};

// A download that keeps flowing earns one second for each 256 KiB: a season
// pack of 64 MiB then has over four minutes at a steady 256 KiB/s, while a
// server that trickles a few bytes a second holds its caller only for the
// base deadline.
constexpr std::size_t bytes_per_second_earned = 256 * 1024;

} // namespace

void set_http_deadlines(const HttpDeadlines& deadlines) {
    get_deadline_ms = deadlines.get_ms;
    post_deadline_ms = deadlines.post_ms;
}

HttpDeadlines http_deadlines() { return {get_deadline_ms.load(), post_deadline_ms.load()}; }

void http_set_stopped(bool stop) { stopped = stop; }

HttpClock::HttpClock(Verb verb)
    : start_(std::chrono::steady_clock::now()),
      base_(verb == Verb::get ? get_deadline_ms.load() : post_deadline_ms.load()) {}

std::chrono::steady_clock::time_point HttpClock::deadline() const {
    return start_ + base_ + std::chrono::seconds(arrived_ / bytes_per_second_earned);
}

bool HttpClock::over() const { return stopped || std::chrono::steady_clock::now() >= deadline(); }

int HttpClock::remaining_ms() const {
    // Rounded up, so that a blocking call's own time-out never ends before
    // the deadline does.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline() - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<long long>(left.count(), 1, 24 * 3600 * 1000));
}

} // namespace quarn
