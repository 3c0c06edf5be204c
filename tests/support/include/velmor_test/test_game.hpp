// Makes a made-up game the current one for as long as the object lives, and
// lets console threads start their code through the runtime.
#pragma once

#include <dideve/current_game.hpp>

namespace velmor_test {

inline constexpr const char* test_game_id = "velmor.test.game";

class TestGame {
public:
    explicit TestGame(dideve_func_t* on_thread_start = nullptr);
    ~TestGame();
    TestGame(const TestGame&) = delete;
    TestGame& operator=(const TestGame&) = delete;
};

} // namespace velmor_test
