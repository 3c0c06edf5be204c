// A crafted season in console RAM: the front-end overlay loaded, teams laid
// out in six divisions, week lists of game records written game by game,
// results in the season block, and calls of the season code with stack
// arguments. Team ratings and skills are set per test.
#pragma once

#include "main_console.hpp"

#include <ovl_b/season_names.hpp>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace season_test {

// Where the crafted week lists lie, one 0x100-byte block a week.
inline constexpr uint32_t crafted_lists = 0x80330000;
inline constexpr uint32_t crafted_list_size = 0x100;
// A test's own output areas.
inline constexpr uint32_t output_area = 0x80500000;
inline constexpr uint32_t stats_block = 0x80501000;

// Clubs per division: 31 teams (division 1 has six) or 32, sixteen a
// conference.
inline const std::vector<uint32_t> league_31 = {5, 6, 5, 5, 5, 5};
inline const std::vector<uint32_t> league_32 = {6, 5, 5, 6, 5, 5};

class Season {
public:
    // A new season (every result 0xFF, week 0, the player's team none),
    // teams aligned division by division, every week's list empty.
    explicit Season(std::vector<uint32_t> division_sizes = league_31);
    // The same season crafted in a console that runs it elsewhere (a game
    // run with save states).
    explicit Season(main_test::MainConsole& console, std::vector<uint32_t> division_sizes = league_31);

    main_test::MainConsole& console() { return *console_; }
    uint8_t* rdram() const { return console_->rdram(); }
    velmor_test::ConsoleView& ram() { return console_->ram(); }

    uint32_t team_count() const { return static_cast<uint32_t>(teams_.size()); }
    std::pair<uint32_t, uint32_t> place(uint32_t team) const { return teams_[team]; }
    // The team at (division, slot).
    uint32_t team_at(uint32_t division, uint32_t slot) const;

    // Appends a game to the week's list; its index in the week.
    uint32_t add_game(uint32_t week, uint32_t away, uint32_t home, uint8_t flags = 1);
    // A playoff record: conference code (6 or 7), bracket indexes.
    uint32_t add_playoff_game(uint32_t week, uint8_t conference_code, uint8_t away_index, uint8_t home_index);
    // The week's byes after its games: (division, slot) halfwords, ended by
    // 0xFFFF.
    void set_byes(uint32_t week, const std::vector<std::pair<uint16_t, uint16_t>>& byes);
    void set_result(uint32_t week, uint32_t game, uint8_t home_score, uint8_t away_score);
    void set_week(uint8_t week);

    // The division table as the week's set-up builds it.
    void build_division_table();

    // A call of the season code with a0-a3 and the stack words from sp+0x10.
    uint32_t call(dideve_func_t* function, std::vector<uint32_t> arguments, std::vector<uint32_t> stack_words = {});

private:
    void craft(std::vector<uint32_t> division_sizes);
    void end_list(uint32_t week);

    std::unique_ptr<main_test::MainConsole> owned_console_;
    main_test::MainConsole* console_;
    std::vector<std::pair<uint32_t, uint32_t>> teams_;
    std::vector<uint32_t> games_;
    uint32_t bye_offset_;
};

// The library rand and rand_mod the game's generator runs, for expected
// draws: the state word after srand(seed), and the draws in order.
class ReferenceRandom {
public:
    explicit ReferenceRandom(uint32_t seed) : state_(seed) {}
    uint32_t rand();
    uint32_t rand_mod(uint32_t n) { return n == 0 ? 0 : rand() % n; }
    uint32_t state() const { return state_; }

private:
    uint32_t state_;
};

} // namespace season_test
