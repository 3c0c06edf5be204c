/*
 * Turns the frame list of a recorded replay, a playhead in milliseconds and the presses left in
 * input into the frame to show now. open() sets everything to a playing start at play_from, and
 * tick() then takes the waiting input, moves the playhead by step, scrub, drag or advance(), and
 * finds the frame for it. The caller owns the list and the playhead and hands both in again on
 * each tick. The marks split the list into plays, and the play under the shown frame is the one
 * that loops.
 */
#include <presentation/replay_playback.hpp>

#include <algorithm>

namespace quarn::replay {
namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr auto tick_every = std::chrono::milliseconds(8);
constexpr auto controls_stay = std::chrono::milliseconds(3000);
// A short hold steps one frame; a longer one scrubs at 1.6 times real time.
constexpr auto scrub_after = std::chrono::milliseconds(220);
constexpr double scrub_speed = 1.6;
// The picture rests at the end of a play before it starts over.
constexpr auto rest_at_end = std::chrono::milliseconds(900);

double time_of(const FrameList& list, int32_t frame) { return list.frames[static_cast<size_t>(frame)].ms; }

// The play ends at the frame before the next play starts.
int32_t play_end(const FrameList& list) {
    // The first mark beyond play_from starts the next play: with marks 40 and 90 and play_from 40
    // that is 90, so the play ends at 89. upper_bound needs the marks in ascending order.
    const auto next = std::upper_bound(list.marks.begin(), list.marks.end(), list.play_from);
    return next == list.marks.end() ? static_cast<int32_t>(list.frames.size()) - 1 : *next - 1;
}

int32_t play_of(const FrameList& list, int32_t frame) {
    const auto after = std::upper_bound(list.marks.begin(), list.marks.end(), frame);
    // Frames before the first mark form a play of their own that starts at 0. With marks 40 and
    // 90, frame 39 gives 0 and frame 40 gives 40.
    return after == list.marks.begin() ? 0 : *(after - 1);
}

} // namespace

void Playback::open(FrameList& list, double& playhead, Clock::time_point now) {
    playhead = list.frames.empty() ? 0 : time_of(list, list.play_from);
    playing = true;
    speed = 0;
    at_end = false;
    held_last_ = 0;
    input.held_keys = 0;
    input.held_dpad = 0;
    input.held_stick = 0;
    input.drag_to = -1;
    input.dragging = false;
    input.press_step = 0;
    // Presses left over from before the opening would otherwise act on the first tick.
    for (std::atomic<bool>* flag :
         {&input.press_play, &input.press_speed, &input.press_hide, &input.press_show, &input.touched})
        *flag = false;
    panel_hidden = false;
    opened_at = now;
    last_input = now;
    last_tick_ = now;
    frame = frame_at(list.frames, playhead);
}

double Playback::advance(FrameList& list, double playhead, double dt, int32_t held) {
    if (held != 0 || !playing)
        return playhead;
    if (at_end) {
        // tick() stores its time in last_tick_ before it calls advance(), so last_tick_ is the
        // present moment here.
        if (last_tick_ - end_reached_ > rest_at_end) {
            leave_end();
            return time_of(list, list.play_from);
        }
        return playhead;
    }
    playhead += dt * speeds[static_cast<size_t>(speed)];
    const double end = time_of(list, play_end(list));
    if (playhead >= end) {
        playhead = end;
        at_end = true;
        end_reached_ = last_tick_;
    }
    return playhead;
}

int32_t Playback::tick(FrameList& list, double& playhead, Clock::time_point now) {
    // Returning before last_tick_ changes lets the elapsed time add up, so a skipped call loses no
    // playback time. The empty check also guards time_of(), which indexes the frames unchecked.
    if (now - last_tick_ < tick_every || list.frames.empty())
        return frame;
    const double dt = Milliseconds(now - last_tick_).count();
    last_tick_ = now;
    // A tap judges how recent the input was before the tap itself.
    const Clock::time_point input_before = last_input;
    if (input.touched.exchange(false))
        last_input = now;
    if (input.press_play.exchange(false)) {
        playing = !playing;
        leave_end();
        last_input = now;
    }
    if (input.press_speed.exchange(false)) {
        speed = (speed + 1) % static_cast<int32_t>(speeds.size());
        last_input = now;
    }
    if (input.press_hide.exchange(false)) {
        panel_hidden = !panel_hidden;
        last_input = now;
    }
    if (input.press_show.exchange(false)) {
        // With the panel hidden, the press only brings it back. With the panel wanted, it toggles
        // play if the controls were used in the last three seconds or the replay is paused;
        // otherwise it just renews last_input.
        if (panel_hidden) {
            panel_hidden = false;
        } else if (now - input_before < controls_stay || !playing) {
            playing = !playing;
            leave_end();
        }
        last_input = now;
    }
    int32_t step = input.press_step.exchange(0);
    const int32_t held = input.held_keys != 0   ? input.held_keys.load()
                         : input.held_dpad != 0 ? input.held_dpad.load()
                                                : input.held_stick.load();
    if (held != held_last_) {
        // A new hold saves the playing state before the step below clears it, so that letting go
        // can resume a replay that was running.
        if (held_last_ == 0) {
            playing_before_hold_ = playing;
            playing = false;
            held_since_ = now;
            step = held;
        } else if (held == 0) {
            playing = playing_before_hold_;
        }
        held_last_ = held;
        leave_end();
        last_input = now;
    }
    const auto last = static_cast<int32_t>(list.frames.size()) - 1;
    const double first_ms = time_of(list, 0);
    const double last_ms = time_of(list, last);
    const int32_t current = frame_at(list.frames, playhead);
    if (step != 0) {
        playhead = time_of(list, std::clamp(current + step, 0, last));
        playing = false;
        leave_end();
        last_input = now;
    } else if (held != 0 && now - held_since_ > scrub_after) {
        // With dt at 10 ms and held at -1, the playhead moves back 16 ms.
        playhead = std::clamp(playhead + dt * held * scrub_speed, first_ms, last_ms);
    }
    const float drag = input.drag_to.exchange(-1);
    if (drag >= 0) {
        // The drag is a share of the whole recording, not of one play: 0.25 between 1000 and 9000
        // ms gives 3000.
        playhead = first_ms + drag * (last_ms - first_ms);
        playing = false;
        leave_end();
        last_input = now;
    } else {
        playhead = advance(list, playhead, dt, held);
    }
    frame = frame_at(list.frames, playhead);
    // Scrubbing into another play makes it the one that loops.
    list.play_from = play_of(list, frame);
    return frame;
}

} // namespace quarn::replay
