#include <divederirid/game_status.hpp>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <semaphore>

namespace divederirid {

namespace {
std::atomic<GameStatus> game_status{GameStatus::None};
// Waiters sleep on a condition variable, not on the atomic itself: the
// Windows build's standard library (GCC 12 without futexes) can lose an
// atomic's wake-up, and the start or the quit would then wait for good.
std::mutex status_mutex;
std::condition_variable status_changed;
std::counting_semaphore<> graphics_shutdown_ready{0};

// A waiter checks the status under the mutex: one that saw the old status
// is asleep by the time the mutex is free again and the notice reaches it.
template <typename Change>
auto change_status(Change change) {
    const auto changed = [&] {
        std::lock_guard lock(status_mutex);
        return change();
    }();
    status_changed.notify_all();
    return changed;
}
} // namespace

GameStatus get_game_status() { return game_status.load(); }

void set_game_status(GameStatus status) {
    change_status([&] {
        game_status.store(status);
        return true;
    });
}

bool compare_exchange_game_status(GameStatus expected, GameStatus desired) {
    return change_status([&] { return game_status.compare_exchange_strong(expected, desired); });
}

void wait_while_game_status(GameStatus status) {
    std::unique_lock lock(status_mutex);
    status_changed.wait(lock, [&] { return game_status.load() != status; });
}

bool is_game_started() { return game_status.load() != GameStatus::None; }

void signal_graphics_shutdown_ready() { graphics_shutdown_ready.release(); }
void wait_graphics_shutdown_ready() { graphics_shutdown_ready.acquire(); }

} // namespace divederirid
