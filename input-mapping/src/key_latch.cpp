/*
 * Keeps one bit per scancode in two sets, so that short presses survive until the next read.
 * note_key_down sets bits in the first set, take_latched_keys moves them to the second, and
 * latched_key_held looks only at the second.
 */
#include "key_latch.hpp"

#include <dideveinput/input_state.hpp>

#include <SDL2/SDL_scancode.h>

#include <array>
#include <atomic>
#include <cstdint>

namespace dideveinput {
namespace {

constexpr size_t words = SDL_NUM_SCANCODES / 64;

struct KeyLatch {
    // Keys that went down since the last read, a bit a scancode (UI thread
    // to game thread).
    std::array<std::atomic<uint64_t>, words> down_since_read{};
    // Those the last read took over.
    std::array<std::atomic<uint64_t>, words> down_at_read{};
};

KeyLatch latch;

// Scancode 70 lives in word 1 (70 / 64) at bit 6 (70 % 64); callers pick the word.
bool bit(uint64_t word, int scancode) { return (word >> (scancode % 64) & 1) != 0; }

} // namespace

void note_key_down(SDL_Scancode scancode) {
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES)
        return;
    latch.down_since_read[static_cast<size_t>(scancode) / 64].fetch_or(uint64_t{1} << (scancode % 64),
                                                                       std::memory_order_acq_rel);
}

void take_latched_keys() {
    for (size_t w = 0; w < words; ++w)
        latch.down_at_read[w].store(latch.down_since_read[w].exchange(0, std::memory_order_acq_rel),
                                    std::memory_order_release);
}

bool latched_key_held(int scancode) {
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES)
        return false;
    return bit(latch.down_at_read[static_cast<size_t>(scancode) / 64].load(std::memory_order_acquire), scancode);
}

void reset_key_latch() {
    for (size_t w = 0; w < words; ++w) {
        latch.down_since_read[w] = 0;
        latch.down_at_read[w] = 0;
    }
}

} // namespace dideveinput
