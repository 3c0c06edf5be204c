// Two-screen mode over two SDL windows, with neighbours of the test's own:
// a game that has started or not, a play-select screen, a clock the test
// moves, and the panel's markup kept as the second-screen document gets it.
#pragma once

#include <presentation/ds_drive_log.hpp>
#include <presentation/ds_mode.hpp>
#include <presentation/ds_neighbours.hpp>
#include <presentation/ds_taps.hpp>

#include <velmor_test/console_ram.hpp>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <string>
#include <thread>
#include <vector>

namespace ds_test {

// What the neighbours answer; one at a time, as the mode has one set.
struct World {
    bool game_started = false;
    bool play_select = false;
    bool replay_open = false;
    bool two_screens = true;
    bool settling = false;
    int play_mode = 0;
    int screen_mode = 0;
    int touch_port = 0;
    int port_sides[4] = {0, -1, -1, -1};
    float fps = 60;
    int64_t now = 1'000'000;
    quarn::ds::LiveState state{};
    std::vector<std::string> panels;
    std::vector<std::string> statuses;
    std::vector<std::string> menus;
    std::vector<int> results;
    int replays_opened = 0;
    int screens_stepped = 0;
};

World& world();
// Console RAM, zeroed for each test; the neighbours hand it out once the
// game has started.
velmor_test::ConsoleRam& console();
void wire_world();

// Lets the second window go as the renderer's present thread does, so that
// taking it back does not wait for a frame.
class PresentStandIn {
public:
    PresentStandIn();
    ~PresentStandIn();
    PresentStandIn(const PresentStandIn&) = delete;
    PresentStandIn& operator=(const PresentStandIn&) = delete;

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

class TwoScreens : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // One UI tick.
    void tick() { quarn::ds_update(first_); }
    void turn_on(int width = 640, int height = 480);

    SDL_Window* first_ = nullptr;
    SDL_Window* second_ = nullptr;
    PresentStandIn present_;
};

} // namespace ds_test
