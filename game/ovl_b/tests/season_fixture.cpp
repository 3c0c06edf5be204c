/*
 * Writes a season straight into console RAM and offers the calls a test uses to change and run it.
 * Both constructors go through craft, which places the teams, runs the game's own code over them
 * and leaves each week with an empty game list and an empty bye list. games_ counts the records of
 * each week: add_game and add_playoff_game append at that counter and return its old value, the
 * index set_result takes. Set a week's byes after its games, since ending a game list can write
 * over the first bye.
 */
#include "season_fixture.hpp"

#include "season_product_hooks.hpp"

#include <main_segment/functions.hpp>
#include <main_segment/season_functions.hpp>
#include <ovl_b/functions.hpp>
#include <main_segment/names.hpp>

#include <boot_test_console.hpp>

#include <gtest/gtest.h>

namespace season_test {

namespace {

using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;
using namespace ovl_b;

constexpr uint32_t record_size = 5;
constexpr uint32_t byes_31 = 0x4C;
constexpr uint32_t byes_32 = 0x50;

} // namespace

// owned_console_ is declared ahead of console_, so it is already built when console_ takes its
// pointer.
Season::Season(std::vector<uint32_t> division_sizes)
    : owned_console_(std::make_unique<main_test::MainConsole>()), console_(owned_console_.get()),
      games_(season_weeks, 0) {
    craft(std::move(division_sizes));
}

// The console is borrowed: it must outlive the season, and craft loads the front-end overlay into
// it.
Season::Season(main_test::MainConsole& console, std::vector<uint32_t> division_sizes)
    : console_(&console), games_(season_weeks, 0) {
    craft(std::move(division_sizes));
}

void Season::craft(std::vector<uint32_t> division_sizes) {
    season_hooks_test::reset_season_hooks();
    console_->load_overlay(main_test::Overlay::front_end);
    uint8_t* memory = rdram();
    for (uint32_t division = 0; division < division_sizes.size(); ++division)
        for (uint32_t slot = 0; slot < division_sizes[division]; ++slot)
            teams_.emplace_back(division, slot);
    // This raises the switch and does not lower it, and the bye offset below goes by the switch,
    // not by the team count. Offset 0x50 leaves room for 16 records of five bytes, 0x4C for 15 and
    // one spare byte.
    if (teams_.size() == season_teams_32)
        quarn_s32 = 1;
    bye_offset_ = quarn_s32 != 0 ? byes_32 : byes_31;
    season_hooks_test::season_hooks().division_sizes = division_sizes;
    for (uint32_t team = 0; team < teams_.size(); ++team) {
        byte(memory, team_alignment + 2 * team) = static_cast<uint8_t>(teams_[team].first);
        byte(memory, team_alignment + 2 * team + 1) = static_cast<uint8_t>(teams_[team].second);
    }
    console_->call(func_80263984);
    byte(memory, main_segment::season_week) = 0;
    for (uint32_t week = 0; week < season_weeks; ++week) {
        word(memory, week_game_lists + 4 * week) = crafted_lists + crafted_list_size * week;
        end_list(week);
        half(memory, crafted_lists + crafted_list_size * week + bye_offset_) = 0xFFFF;
    }
    build_division_table();
}

uint32_t Season::team_at(uint32_t division, uint32_t slot) const {
    for (uint32_t team = 0; team < teams_.size(); ++team)
        if (teams_[team] == std::make_pair(division, slot))
            return team;
    // ADD_FAILURE does not stop the test, so the caller goes on with team 0.
    ADD_FAILURE() << "no team at " << division << ", " << slot;
    return 0;
}

void Season::end_list(uint32_t week) {
    const uint32_t record = crafted_lists + crafted_list_size * week + record_size * games_[week];
    for (uint32_t i = 0; i < record_size; ++i)
        byte(rdram(), record + i) = 0xFF;
}

uint32_t Season::add_game(uint32_t week, uint32_t away, uint32_t home, uint8_t flags) {
    const uint32_t game = games_[week]++;
    const uint32_t record = crafted_lists + crafted_list_size * week + record_size * game;
    const uint8_t bytes[] = {static_cast<uint8_t>(teams_[away].first), static_cast<uint8_t>(teams_[away].second),
                             static_cast<uint8_t>(teams_[home].first), static_cast<uint8_t>(teams_[home].second),
                             flags};
    ram().write_bytes(record, bytes);
    // A sixteenth game of a 32-team week ends at byte 80, where the byes begin, so no end record
    // is written over them. A fifteenth game of a 31-team week ends at 75, below 76, and its end
    // record covers bytes 75 to 79, the first bye entry included.
    if (games_[week] * record_size < bye_offset_)
        end_list(week);
    return game;
}

uint32_t Season::add_playoff_game(uint32_t week, uint8_t conference_code, uint8_t away_index, uint8_t home_index) {
    const uint32_t game = games_[week]++;
    const uint32_t record = crafted_lists + crafted_list_size * week + record_size * game;
    const uint8_t bytes[] = {conference_code, away_index, conference_code, home_index, 1};
    ram().write_bytes(record, bytes);
    end_list(week);
    return game;
}

void Season::set_byes(uint32_t week, const std::vector<std::pair<uint16_t, uint16_t>>& byes) {
    const uint32_t list = crafted_lists + crafted_list_size * week + bye_offset_;
    for (uint32_t i = 0; i < byes.size(); ++i) {
        half(rdram(), list + 4 * i) = byes[i].first;
        half(rdram(), list + 4 * i + 2) = byes[i].second;
    }
    // Two byes fill eight bytes, so the end mark lands at offset 8; with no byes it takes the
    // first entry's place.
    half(rdram(), list + 4 * static_cast<uint32_t>(byes.size())) = 0xFFFF;
}

void Season::set_result(uint32_t week, uint32_t game, uint8_t home_score, uint8_t away_score) {
    // The home score is stored first here, while a game record names the away team first.
    const uint32_t cell = season_results + week_results_size * week + result_cell_size * game;
    byte(rdram(), cell) = static_cast<uint8_t>(game);
    byte(rdram(), cell + 1) = home_score;
    byte(rdram(), cell + 2) = away_score;
}

void Season::set_week(uint8_t week) { byte(rdram(), main_segment::season_week) = week; }

void Season::build_division_table() { console_->call(ovl_b_func_802FBA50); }

// Registers start afresh on every call; only what lies in RAM carries over to the next one.
uint32_t Season::call(dideve_func_t* function, std::vector<uint32_t> arguments, std::vector<uint32_t> stack_words) {
    dideve_context ctx{};
    ctx.r29 = dideve::sign_extend(boot_test::test_stack_top);
    return main_test::call_game(rdram(), &ctx, function, std::move(arguments), std::move(stack_words));
}

uint32_t ReferenceRandom::rand() {
    // The draw comes from the new state plus one, so the two sums differ on purpose. From state 1
    // the product is 0x41C64E6D, the state becomes 0x41C67EA6 and the draw is 0x41C6, or 16838.
    const uint32_t product = state_ * 0x41C64E6Du;
    state_ = product + 0x3039u;
    return ((product + 0x303Au) >> 16) & 0x7FFFu;
}

} // namespace season_test
