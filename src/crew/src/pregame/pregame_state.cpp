/*
 * Holds the pre-game page's shared state and the small functions that time and change it.
 */
#include "pregame_state.hpp"

#include <chrono>

namespace quarn::crew::pregame {

Game game;
std::mutex game_mutex;
std::atomic<int32_t> state{Idle};
std::atomic<int64_t> state_ms{0};
std::array<std::atomic<uint16_t>, 4> latch{};

int64_t now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The time is stored first, so a thread that sees the new state doesn't pair it with the older
// time.
void set_state(State next) {
    state_ms = now_ms();
    state = next;
}

void latch_all() {
    for (std::atomic<uint16_t>& port : latch)
        port = 0xFFFF;
}

} // namespace quarn::crew::pregame
