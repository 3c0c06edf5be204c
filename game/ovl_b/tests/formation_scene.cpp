/*
 * Plants nine formations for each of two sides, with the pointer tables that lead to them and the
 * texts of the choice screens. Each formation is seven records of 20 bytes, filled from
 * formation_figures and formation_roles, so a test can compare what the screens produce with the
 * same figures.
 */
#include "formation_scene.hpp"

#include <main_segment/names.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <game_code.hpp>

#include <vector>

namespace play_editor_test {

using dideve::memory::word;

namespace {

constexpr uint32_t offense_tables = 0x8032FA94;
constexpr uint32_t defense_tables = 0x8032FAB8;
constexpr uint32_t formations = 0x806E1000;
constexpr uint32_t strings = 0x806E2000;

// Seven records take 0x8C of the 0x90 bytes, and nine formations 0x510 of a side's 0x800, so
// nothing overlaps; the second side ends where the strings begin.
uint32_t formation_address(uint32_t side, uint32_t formation) { return formations + 0x800 * side + 0x90 * formation; }

} // namespace

void plant_formations(main_test::MainConsole& console, uint32_t port) {
    uint8_t* rdram = console.rdram();
    for (uint32_t j = 0; j < 13; ++j)
        word(rdram, main_segment::player_type_words + 4 * j) = 0x100 + j;
    for (uint32_t side = 0; side < 2; ++side)
        for (uint32_t f = 0; f < 9; ++f) {
            const uint32_t table = formation_address(side, f);
            word(rdram, (side == 1 ? defense_tables : offense_tables) + 4 * f) = table;
            for (uint32_t k = 0; k < 7; ++k) {
                const uint32_t at = table + 20 * k;
                // A lateral step of 7.09 is one cell, as 0.141044 * 7.09 is about 1: formation 3
                // gives 21.27, which scales to 3.0 and puts the figure at x 23.
                const Place place = k == 0 ? Place{7.09f * static_cast<float>(f), 0.0f} : formation_figures[k].place;
                // The record holds depth before lateral, the reverse of the order in Place.
                game_code::write_float(rdram, at, place.depth);
                game_code::write_float(rdram, at + 4, place.lateral);
                // 0x999 lies outside the codes 0x100 to 0x10C planted above, so a lookup of figure
                // 6 finds no match.
                word(rdram, at + 8) = k == 6 ? 0x999 : 0x103 + k;
                word(rdram, at + 12) = formation_roles[k];
                word(rdram, at + 16) = k == 5 ? 0xABCD0140 : 0x00010040;
            }
        }
    console.ram().write_string(0x8033B188, "\x1b%dc\x1b%dc%s");
    console.ram().write_string(strings, "PICK A");
    console.ram().write_string(strings + 0x10, "FORMATION");
    console.ram().write_words(0x8032F990, std::vector<uint32_t>{strings, strings + 0x10});
    console.ram().write_string(strings + 0x20, "REPLACE?");
    for (uint32_t question : {0x8032F9F4u, 0x8032F9DCu})
        console.ram().write_words(question, std::vector<uint32_t>{strings + 0x20, 0});
    word(rdram, ovl_b::user_port) = port;
}

} // namespace play_editor_test
