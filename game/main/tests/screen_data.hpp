// The game data of the versus screen and the record cards planted in
// crafted RAM, shared by their tests and the resume test.
#pragma once

#include "main_console.hpp"

#include <cstdint>
#include <string>

namespace screen_test {

// Teams 3 and 7 with their banks, logos, emblems and name calls; scene
// texts "A0".."A9" and "B0".."B9"; players 0 and 2 taking part.
void plant_versus_screen(main_test::MainConsole& console);

struct Record {
    std::string key;
    int16_t played, won;
    int8_t streak;
    uint16_t points_for, points_against;
    uint32_t beaten;
};

// A (the player of the tests) and three others. Places of A: 2nd by wins
// (B has more), 2nd by points per match (B 30, A 25, D 10; C has fewer than
// four matches), 1st by points allowed per match (A 10, B 15, D 25) and 1st
// by winning streak (A 3, B 1, D 0).
inline const Record player_a{"ALICE 1111", 10, 7, 3, 250, 100, 0b1011};
inline const Record others[] = {
    {"BOB   2222", 10, 9, 1, 300, 150, 0},
    {"CAROL 3333", 3, 3, 3, 100, 0, 0},
    {"DAVE  4444", 8, 2, 0, 80, 200, 0},
};

inline constexpr uint32_t port_buffers = 0x806E2000; // 60 bytes a port

// A saved player record; the team statistics' sums are 1000, 2000, 30000
// and 40000.
void write_saved(uint8_t* rdram, uint32_t index, const Record& record);
// The port's signed-in key; the port played every period of three.
void sign_in(main_test::MainConsole& console, uint32_t port, const std::string& key);
// The cards' formats, team names and layout, A and the others saved and A
// signed in at port 0.
void plant_record_cards(main_test::MainConsole& console);

} // namespace screen_test
