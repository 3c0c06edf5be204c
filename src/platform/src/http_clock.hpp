// The deadline of one HTTP exchange, shared by the platforms' clients.
#pragma once

#include <quarn/platform.hpp>

#include <chrono>
#include <cstddef>

namespace quarn {

class HttpClock {
public:
    enum class Verb { get, post };
    explicit HttpClock(Verb verb);

    // The answer's bytes that have arrived so far, in all.
    void arrived(std::size_t total_bytes) { arrived_ = total_bytes; }
    // True once the deadline has passed or the program has stopped all
    // exchanges.
    bool over() const;
    // What is left of the deadline, at least 1 ms, for a blocking call's own
    // time-out.
    int remaining_ms() const;

private:
    std::chrono::steady_clock::time_point deadline() const;

    std::chrono::steady_clock::time_point start_;
    std::chrono::milliseconds base_;
    std::size_t arrived_ = 0;
};

} // namespace quarn
