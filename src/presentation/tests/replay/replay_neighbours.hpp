// The replay's neighbours as a test sets them: a clock it moves, a
// recorded status line and screen, and the app folder it chooses.
#pragma once

#include <presentation/replay_screen_state.hpp>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

struct TestNeighbours {
    std::mutex mutex;
    uint32_t ticks = 100000;
    std::chrono::steady_clock::time_point steady{std::chrono::seconds(5000)};
    bool option_on = true;
    bool capturing = false;
    bool muted = false;
    bool screen_shown = false;
    int screen_ticks = 0;
    std::vector<std::string> statuses;
    std::filesystem::path app_folder;

    void advance(std::chrono::milliseconds by);
    std::vector<std::string> take_statuses();
};

extern TestNeighbours test_neighbours;

// Installs the test's neighbours and starts the replay afresh.
void install_test_neighbours();
