#include <velmor_test/test_game.hpp>

#include <dideve/current_game.hpp>
#include <dideve/game_registry.hpp>
#include <dideve/thread_entry.hpp>

#include <atomic>

namespace {

// The registry keeps the first entry of an id, so every test game gets an
// id of its own.
std::string next_game_id() {
    static std::atomic<int> games{0};
    return "velmor.test.game." + std::to_string(games.fetch_add(1));
}

} // namespace

velmor_test::TestGame::TestGame(dideve_func_t* on_thread_start) : game_id_(next_game_id()) {
    dideve::GameEntry entry;
    entry.display_name = "Velmor test game";
    entry.game_id = game_id_;
    entry.entry_vram = dideve::sign_extend(0x80000400);
    entry.on_thread_start = on_thread_start;
    dideve::register_game(entry);
    dideve::install_thread_entry();
    std::lock_guard lock(dideve::current_game_mutex);
    dideve::current_game = game_id_;
}

velmor_test::TestGame::~TestGame() {
    std::lock_guard lock(dideve::current_game_mutex);
    dideve::current_game.reset();
}
