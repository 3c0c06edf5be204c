// Crafted formations for the computer players' behaviours: fourteen
// players on the match overlay's console with their sides, indices and
// positions, the distance table worked out from the positions, a direction
// table of one entry every 32 angle units (entry j gives stick code 100 + j)
// and a seeded random state.
#pragma once

#include "main_console.hpp"

#include <ovl_a/behaviour_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <game_code.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace behaviour_test {

inline constexpr uint32_t none = 0xFFFFFFFF;
inline constexpr uint32_t seed = 0x1234ABCD;
inline constexpr uint32_t code_base = 100;
inline constexpr uint32_t script_area = 0x80110000;

class Formation : public testing::Test {
protected:
    // `test_functions`: routines of the test the console answers at addresses
    // of their own.
    explicit Formation(std::vector<dideve_func_t*> test_functions = {});

    uint8_t* rdram() { return console.rdram(); }
    uint32_t& at(uint32_t address) { return dideve::memory::word(rdram(), address); }
    uint32_t& player_word(uint32_t index, uint32_t field) { return at(ovl_a::player_at(index) + field); }
    uint32_t& ai_word(uint32_t index, uint32_t field) { return at(ovl_a::ai_record_at(index) + field); }
    float ai_float(uint32_t index, uint32_t field) { return std::bit_cast<float>(ai_word(index, field)); }
    void set_float(uint32_t address, float value) { at(address) = std::bit_cast<uint32_t>(value); }
    void place(uint32_t index, float x, float z, float vx = 0.0f, float vz = 0.0f);
    // Every pair's distance from the positions, on the ground.
    void measure();
    void set_distance(uint32_t i, uint32_t j, float distance);
    void set_bearing(uint32_t i, uint32_t j, int32_t bearing);
    // Writes a script's words at `address` and points the player's AI
    // record at it.
    void write_script(uint32_t index, const std::vector<int32_t>& words, uint32_t address = script_area) {
        for (uint32_t k = 0; k < words.size(); ++k)
            at(address + 4 * k) = static_cast<uint32_t>(words[k]);
        ai_word(index, ovl_a::ai::script) = address;
    }
    // Makes the player's AI record the current one.
    void current(uint32_t index) { at(ovl_a::current_ai_record) = ovl_a::ai_record_at(index); }
    void reseed() { at(boot_rand_state()) = seed; }
    static uint32_t boot_rand_state();
    uint32_t call(dideve_func_t* function, std::initializer_list<uint32_t> arguments = {}) {
        return console.call(function, arguments);
    }
    // The direction-table code for a camera-relative angle (camera yaw 0).
    static uint32_t code_for(uint32_t angle);

    main_test::MainConsole console;
};

} // namespace behaviour_test
