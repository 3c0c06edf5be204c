// A match's state in console RAM as the game leaves it at a play's end:
// two teams, the clock and scores, the ball and how the play ended.
#pragma once

#include <main_segment/flow_names.hpp>
#include <main_segment/names.hpp>
#include <ovl_a/names.hpp>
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

// The scores go into the first period's word, the other six stay 0. Each
// team record of the match is 100 bytes with its short name 0x50 bytes in;
// each side's seven period scores take 0x1C bytes.
inline void plant(velmor_test::ConsoleView& ram, const Snap& snap) {
    for (int side = 0; side < 2; ++side) {
        const uint32_t name =
            side == 0 ? main_segment::match_team_copies + 0x50 : main_segment::match_team_copies + 100 + 0x50;
        for (uint32_t i = 0; i < 8; ++i) {
            ram.write_byte(name + i, i < snap.names[side].size() ? static_cast<uint8_t>(snap.names[side][i]) : 0);
        }
        ram.write_word(side == 0 ? main_segment::team_id : main_segment::team_b,
                       static_cast<uint32_t>(snap.slots[side]));
        const uint32_t points = side == 0 ? main_segment::period_points : main_segment::period_points + 0x1C;
        for (uint32_t p = 0; p < 7; ++p) {
            ram.write_word(points + 4 * p, p == 0 ? static_cast<uint32_t>(snap.scores[side]) : 0);
        }
    }
    ram.write_word(main_segment::game_phase, static_cast<uint32_t>(snap.phase));
    ram.write_word(main_segment::period_index, static_cast<uint32_t>(snap.period));
    const uint32_t clock = static_cast<uint32_t>(snap.minutes) << 16 | static_cast<uint32_t>(snap.seconds) << 8;
    ram.write_word(ovl_a::game_clock, clock);
    ram.write_word(main_segment::offense_team, static_cast<uint32_t>(snap.offense));
    ram.write_word(ovl_a::scrimmage_yard, static_cast<uint32_t>(snap.line));
    ram.write_word(ovl_a::snap_yard, static_cast<uint32_t>(snap.previous));
    ram.write_word(ovl_a::down, static_cast<uint32_t>(snap.down));
    ram.write_word(ovl_a::first_down_yard, static_cast<uint32_t>(snap.first_down));
    ram.write_word(ovl_a::play_kind, static_cast<uint32_t>(snap.kind));
    ram.write_word(ovl_a::play_flags, snap.flags);
    ram.write_word(ovl_a::end_reason, static_cast<uint32_t>(snap.end));
}

} // namespace play_log_test
