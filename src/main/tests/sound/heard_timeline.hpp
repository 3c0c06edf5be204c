// Where the synthesizer's output times lie in the dump. The dump is the
// output's rate converter run over every buffer the output took, one after
// the other: a sample lies where the frames given before it, at the
// converter's ratio, put it, less the frames the converter has lost on the
// way (it cuts its output to whole frames and drops the fraction). The
// dump's length after each buffer tells: it falls short of the frames
// given by what the converter holds back (its look-ahead, which its first
// output shows, and a share of the last buffers that varies with their
// sizes), and by what it has lost; a buffer the output dropped (its queue
// full) adds its frames to the loss. A save state loaded starts a segment
// of buffers in which the times run again from the saved one.
#pragma once

#include "heard_run.hpp"

#include <optional>
#include <vector>

namespace sound_test {

class HeardTimeline {
public:
    // `dump_frames`: the dump's length, which lacks what the converter
    // held back of the last buffers.
    HeardTimeline(const std::vector<Buffer>& buffers, double dump_rate, size_t dump_frames);

    struct Place {
        double frame;
        size_t segment;
    };
    // The dump frame at output time `time` in the latest segment that
    // heard the whole span from `from` to `to` (output times), or nothing
    // when none did.
    std::optional<Place> place(int64_t time, int64_t from, int64_t to) const;
    // The dump frames that stand for output samples.
    double frames(int64_t samples) const { return static_cast<double>(samples) * ratio_; }

private:
    struct Given {
        int64_t begin;
        int64_t end;
        // The frames given before this buffer, and the shortfall around it.
        int64_t given_before;
        double shortfall;
        size_t segment;
    };
    bool none_dropped(size_t first, size_t last) const;

    std::vector<Given> given_;
    size_t segments_ = 0;
    double ratio_;
    double dump_frames_;
    double look_ahead_ = 0;
};

} // namespace sound_test
