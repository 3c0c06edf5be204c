// The scoreboard's overlay data planted in crafted console RAM: its places,
// period names, formats and separators, and the two teams' short names.
#pragma once

#include "main_console.hpp"

#include <cstdint>
#include <string>

namespace match_test {

struct Place {
    float x;
    float y;
};

// Places with fractions, so that the truncation of each shows.
inline constexpr Place box_place{50.0f, 200.0f};
inline constexpr Place side_0_name_at{20.6f, 210.9f};
inline constexpr Place side_0_score_at{90.2f, 210.2f};
inline constexpr Place side_1_name_at{20.6f, 195.5f};
inline constexpr Place side_1_score_at{90.9f, 195.5f};
inline constexpr Place period_at{60.0f, 185.75f};
inline constexpr Place clock_at{60.3f, 230.9f};

inline const std::string period_texts[] = {"1ST", "2ND", "3RD", "4TH", "OT1", "OT2", "OT3"};
inline const std::string side_texts[] = {"HAWKS", "BEARS"};

void plant_scoreboard_data(main_test::MainConsole& console);

} // namespace match_test
