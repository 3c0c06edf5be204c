// Redo Play and menu steps: two rings of in-memory snapshots that the tick
// fills and goes back through when no slot or mark request is pending, and
// the sides of the game that other components ask about.
#pragma once

#include <saves/snapshot.hpp>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace quarn::savestate {

inline constexpr size_t step_keep_n = 12;

// Guarded by threads_mutex.
struct RedoPlay {
    std::deque<Snapshot> redo_ring; // oldest first
    std::deque<Snapshot> step_ring; // oldest first
    int32_t capture_wait = 0;
    int32_t redo_wait = 0;
    int32_t step_wait = 0;
    int32_t select_draws_at_newest = 0;
};
RedoPlay& redo_play();

extern std::atomic<bool> redo_capture;
extern std::atomic<bool> redo_request;
extern std::atomic<bool> step_capture;
// A play ended after the newest Redo Play snapshot.
extern std::atomic<bool> play_ended_since;

// The pick-up offer: open while the offer card shows; pressed or dismissed
// by the controller.
extern std::atomic<bool> offer_open;
extern std::atomic<bool> offer_pressed;
extern std::atomic<bool> offer_dismiss;

extern std::atomic<int32_t> offense_side;
extern std::atomic<int32_t> port_side[4];

// What the menu-step input keeps per controller port.
struct MenuStepPort {
    uint16_t prev = 0;
    int32_t waiting = 0;
    int32_t releasing = 0;
    uint8_t eat_b = 0;
    uint8_t eat_cl = 0;
};
extern MenuStepPort menu_step_ports[4];

// 8 snapshots, 2 with QUARN_LEAN.
size_t redo_keep_n();
bool menu_steps_on();

// Tick steps: the sides of the game, and the Redo Play and menu-step work
// (with threads_mutex held and this pass's refusal).
void store_sides(uint8_t* rdram);
void redo_play_work(uint8_t* rdram, dideve_context* ctx, int32_t self, Refusal refusal, const std::string& why);

} // namespace quarn::savestate
