// The runtime's input callback and the development input around it: a
// script of timed presses, presses injected by product features, and the
// hold and hang that the live command file sets to stop the game's thread
// at a controller read.
#pragma once

#include <quarn/dev_clock.hpp>
#include <quarn/dev_neighbours.hpp>
#include <quarn/input_event_text.hpp>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace quarn {

struct DevInputSettings {
    std::optional<std::string> script;    // QUARN_INPUT: the events themselves
    std::optional<std::string> live_path; // QUARN_INPUT_LIVE: the live command file; live mode

    static DevInputSettings from_environment();
};

class DevInput {
public:
    // `start_watcher` starts the live command file's watcher for a path.
    DevInput(DevInputSettings settings, const DevNeighbours& neighbours, DevClock& clock,
             std::function<void(const std::string& path)> start_watcher);

    bool live_mode() const { return settings_.live_path.has_value(); }
    DevClock& clock() { return clock_; }

    // The input callback: the port's own input, then every feature that may
    // change it. False when the port has no controller.
    bool get_input(int port, uint16_t* buttons, float* x, float* y);
    // At the program's start: in live mode the set-up runs at once.
    void early();
    // The game has started; the input clock starts again unless in live mode.
    void game_started();
    // Port 1's active scripted events, without the virtual pads' own bits.
    void add_scripted(uint16_t* buttons, float* x, float* y);
    // Every active event of a port, for the development virtual pads.
    void scripted_state(int port, uint16_t* buttons, float* x, float* y, bool* active);
    // A press of `mask` on a port for a while, replacing the port's last one.
    void inject_press(int port, uint16_t mask, uint32_t duration_ms);

    // Seconds since the input clock's zero.
    double input_seconds();
    void add_event(const InputEvent& event);
    std::vector<InputEvent> events();

    // The hold: lets the game read port 1 `hold_frames` times, then stops
    // its thread at the next read until re-armed or released.
    bool holding() const { return hold_on_; }
    int hold_frames() const { return hold_frames_; }
    void set_hold_frames(int frames) { hold_frames_ = frames; }
    void arm_hold();
    void release_hold();
    // The hang: stops the game's thread at its next controller read for a
    // number of seconds, for good when 0 or less, until it is ended.
    void hang_for(double seconds);
    void end_hang();
    // 0 none, -1 for good, else the clock's milliseconds the hang ends at.
    int64_t hang_until_ms() const { return hang_until_ms_; }

private:
    void set_up_once();
    bool scripted_on() const { return settings_.script || settings_.live_path; }
    void apply_hold(int port);
    void wait_out_hang();
    void add_injected(int port, uint16_t* buttons);

    struct Injected {
        uint16_t mask = 0;
        int64_t end_ms = 0;
    };

    const DevInputSettings settings_;
    const DevNeighbours& neighbours_;
    DevClock& clock_;
    const std::function<void(const std::string&)> start_watcher_;

    std::once_flag parsed_;
    std::atomic<DevClock::time_point> game_start_;
    std::atomic<bool> started_{false};

    std::mutex events_mutex_;
    std::vector<InputEvent> events_;

    std::mutex inject_mutex_;
    std::array<Injected, 4> injected_{};

    std::atomic<bool> hold_on_{false};
    std::atomic<int> hold_left_{0};
    std::atomic<int> hold_frames_{6};
    std::atomic<bool> freeze_logged_{false};
    std::atomic<int64_t> hang_until_ms_{0};
};

// The program's development input, read from its environment.
DevInput& dev_input();

bool get_input(int port, uint16_t* buttons, float* x, float* y);
void dev_input_early();
void dev_input_game_started();
void add_scripted(uint16_t* buttons, float* x, float* y);
void dev_scripted_state(int port, uint16_t* buttons, float* x, float* y, bool* active);
void inject_press(int port, uint16_t mask, uint32_t duration_ms);

} // namespace quarn

// The stuck-game watch asks whether development input, or a test's hold of
// the game's frames, holds the game.
extern "C" bool quarn_dev_holding();
