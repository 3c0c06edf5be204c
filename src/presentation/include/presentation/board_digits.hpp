// The stadium scoreboards made live: every fifth frame the period, down,
// distance, ball position, clock and scores are drawn as digits into the
// boards' own textures in console RAM, three board images are mirrored
// once after each load so that their art reads the right way, and the
// board model at one end of the stadium gets its texture turned.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>

namespace quarn::board {

using Clock = std::chrono::steady_clock;

inline constexpr int slot_count = 6;
inline constexpr int mirrored_slots = 4;

// Where each board's texels lie and whether its mirror after the load is
// done: what a save state keeps, so that the addresses follow the console
// RAM they belong to.
struct Boards {
    std::array<uint32_t, slot_count> loaded_at{};
    std::array<bool, mirrored_slots> turned{};
};

// The game's image loader placed image `identifier` at `address`.
void loaded(uint32_t identifier, uint32_t address, Clock::time_point now);
// The frame builder's step, once per built frame.
void frame(uint8_t* rdram, bool original_game);
// Forgets every board: the memory they lay in is about to hold other code
// or data.
void forget();
Boards boards();
// The boards of a loaded state, which describe its console RAM.
void restore(const Boards& state, Clock::time_point now);
// Which end's board model is turned: 1 the +x end, -1 the -x end, any
// other value neither.
void set_flip(int mode);
void reset_for_test();

} // namespace quarn::board

extern "C" {
void quarn_board_loaded(uint32_t identifier, uint32_t address);
void quarn_board_image(uint32_t pixels);
void quarn_board_frame(uint8_t* rdram);
void quarn_board_flip(int mode);
void quarn_board_forget();
}
