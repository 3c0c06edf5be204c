#include "heard_timeline.hpp"

#include "player_rules.hpp"

#include <algorithm>
#include <cmath>

namespace sound_test {
namespace {

// The converter gives out its frames in chunks of its own, so that what it
// holds back swings from buffer to buffer, but it comes back to the bare
// look-ahead within a few dozen buffers: the shortfall that counts at a
// buffer is the least of those around it.
constexpr size_t around = 48;

} // namespace

HeardTimeline::HeardTimeline(const std::vector<Buffer>& buffers, double dump_rate, size_t dump_frames)
    : ratio_(dump_rate / sound::output_rate), dump_frames_(static_cast<double>(dump_frames)) {
    std::vector<double> shortfalls;
    int64_t given = 0;
    int64_t last_end = -1;
    for (const Buffer& buffer : buffers) {
        if (buffer.end <= last_end || given_.empty())
            ++segments_;
        given_.push_back({buffer.end - buffer.frames, buffer.end, given, 0, segments_ - 1});
        given += buffer.frames;
        shortfalls.push_back(frames(given) - static_cast<double>(buffer.dumped));
        last_end = buffer.end;
    }
    bool output = false;
    for (size_t i = 0; i < given_.size(); ++i) {
        const auto first = shortfalls.begin() + static_cast<std::ptrdiff_t>(i < around ? 0 : i - around);
        const auto last = shortfalls.begin() + static_cast<std::ptrdiff_t>(std::min(shortfalls.size(), i + around + 1));
        given_[i].shortfall = *std::min_element(first, last);
        if (!output && buffers[i].dumped > 0) {
            output = true;
            look_ahead_ = given_[i].shortfall;
        }
    }
}

// A dropped buffer raises the shortfall by its frames for good; what the
// converter holds back comes and goes.
bool HeardTimeline::none_dropped(size_t first, size_t last) const {
    const Given& before = given_[first < around ? 0 : first - around];
    const Given& after = given_[std::min(given_.size() - 1, last + around)];
    return after.shortfall - before.shortfall < frames(sub_frame);
}

std::optional<HeardTimeline::Place> HeardTimeline::place(int64_t time, int64_t from, int64_t to) const {
    for (size_t segment = segments_; segment-- > 0;) {
        // The segment's buffers must follow each other without a gap from
        // the span's start to its end.
        size_t first = given_.size();
        size_t at_time = given_.size();
        int64_t covered_to = -1;
        size_t i = 0;
        for (; i < given_.size(); ++i) {
            const Given& buffer = given_[i];
            if (buffer.segment != segment || buffer.end <= from)
                continue;
            if (covered_to < 0 ? buffer.begin > from : buffer.begin != covered_to)
                break;
            if (covered_to < 0)
                first = i;
            covered_to = buffer.end;
            if (buffer.begin <= time && time < buffer.end)
                at_time = i;
            if (covered_to >= to)
                break;
        }
        if (covered_to < to || at_time == given_.size() || !none_dropped(first, i))
            continue;
        const Given& buffer = given_[at_time];
        const Place place{frames(buffer.given_before + (time - buffer.begin)) - (buffer.shortfall - look_ahead_),
                          segment};
        if (place.frame - frames(time - from) < 0 || place.frame + frames(to - time) >= dump_frames_)
            return std::nullopt;
        return place;
    }
    return std::nullopt;
}

} // namespace sound_test
