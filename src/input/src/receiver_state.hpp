// The receiver buttons' state shared by the input filter and the pass hook
// (the game's threads) and the icons (the UI thread), under one mutex.
#pragma once

#include <array>
#include <mutex>
#include <string>

namespace quarn::receivers {

// Left, middle and right: C-left, C-down and C-right.
inline constexpr uint16_t receiver_bits[3] = {0x0002, 0x0004, 0x0001};

struct State {
    std::mutex mutex;
    int play_qb = -1;
    std::array<int, 3> order{};
    // Per port: the chosen receiver and the reads left of his pass.
    std::array<int, 4> pending_receiver = {-1, -1, -1, -1};
    std::array<int, 4> countdown = {};
    // Per controller number: the receiver its passer's next pass goes to.
    std::array<int, 4> forced = {-1, -1, -1, -1};
    // Per port: the buttons as the last read had them.
    std::array<uint16_t, 4> held = {};
};

State& state();

// The Rules option, or port 0 in the two-screen Stylus layout.
bool option_on();
bool stylus_layout();
// The glyphs of the receiver buttons for a glyph family; 4 is the touch
// controls' arrows.
const std::array<const char*, 3>& glyphs_for(int family);
// The controller number a port steers, from console RAM.
int port_controller(const uint8_t* rdram, int port);

} // namespace quarn::receivers
