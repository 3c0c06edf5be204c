#include <velmor_test/test_game.hpp>

#include <dideve/thread_entry.hpp>

velmor_test::TestGame::TestGame(dideve_func_t* on_thread_start) {
    dideve::install_thread_entry();
    std::lock_guard lock(dideve::current_game_mutex);
    dideve::current_game = dideve::CurrentGame{test_game_id, on_thread_start};
}

velmor_test::TestGame::~TestGame() {
    std::lock_guard lock(dideve::current_game_mutex);
    dideve::current_game.reset();
}
