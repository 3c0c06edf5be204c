// A real season as a content pack carries it: the year, the eight divisions
// of four franchises each and the schedule week by week.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace quarn {

inline constexpr int season_divisions = 8;
inline constexpr int division_size = 4;

struct SeasonData {
    int year = 0;
    // AFC East, North, South, West, then the NFC's in the same order.
    std::array<std::string, season_divisions> division_names;
    // The 32 ids are all different: every franchise is in one division.
    std::array<std::array<std::string, division_size>, season_divisions> division_teams;
    // Each week's games as (away, home); no franchise plays twice in a week.
    std::vector<std::vector<std::pair<std::string, std::string>>> schedule;

    bool operator==(const SeasonData&) const = default;
};

} // namespace quarn
