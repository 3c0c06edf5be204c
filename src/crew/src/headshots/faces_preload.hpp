// The background preload of every team's offense headshots: it waits until
// the game has run a while outside a match, then gathers one team's card ids
// per update and hands them to the slowest queue in one request.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace quarn::crew {

class Preload {
public:
    using Clock = std::chrono::steady_clock;

    // One update: the time, whether the game has started and its play mode
    // (0 outside a match).
    void step(Clock::time_point now, bool game_started, int play_mode);

private:
    void look(Clock::time_point now, int play_mode);
    void collect();

    enum class Stage { waiting, collecting, done };
    Stage stage_ = Stage::waiting;
    bool seen_start_ = false;
    Clock::time_point started_;
    Clock::time_point last_look_;
    std::vector<std::string> teams_;
    size_t next_team_ = 0;
    std::vector<std::string> ids_;
};

} // namespace quarn::crew
