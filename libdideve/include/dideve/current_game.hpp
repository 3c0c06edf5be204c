// The game the launcher started. The game start fills it and quitting clears
// it; console threads read it when they start.
#pragma once

#include <divederirid/context.hpp>

#include <mutex>
#include <optional>
#include <string>

namespace dideve {

struct CurrentGame {
    std::string game_id;
    // Runs on each new console thread before its entry function; may be null.
    dideve_func_t* on_thread_start = nullptr;
};

extern std::mutex current_game_mutex;
// Guarded by current_game_mutex.
extern std::optional<CurrentGame> current_game;

} // namespace dideve
