// A match's state in console RAM as the game leaves it at a play's end:
// two teams, the clock and scores, the ball and how the play ended.
#pragma once

#include <velmor_test/console_ram.hpp>

#include <cstdint>
#include <string>

namespace play_log_test {

struct Snap {
    std::string names[2] = {"NE", "MIA"};
    int32_t slots[2] = {3, 12};
    int32_t phase = 2;
    int32_t period = 0;
    int32_t minutes = 14;
    int32_t seconds = 20;
    int32_t scores[2] = {0, 0};
    int32_t offense = 0;
    int32_t line = 20;
    int32_t previous = 20;
    int32_t down = 1;
    int32_t first_down = 30;
    int32_t kind = 0;
    uint32_t flags = 0;
    int32_t end = 0;
};

// The scores go into the first period's word, the other six stay 0.
inline void plant(velmor_test::ConsoleView& ram, const Snap& snap) {
    for (int side = 0; side < 2; ++side) {
        const uint32_t name = side == 0 ? 0x802E9458 : 0x802E94BC;
        for (uint32_t i = 0; i < 8; ++i) {
            ram.write_byte(name + i, i < snap.names[side].size() ? static_cast<uint8_t>(snap.names[side][i]) : 0);
        }
        ram.write_word(side == 0 ? 0x802EA434 : 0x802EA438, static_cast<uint32_t>(snap.slots[side]));
        const uint32_t points = side == 0 ? 0x802EA43C : 0x802EA458;
        for (uint32_t p = 0; p < 7; ++p) {
            ram.write_word(points + 4 * p, p == 0 ? static_cast<uint32_t>(snap.scores[side]) : 0);
        }
    }
    ram.write_word(0x802EA420, static_cast<uint32_t>(snap.phase));
    ram.write_word(0x802EA424, static_cast<uint32_t>(snap.period));
    ram.write_word(0x802EA428, static_cast<uint32_t>(snap.minutes) << 16 | static_cast<uint32_t>(snap.seconds) << 8);
    ram.write_word(0x802EA47C, static_cast<uint32_t>(snap.offense));
    ram.write_word(0x802EA48C, static_cast<uint32_t>(snap.line));
    ram.write_word(0x802EA490, static_cast<uint32_t>(snap.previous));
    ram.write_word(0x802EA498, static_cast<uint32_t>(snap.down));
    ram.write_word(0x802EA49C, static_cast<uint32_t>(snap.first_down));
    ram.write_word(0x802EA508, static_cast<uint32_t>(snap.kind));
    ram.write_word(0x802EA510, snap.flags);
    ram.write_word(0x802EA514, static_cast<uint32_t>(snap.end));
}

} // namespace play_log_test
