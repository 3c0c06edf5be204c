// The freeze rescue: when the game stops producing frames mid-game, the
// newest Redo Play snapshot (the start of the current play) is kept as
// "rescue.state", and the next start offers it as the quit save. Its notice
// shows while the game stands and goes with the first frame that comes
// again; the kept state goes once the frames have flowed for a while.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

namespace quarn {

// 0 none, 1 being written, 2 kept (its file, or a newer quit save instead).
extern std::atomic<int32_t> rescue;
// Seconds without a presented game frame, less the time the game was held.
extern std::atomic<double> frames_away;
// Raised by every clear that finds a rescue; a write that sees it change
// keeps nothing.
extern std::atomic<uint64_t> rescue_gen;
// The rescue's held status line is up.
extern std::atomic<bool> rescue_toast;

// Seconds without a frame after which a stall mid-game is rescued:
// QUARN_RESCUE_AFTER when it is a positive number, else 5.
double rescue_after_s();

// The watchdog, on every vertical interrupt: the seconds since the last
// presented frame (0 before the game started).
void rescue_watch(double seconds_since_frame);
// Writes the newest Redo Play snapshot as the rescue state.
void rescue_write();
// At start: a rescue the last start kept becomes the quit save, unless
// that one is newer.
void rescue_promote();
// Calls a rescue off: "next play", "the game ended", "frames again".
void rescue_clear(const char* reason);
// The player's message: where the game picks up (empty for no place).
std::string rescue_message(const std::string& where);
std::filesystem::path rescue_file(); // "rescue.state"
std::filesystem::path rescue_txt();  // "rescue.txt"

} // namespace quarn
