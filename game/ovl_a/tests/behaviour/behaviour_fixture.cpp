/*
 * Writes a known starting state into the console's memory, from which the behaviour tests build
 * their own formations. The constructor loads the overlay's section first and then lays players,
 * tables, globals and the random state over it. Distances and bearings are stored values, not
 * worked out on reading, so a test that moves players with place() must call measure() before it
 * runs a routine that reads distances. A set_distance() override has to follow measure(), which
 * rewrites the whole distance table.
 */
#include "behaviour_fixture.hpp"

#include <boot/console_library_names.hpp>

#include <main_segment/names.hpp>

#include <cmath>
#include <numbers>
#include <utility>

namespace behaviour_test {

using namespace ovl_a;

Formation::Formation(std::vector<dideve_func_t*> test_functions)
    : console(std::move(test_functions), {ovl_a::section()}) {
    console.console().load_section(ovl_a::section());
    for (uint32_t i = 0; i < 14; ++i) {
        player_word(i, player::index) = i;
        player_word(i, player::team) = i / 7;
        player_word(i, player::controller) = none;
        // Players a test leaves unplaced stand 100 apart from x 1000 to 2300, well away from the
        // origin.
        place(i, 1000.0f + 100.0f * static_cast<float>(i), 0.0f);
        ai_word(i, ai::partner) = none;
    }
    for (uint32_t j = 0; j < direction_entries; ++j) {
        at(direction_table + direction_entry_size * j) = 32 * j;
        at(direction_table + direction_entry_size * j + 4) = code_base + j;
    }
    at(player_count) = 14;
    at(offense_team) = 0;
    at(ball_carrier) = none;
    at(ball_target) = none;
    at(frame_step) = 1;
    at(scrimmage_yard) = 30;
    set_float(camera_yaw, 0.0f);
    // The game's sine table, a quarter wave of 257 entries, for headings
    // and sidesteps.
    for (uint32_t k = 0; k <= 256; ++k)
        set_float(main_segment::sine_table + 4 * k,
                  static_cast<float>(std::sin(2.0 * std::numbers::pi * static_cast<double>(k) / 1024.0)));
    reseed();
    measure();
}

uint32_t Formation::boot_rand_state() { return boot::rand_state; }

void Formation::place(uint32_t index, float x, float z, float vx, float vz) {
    set_float(player_at(index) + player::pos_x, x);
    set_float(player_at(index) + player::pos_z, z);
    set_float(player_at(index) + player::vel_x, vx);
    set_float(player_at(index) + player::vel_z, vz);
}

void Formation::measure() {
    for (uint32_t i = 0; i < 14; ++i)
        for (uint32_t j = 0; j < 14; ++j) {
            const float dx = std::bit_cast<float>(player_word(i, player::pos_x)) -
                             std::bit_cast<float>(player_word(j, player::pos_x));
            const float dz = std::bit_cast<float>(player_word(i, player::pos_z)) -
                             std::bit_cast<float>(player_word(j, player::pos_z));
            set_float(matrix_cell(player_distance, i, j), std::sqrt(dx * dx + dz * dz));
        }
}

// Fills both cells because a distance is the same both ways; set_bearing writes only the cell from
// i to j.
void Formation::set_distance(uint32_t i, uint32_t j, float distance) {
    set_float(matrix_cell(player_distance, i, j), distance);
    set_float(matrix_cell(player_distance, j, i), distance);
}

void Formation::set_bearing(uint32_t i, uint32_t j, int32_t bearing) {
    at(matrix_cell(player_bearing, i, j)) = static_cast<uint32_t>(bearing);
}

// Angle 896 gives (896 + 16) / 32 = 28, so code 128. Angles from 1040 up are held at entry 32.
uint32_t Formation::code_for(uint32_t angle) {
    // The first entry nearer than the next one: on a tie the later one.
    const uint32_t j = (angle + 16) / 32;
    return code_base + (j > 32 ? 32 : j);
}

} // namespace behaviour_test
