#include <quarn/ps5_progress.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace quarn::ps5 {
namespace {

int64_t steady_now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string megabytes(uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f", static_cast<double>(bytes) / 1000000.0);
    return text;
}

} // namespace

Progress::Progress(std::function<int64_t()> now_ns) : now_ns_(now_ns ? std::move(now_ns) : steady_now_ns) {}

double Progress::seconds_since_start() const { return static_cast<double>(now_ns_() - start_ns_) / 1e9; }

void Progress::set_phase(int32_t phase) {
    const std::lock_guard guard(lock_);
    phase_ = phase;
}

void Progress::start_sending(int32_t files_total, uint64_t bytes_total) {
    const std::lock_guard guard(lock_);
    phase_ = sending;
    files_done_ = 0;
    files_total_ = files_total;
    bytes_done_ = 0;
    bytes_total_ = bytes_total;
    samples_.clear();
    window_s_ = 15.0;
    start_ns_ = now_ns_();
    push_sample(0.0, 0);
}

void Progress::file_done() {
    const std::lock_guard guard(lock_);
    files_done_ += 1;
}

void Progress::add_bytes(uint64_t count) {
    const std::lock_guard guard(lock_);
    bytes_done_ += count;
    push_sample(seconds_since_start(), bytes_done_);
}

// At least two samples stay, so that a rate can always be worked out from
// the window's ends.
void Progress::push_sample(double time_s, uint64_t bytes) {
    samples_.push_back({time_s, bytes});
    if (samples_.size() < 3) {
        return;
    }
    while (samples_.size() > 2 && samples_.front().time_s < time_s - window_s_) {
        samples_.pop_front();
    }
}

Progress::Snapshot Progress::snapshot() {
    const std::lock_guard guard(lock_);
    Snapshot snapshot{files_done_, files_total_, bytes_done_, bytes_total_, 0.0, -1.0};
    if (phase_ != sending) {
        return snapshot;
    }
    snapshot.elapsed_s = seconds_since_start();
    push_sample(snapshot.elapsed_s, bytes_done_);
    const Sample& oldest = samples_.front();
    const Sample& newest = samples_.back();
    if (samples_.size() >= 2 && newest.time_s - oldest.time_s >= 3.0) {
        snapshot.rate =
            (static_cast<double>(newest.bytes) - static_cast<double>(oldest.bytes)) / (newest.time_s - oldest.time_s);
    }
    return snapshot;
}

std::string Progress::text() {
    int32_t phase = idle;
    {
        const std::lock_guard guard(lock_);
        phase = phase_;
    }
    switch (phase) {
    case connecting:
        return "Connecting to the PS5…";
    case checking:
        return "Checking what's on the PS5…";
    case sending:
        return sending_text(snapshot());
    case starting:
        return "Starting Velmor on the PS5…";
    default:
        return {};
    }
}

std::string sending_text(const Progress::Snapshot& snapshot) {
    const int32_t shown = std::min(snapshot.files_done + 1, snapshot.files_total);
    std::string text = "Sending " + std::to_string(shown) + " of " + std::to_string(snapshot.files_total) +
                       (snapshot.files_total == 1 ? " file" : " files") + " · " + megabytes(snapshot.bytes_done) +
                       " of " + megabytes(snapshot.bytes_total) + " MB";
    const std::string left = time_left_text(seconds_left(snapshot));
    if (!left.empty()) {
        text += " · " + left;
    }
    return text;
}

int32_t seconds_left(const Progress::Snapshot& snapshot) {
    if (snapshot.elapsed_s < 10.0 || snapshot.bytes_total == 0 || snapshot.bytes_done == 0 || snapshot.rate <= 0) {
        return -1;
    }
    if (snapshot.bytes_done >= snapshot.bytes_total) {
        return 0;
    }
    const double average = static_cast<double>(snapshot.bytes_done) / snapshot.elapsed_s;
    if (average <= 0 || std::fabs(snapshot.rate - average) > 0.5 * average) {
        return -1;
    }
    const double remaining = static_cast<double>(snapshot.bytes_total - snapshot.bytes_done);
    return static_cast<int32_t>(std::ceil(remaining / ((average + snapshot.rate) * 0.5)));
}

std::string time_left_text(int32_t seconds) {
    if (seconds < 0) {
        return {};
    }
    if (seconds < 60) {
        return "less than a minute left";
    }
    if (seconds >= 3600) {
        return "over an hour left";
    }
    const int32_t minutes = (seconds + 30) / 60;
    return "about " + std::to_string(minutes) + (seconds < 90 ? " minute left" : " minutes left");
}

} // namespace quarn::ps5
