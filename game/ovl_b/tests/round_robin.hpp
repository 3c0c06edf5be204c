// A season schedule for the week driver's runs: a round robin of the 31
// clubs by the circle method, a phantom club fixed in place giving one club a
// bye each week, the lower club of each pair at home; fifteen games a week.
#pragma once

#include "season_fixture.hpp"

#include <main_segment/names.hpp>
#include <ovl_b/season_names.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace season_test {

inline std::vector<std::array<uint32_t, 2>> week_pairs(uint32_t week) {
    std::array<uint32_t, 32> order{};
    order[0] = 31;
    for (uint32_t i = 0; i < 31; ++i)
        order[i + 1] = (i + week) % 31;
    std::vector<std::array<uint32_t, 2>> pairs;
    for (uint32_t i = 0; i < 16; ++i) {
        const uint32_t a = order[i];
        const uint32_t b = order[31 - i];
        if (a != 31 && b != 31)
            pairs.push_back({std::min(a, b), std::max(a, b)});
    }
    return pairs;
}

// The club without a game in the week.
inline uint32_t bye_club(uint32_t week) { return (30 + week) % 31; }

// The regular weeks' games, and the run's words: the game length rule's
// value, no quit, no nested week.
inline void add_round_robin(Season& season) {
    for (uint32_t week = 0; week < ovl_b::regular_weeks; ++week)
        for (const auto& pair : week_pairs(week))
            season.add_game(week, pair[1], pair[0]);
    dideve::memory::word(season.rdram(), main_segment::quit_word) = 0;
    // The overlay's image gives the nested-week flag its starting value.
    dideve::memory::word(season.rdram(), ovl_b::season_sim_rest) = 0;
}

// Regular weeks 0-15 already played, the lower club winning every game (so
// club 30 has lost all of them); week 16 is next.
inline void preset_weeks_to_16(Season& season) {
    for (uint32_t week = 0; week < ovl_b::regular_weeks - 1; ++week)
        for (uint32_t game = 0; game < week_pairs(week).size(); ++game)
            season.set_result(week, game, 20, 10);
    season.set_week(ovl_b::regular_weeks - 1);
}

// The game length rule: the value of the first rule record's length field.
inline void set_game_length(Season& season, int8_t length) {
    constexpr uint32_t rule_halfwords = 0x802B87E0;
    constexpr uint32_t field1_rule_values = 0x8028BE90;
    dideve::memory::word(season.rdram(), main_segment::game_mode) = 0;
    dideve::memory::half(season.rdram(), rule_halfwords) = 0;
    dideve::memory::byte(season.rdram(), field1_rule_values) = static_cast<uint8_t>(length);
}

} // namespace season_test
