// The replay screen's states on the UI thread: closed, stopping (waiting
// for the game to hold) and showing; and the requests that move them,
// which any thread may make.
#pragma once

#include <presentation/replay.hpp>
#include <presentation/replay_playback.hpp>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <cstdint>
#include <string>

namespace quarn::replay {

// What the replay reaches outside itself; the program fills it at start,
// tests with their own.
struct Neighbours {
    uint32_t (*ticks_ms)() = nullptr;
    std::chrono::steady_clock::time_point (*steady_now)() = nullptr;
    bool (*game_started)() = nullptr;
    bool (*option_on)() = nullptr; // the "instant_replay" setting
    int (*ram_mb)() = nullptr;
    float (*fps_last_second)() = nullptr;
    bool (*play_select_on_screen)() = nullptr;
    void (*post_status)(const std::string& text) = nullptr;
    bool (*ui_capturing_input)() = nullptr;
    void (*set_mute)(bool mute) = nullptr;
    // The screen's UI: shown at each opening, hidden at closing, ticked
    // while it shows.
    void (*show_screen)() = nullptr;
    void (*hide_screen)() = nullptr;
    void (*tick_screen)() = nullptr;
    // Where saved replays go, and whether the ring's frames read back as
    // blue, green, red, alpha.
    std::filesystem::path (*app_folder)() = nullptr;
    bool (*ring_is_bgra)() = nullptr;
};

void set_neighbours(const Neighbours& neighbours);
const Neighbours& neighbours();

enum class Screen : int32_t { closed = 0, stopping = 1, showing = 2 };

extern std::atomic<int32_t> screen;
extern std::atomic<bool> screen_up;
extern std::atomic<bool> want_open;
extern std::atomic<bool> want_close;
extern std::atomic<bool> want_save;
extern std::atomic<bool> saving;
extern std::atomic<int32_t> save_percent;

// The frames and plays of the current opening, and where the screen plays.
struct Showing {
    FrameList list;
    double playhead = 0;
};
Showing& showing();
Playback& playback();

// The UI tick's replay step: the keeping step, then the screen's states.
void update();
// Forgets the run's choices (tier, keeping, slow steps) so that a test
// starts as the program does.
void reset_for_test();

} // namespace quarn::replay
