// The "season" a content pack carries: the year, eight divisions of four
// franchises and up to 18 weeks of games.
#include "pack_checks.hpp"

#include <set>

namespace quarn::pack {

namespace {

using nlohmann::json;

// A week has at most 16 games because eight divisions of four make 32 franchises, and each plays
// once a week at most.
constexpr std::size_t most_weeks = 18;
constexpr std::size_t most_games = 16;

// `number` counts from 1 for the messages and is stored at number - 1. `placed` is shared by the
// calls for all eight divisions, which is how a franchise listed in two of them is found.
void parse_division(const json& division, int number, std::set<std::string>& placed, SeasonData& season) {
    const std::string location = "season division " + std::to_string(number);
    only_keys(division, {"name", "teams"}, location);
    const auto index = static_cast<std::size_t>(number - 1);
    season.division_names[index] = text(division, "name", 15, TextKind::plain, location);
    const auto teams = division.find("teams");
    if (teams == division.end() || !teams->is_array() || teams->size() != division_size)
        fail(location + ": \"teams\" must list 4 franchises");
    for (std::size_t i = 0; i < division_size; ++i) {
        const json& team = (*teams)[i];
        // Has to come before get_ref, which throws on a value that is no string.
        if (!names_franchise(team))
            fail(location + ": unknown franchise " + json_text(team));
        const std::string& id = team.get_ref<const std::string&>();
        // With 32 places and no repeats, the divisions that pass hold 32 different franchises.
        if (!placed.insert(id).second)
            fail("season: " + id + " is in two divisions");
        season.division_teams[index][i] = id;
    }
}

// Returns the week's games as pairs of away and home. A franchise that doesn't appear is no error,
// and an empty week passes too.
std::vector<std::pair<std::string, std::string>> parse_week(const json& week, int number) {
    const std::string location = "season week " + std::to_string(number);
    if (!week.is_array() || week.size() > most_games)
        fail(location + " must be a list of at most 16 games");
    std::vector<std::pair<std::string, std::string>> games;
    std::set<std::string> playing;
    for (const json& game : week) {
        // The size is tested before game[0] and game[1], as reading past the end of a const array
        // is undefined.
        if (!game.is_array() || game.size() != 2 || !names_franchise(game[0]) || !names_franchise(game[1]))
            fail(location + ": each game must be [away, home] franchise ids (got " + json_text(game) + ")");
        for (const json& side : game) {
            // Also catches a team set against itself: in ["DAL", "DAL"] the second insert fails.
            if (!playing.insert(side.get<std::string>()).second)
                fail(location + ": " + side.get<std::string>() + " plays twice");
        }
        games.emplace_back(game[0].get<std::string>(), game[1].get<std::string>());
    }
    return games;
}

} // namespace

// Relies on fail not returning: the lines after each check use the iterator or the size that was
// just tested.
SeasonData parse_season(const json& value) {
    only_keys(value, {"year", "divisions", "schedule"}, "season");
    SeasonData season;
    season.year = integer(value, "year", 2000, 2100, "season");
    const auto divisions = value.find("divisions");
    // Only the number of divisions is checked, not their order. The position decides: the first in
    // the list becomes index 0, whatever its name says.
    if (divisions == value.end() || !divisions->is_array() || divisions->size() != season_divisions)
        fail("season: \"divisions\" must list 8 divisions (AFC East, North, South, West, then the NFC's)");
    std::set<std::string> placed;
    for (int i = 0; i < season_divisions; ++i)
        parse_division((*divisions)[static_cast<std::size_t>(i)], i + 1, placed, season);
    const auto schedule = value.find("schedule");
    if (schedule == value.end() || !schedule->is_array() || schedule->empty() || schedule->size() > most_weeks)
        fail("season: \"schedule\" must list 1-18 weeks");
    for (std::size_t w = 0; w < schedule->size(); ++w)
        season.schedule.push_back(parse_week((*schedule)[w], static_cast<int>(w) + 1));
    return season;
}

} // namespace quarn::pack
