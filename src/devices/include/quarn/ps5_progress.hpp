// How far a send to the PS5 has come, shared by the transfer that fills it
// and the screen that shows it, with the texts the screen shows.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

namespace quarn::ps5 {

class Progress {
public:
    struct Snapshot {
        int32_t files_done = 0;
        int32_t files_total = 0;
        uint64_t bytes_done = 0;
        uint64_t bytes_total = 0;
        // Seconds since the files began to go, in the sending phase only.
        double elapsed_s = 0.0;
        // Bytes per second over the recent window; -1 without an estimate.
        double rate = -1.0;
    };

    // Phases: 0 idle, 1 connecting, 2 checking what is there, 3 sending,
    // 4 starting the game.
    static constexpr int32_t idle = 0;
    static constexpr int32_t connecting = 1;
    static constexpr int32_t checking = 2;
    static constexpr int32_t sending = 3;
    static constexpr int32_t starting = 4;

    // `now_ns` is a steady clock in nanoseconds; tests give their own.
    explicit Progress(std::function<int64_t()> now_ns = {});

    void set_phase(int32_t phase);
    void start_sending(int32_t files_total, uint64_t bytes_total);
    void file_done();
    void add_bytes(uint64_t count);
    // Reading in the sending phase also records a sample, so that the rate
    // falls while no bytes arrive.
    Snapshot snapshot();
    std::string text();

private:
    struct Sample {
        double time_s;
        uint64_t bytes;
    };
    void push_sample(double time_s, uint64_t bytes);
    double seconds_since_start() const;

    std::function<int64_t()> now_ns_;
    std::mutex lock_;
    int32_t phase_ = idle;
    int32_t files_done_ = 0;
    int32_t files_total_ = 0;
    uint64_t bytes_done_ = 0;
    uint64_t bytes_total_ = 0;
    std::deque<Sample> samples_;
    double window_s_ = 15.0;
    int64_t start_ns_ = 0;
};

// "Sending n of N files · x.x of y.y MB", with the time left when known.
std::string sending_text(const Progress::Snapshot& snapshot);
// Seconds left, -1 without an estimate: the recent and the overall speed
// must agree within half before one is given.
int32_t seconds_left(const Progress::Snapshot& snapshot);
std::string time_left_text(int32_t seconds);

} // namespace quarn::ps5
