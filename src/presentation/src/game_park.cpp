#include <presentation/game_park.hpp>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace quarn {
namespace {

enum class Park { idle, asked, parked };

std::mutex park_mutex;
std::condition_variable park_changed;
Park park = Park::idle;
// Read without the lock at every frame top, so that a frame nobody asks
// for costs one load.
std::atomic<bool> asked{false};
std::mutex reader_mutex;

void set_park(Park next) {
    park = next;
    asked.store(next == Park::asked);
    park_changed.notify_all();
}

} // namespace

bool run_with_game_parked(const std::function<void()>& read, std::chrono::milliseconds wait) {
    const std::lock_guard one_reader(reader_mutex);
    std::unique_lock lock(park_mutex);
    set_park(Park::asked);
    // A game thread that comes by after the wait finds nobody asking: the
    // reader never runs while the game does.
    if (!park_changed.wait_for(lock, wait, [] { return park == Park::parked; })) {
        set_park(Park::idle);
        return false;
    }
    lock.unlock();
    // The game runs on however the reader leaves, a throw included.
    struct LetGo {
        ~LetGo() {
            const std::lock_guard relock(park_mutex);
            set_park(Park::idle);
        }
    } let_go;
    read();
    return true;
}

void game_park_point() {
    if (!asked.load())
        return;
    std::unique_lock lock(park_mutex);
    if (park != Park::asked)
        return;
    set_park(Park::parked);
    park_changed.wait(lock, [] { return park != Park::parked; });
}

} // namespace quarn
