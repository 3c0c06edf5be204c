// The instant replay: how many recent frames the renderer's ring keeps and
// when it is fed, the game held still while the replay screen is up, and
// the list of frames and plays the screen shows.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace quarn {

// Written by the gate hook on the game thread, read everywhere else.
extern std::atomic<int32_t> replay_phase;
extern std::atomic<bool> replay_play_live;
extern std::atomic<int32_t> replay_snaps;
// The UI asks the game to hold; the game says it holds; the controllers
// read nothing meanwhile.
extern std::atomic<bool> replay_gate_request;
extern std::atomic<bool> replay_gated;
extern std::atomic<bool> replay_input_held;
// The game's pause menu is up.
extern std::atomic<bool> replay_pause_menu;

} // namespace quarn

namespace quarn::replay {

struct Tier {
    const char* name;
    int32_t width;
    int32_t height;
    int32_t frames;
    int32_t interval_ms;
};

// Tier for the machine's memory in MB (below 1: not reported), unless the
// environment's value names one.
int choose_tier(int ram_mb, const char* environment);
const Tier& tier(int index);

// The match's phase word while a match is played, and the one the grace
// period after it also counts.
inline constexpr int32_t match_phase = 2;
inline constexpr int32_t after_match_phase = 3;

// What the keeping step reads each time it runs.
struct KeepingInput {
    uint32_t now_ms = 0;
    std::chrono::steady_clock::time_point steady_now;
    bool option_on = true;
    int ram_mb = 0;
    int32_t phase = 0;
    bool play_live = false;
    int32_t snaps = 0;
    bool play_select_on_screen = false;
    bool pause_menu = false;
    bool screen_closed = true;
    float fps = 0; // the last second's rate
};

struct KeepingOutput {
    bool enabled = false;
    bool capture_on = false;
    bool mark_next = false;
    int32_t interval_ms = 0;
};

// Decides whether the ring lives and is fed; steps the capture interval
// down, then off for the run, when the game runs too slowly.
class Keeping {
public:
    Keeping(int32_t interval_ms, float fps_floor) : interval_ms_(interval_ms), fps_floor_(fps_floor) {}
    KeepingOutput step(const KeepingInput& input);
    int too_slow_steps() const { return too_slow_steps_; }

private:
    void hold_frame_rate(const KeepingInput& input);

    int32_t interval_ms_;
    float fps_floor_;
    bool match_seen_ = false;
    uint32_t match_seen_ms_ = 0;
    int32_t snaps_seen_ = 0;
    uint32_t live_until_ms_ = 0;
    bool checks_started_ = false;
    std::chrono::steady_clock::time_point next_check_;
    int slow_count_ = 0;
    int too_slow_steps_ = 0;
};

struct FrameInfo {
    float aspect = 0;
    int32_t ms = 0;    // time on the replay clock
    bool mark = false; // a play starts here
};

struct FrameList {
    std::vector<FrameInfo> frames;
    std::vector<int32_t> marks; // ascending, never 0
    int32_t play_from = 0;
};

// Reads one ring frame: its aspect, ring time and mark; false past the end.
using FrameReader = bool (*)(int32_t index, float& aspect, int32_t& ring_ms, bool& mark);
FrameList build_frame_list(int32_t count, FrameReader read);
// The last frame whose time is at most the playhead; 0 with fewer than 2.
int32_t frame_at(const std::vector<FrameInfo>& frames, double playhead);

} // namespace quarn::replay
