/*
 * Puts the ring's captured frames on a replay clock with long gaps shortened, picks the play to
 * start from, and finds the frame for a time on that clock by binary search, which needs the times
 * in rising order.
 */
#include <presentation/replay.hpp>

#include <algorithm>

namespace quarn::replay {
namespace {

// Pauses between captured plays shrink to this on the replay clock.
constexpr int32_t longest_gap_ms = 200;
// The replay starts at the newest play with at least this much footage.
constexpr int32_t shortest_play_ms = 1500;

} // namespace

FrameList build_frame_list(int32_t count, FrameReader read) {
    FrameList list;
    int32_t previous_ring_ms = 0;
    for (int32_t i = 0; i < count; ++i) {
        FrameInfo frame;
        int32_t ring_ms = 0;
        if (!read(i, frame.aspect, ring_ms, frame.mark))
            break;
        // Ring times 0, 33 and 5033 become 0, 33 and 233.
        frame.ms = i == 0 ? 0 : list.frames.back().ms + std::min(ring_ms - previous_ring_ms, longest_gap_ms);
        previous_ring_ms = ring_ms;
        // A mark on frame 0 is left out, since the export already takes 0 as the start when no
        // mark comes before.
        if (i > 0 && frame.mark)
            list.marks.push_back(i);
        list.frames.push_back(frame);
    }
    if (list.frames.empty())
        return list;
    const int32_t last_ms = list.frames.back().ms;
    // Goes from the newest mark back; if no play is long enough, play_from keeps its default.
    for (auto mark = list.marks.rbegin(); mark != list.marks.rend(); ++mark) {
        if (last_ms - list.frames[static_cast<size_t>(*mark)].ms >= shortest_play_ms) {
            list.play_from = *mark;
            break;
        }
    }
    return list;
}

// With frames at 0, 33 and 66, a playhead of 40 gives frame 1, and one past the end gives the
// last.
int32_t frame_at(const std::vector<FrameInfo>& frames, double playhead) {
    if (frames.size() < 2)
        return 0;
    const auto after = std::upper_bound(frames.begin(), frames.end(), playhead,
                                        [](double time, const FrameInfo& frame) { return time < frame.ms; });
    return after == frames.begin() ? 0 : static_cast<int32_t>(after - frames.begin() - 1);
}

} // namespace quarn::replay
