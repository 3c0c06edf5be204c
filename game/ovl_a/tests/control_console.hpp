// Console RAM for the players' control routines: fourteen players standing
// on their team's side with centred sticks and no scripts, the table sine,
// the run tables and the stick's directions planted as the game's data
// would give them, and a play in progress with nobody holding the ball.
#pragma once

#include "control_fakes.hpp"
#include "main_console.hpp"
#include "match_fakes.hpp"

#include <ovl_a/ai_names.hpp>
#include <ovl_a/control_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace match_test {

// The run tables: speed i is 1.5 + i / 8, the move of class c is 0x60 + c
// and its scripts lie at 0x80600000 + 0x10 c (0x80600100 + 0x10 c for the
// alternative set).
inline float table_speed(uint32_t index) { return 1.5f + 0.125f * static_cast<float>(index); }
inline uint32_t run_move(uint32_t run_class) { return 0x60 + run_class; }
inline uint32_t run_script(uint32_t run_class) { return 0x80600000 + 0x10 * run_class; }
inline uint32_t alternative_run_script(uint32_t run_class) { return 0x80600100 + 0x10 * run_class; }

// Whether a recording fake noted `what`.
inline bool called(const std::string& what) {
    const std::vector<std::string>& calls = fakes().calls;
    return std::find(calls.begin(), calls.end(), what) != calls.end();
}

// The script command of byte 0, which every test script is made of: the
// channel holds it for a long while.
void hold_script(uint8_t* rdram, dideve_context* ctx);

class ControlConsole : public testing::Test {
protected:
    ControlConsole() { arrange(); }
    // The players and the match's words as above, whatever a case before
    // left in them.
    void arrange();

    // Player i's record.
    static uint32_t record(uint32_t i) { return ovl_a::player_at(i); }
    uint32_t& at(uint32_t i, uint32_t offset) { return dideve::memory::word(rdram, record(i) + offset); }
    float& real_at(uint32_t i, uint32_t offset) { return dideve::memory::single(rdram, record(i) + offset); }
    // The scripts last started on a player's channels.
    uint32_t script_a(uint32_t i) { return at(i, 0x54); }
    uint32_t script_b(uint32_t i) { return at(i, 0xA8); }
    // A script that the second channel may run.
    void allow_on_channel_b(uint32_t script);
    // Player i holds the stick in a zone whose direction is `direction`.
    void steer(uint32_t i, uint32_t direction, uint32_t zone = 10);
    // Players i and j stand `yards` apart, each bearing toward the other.
    void apart(uint32_t i, uint32_t j, float yards, uint32_t bearing_ij = 0, uint32_t bearing_ji = 0);
    void give_ball(uint32_t i) { dideve::memory::word(rdram, ovl_a::ball_carrier) = i; }
    // The field's bounds as the overlay's data gives them: in bounds within
    // 180 across and 470 along, the end zones from 390, the scoring zone
    // within 170 across, the line to gain within 180 and 390.
    void plant_field();
    // A table of the game's data whose entry k holds base + 0x10 k.
    void plant_table(uint32_t table, uint32_t entries, uint32_t base);
    uint32_t call(dideve_func_t* function, uint32_t a0) { return console.call(function, {record(a0)}); }

    main_test::MainConsole console{{hold_script}, {ovl_a::section()}};
    uint8_t* rdram = console.rdram();
};

} // namespace match_test
