// Registers a made-up game and makes it the current one for as long as the
// object lives, and lets console threads start their code through the
// runtime.
#pragma once

#include <divederirid/context.hpp>

#include <string>

namespace velmor_test {

class TestGame {
public:
    explicit TestGame(dideve_func_t* on_thread_start = nullptr);
    ~TestGame();
    TestGame(const TestGame&) = delete;
    TestGame& operator=(const TestGame&) = delete;

    const std::string& game_id() const { return game_id_; }

private:
    std::string game_id_;
};

} // namespace velmor_test
