/*
 * Keeps the one table of functions through which the two-screen mode asks the rest of the program
 * for things, and wraps the common questions so that an unset pointer gives a harmless default.
 */
#include <presentation/ds_neighbours.hpp>

#include <chrono>

namespace quarn::ds {

namespace {

Neighbours wired;

} // namespace

void set_neighbours(const Neighbours& neighbours) { wired = neighbours; }

// The reference is to the shared table itself, so a later set_neighbours shows through it.
const Neighbours& neighbours() { return wired; }

bool ask(bool (*query)()) { return query != nullptr && query(); }

int64_t now_ms() {
    if (wired.now_ms != nullptr) {
        return wired.now_ms();
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int32_t play_mode() { return wired.play_mode != nullptr ? wired.play_mode() : 0; }

int32_t screen_mode_setting() { return wired.screen_mode != nullptr ? wired.screen_mode() : 0; }

// The result is -1 unless both lookups are wired.
int32_t touch_side() {
    if (wired.touch_port == nullptr || wired.port_side == nullptr) {
        return -1;
    }
    return wired.port_side(wired.touch_port());
}

} // namespace quarn::ds
