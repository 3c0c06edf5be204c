#include <divederirid/game_status.hpp>

#include <atomic>
#include <semaphore>

namespace divederirid {

namespace {
std::atomic<GameStatus> game_status{GameStatus::None};
std::counting_semaphore<> graphics_shutdown_ready{0};
} // namespace

GameStatus get_game_status() { return game_status.load(); }

void set_game_status(GameStatus status) {
    game_status.store(status);
    game_status.notify_all();
}

bool compare_exchange_game_status(GameStatus expected, GameStatus desired) {
    const bool exchanged = game_status.compare_exchange_strong(expected, desired);
    game_status.notify_all();
    return exchanged;
}

void wait_while_game_status(GameStatus status) {
    while (game_status.load() == status) {
        game_status.wait(status);
    }
}

bool is_game_started() { return game_status.load() != GameStatus::None; }

void signal_graphics_shutdown_ready() { graphics_shutdown_ready.release(); }
void wait_graphics_shutdown_ready() { graphics_shutdown_ready.acquire(); }

} // namespace divederirid
