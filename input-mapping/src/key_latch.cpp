#include "key_latch.hpp"

#include <dideveinput/input_state.hpp>

#include <SDL2/SDL_scancode.h>

#include <array>
#include <atomic>
#include <cstdint>

namespace dideveinput {
namespace {

constexpr size_t words = SDL_NUM_SCANCODES / 64;
// A latched key is held through the frame in which the read took it and
// the whole frame after.
constexpr uint64_t frames_held = 2;

struct KeyLatch {
    // Keys that went down since the last read, a bit a scancode (UI thread
    // to game thread).
    std::array<std::atomic<uint64_t>, words> down_since_read{};
    // Those the last read took over, for a program without frame news.
    std::array<std::atomic<uint64_t>, words> down_at_read{};
    // The frame count up to which each latched key reads as held.
    std::array<std::atomic<uint64_t>, SDL_NUM_SCANCODES> held_until{};
    std::atomic<uint64_t> frames{0};
    std::atomic<bool> frames_told{false};
};

KeyLatch latch;

bool bit(uint64_t word, int scancode) { return (word >> (scancode % 64) & 1) != 0; }

} // namespace

void note_key_down(SDL_Scancode scancode) {
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES)
        return;
    latch.down_since_read[static_cast<size_t>(scancode) / 64].fetch_or(uint64_t{1} << (scancode % 64),
                                                                       std::memory_order_acq_rel);
}

void note_game_frame() {
    latch.frames.fetch_add(1, std::memory_order_acq_rel);
    latch.frames_told.store(true, std::memory_order_release);
}

void take_latched_keys() {
    const uint64_t until = latch.frames.load(std::memory_order_acquire) + frames_held;
    for (size_t w = 0; w < words; ++w) {
        const uint64_t taken = latch.down_since_read[w].exchange(0, std::memory_order_acq_rel);
        latch.down_at_read[w].store(taken, std::memory_order_release);
        for (int b = 0; b < 64; ++b)
            if (bit(taken, b))
                latch.held_until[w * 64 + static_cast<size_t>(b)].store(until, std::memory_order_release);
    }
}

bool latched_key_held(int scancode) {
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES)
        return false;
    if (!latch.frames_told.load(std::memory_order_acquire))
        return bit(latch.down_at_read[static_cast<size_t>(scancode) / 64].load(std::memory_order_acquire), scancode);
    return latch.frames.load(std::memory_order_acquire) <
           latch.held_until[static_cast<size_t>(scancode)].load(std::memory_order_acquire);
}

void reset_key_latch() {
    for (size_t w = 0; w < words; ++w) {
        latch.down_since_read[w] = 0;
        latch.down_at_read[w] = 0;
    }
    for (auto& until : latch.held_until)
        until = 0;
    latch.frames = 0;
    latch.frames_told = false;
}

} // namespace dideveinput
