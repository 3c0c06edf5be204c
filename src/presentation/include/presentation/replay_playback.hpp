// How the replay screen plays: full, half or quarter speed with the play
// looping, frame steps, scrubbing while a direction is held and jumps to a
// place on the timeline. Input arrives on other threads as one-shot flags;
// the UI thread's tick takes them and owns everything else.
#pragma once

#include <presentation/replay.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>

namespace quarn::replay {

inline constexpr std::array<double, 3> speeds{1.0, 0.5, 0.25};

struct PlaybackInput {
    std::atomic<int32_t> held_keys{0};
    std::atomic<int32_t> held_dpad{0};
    std::atomic<int32_t> held_stick{0};
    std::atomic<bool> press_play{false};
    std::atomic<bool> press_speed{false};
    std::atomic<bool> press_hide{false};
    std::atomic<bool> press_show{false};
    std::atomic<bool> touched{false};
    std::atomic<int32_t> press_step{0};
    std::atomic<float> drag_to{-1};
    std::atomic<bool> dragging{false};
};

class Playback {
public:
    using Clock = std::chrono::steady_clock;

    // A new opening: playing at full speed from the list's play.
    void open(FrameList& list, double& playhead, Clock::time_point now);
    // Returns the frame to show; nothing happens within 8 ms of the last tick.
    int32_t tick(FrameList& list, double& playhead, Clock::time_point now);

    PlaybackInput input;
    bool playing = true;
    int32_t speed = 0;
    bool at_end = false;
    bool panel_hidden = false;
    Clock::time_point last_input;
    Clock::time_point opened_at;
    int32_t frame = 0;

private:
    void leave_end() { at_end = false; }
    double advance(FrameList& list, double playhead, double dt, int32_t held);

    Clock::time_point last_tick_;
    Clock::time_point end_reached_;
    Clock::time_point held_since_;
    int32_t held_last_ = 0;
    bool playing_before_hold_ = false;
};

} // namespace quarn::replay
