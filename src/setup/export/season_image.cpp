/*
 * Fills a copy of the season engine with the league's divisions, schedule and round names, then
 * appends it to the cartridge image and records where it lies and loads. Teams are written as
 * one-byte indices into the franchise list, so names must match that list exactly.
 * engine_with_season does its checks and writes on its own copy; install_cart_season touches the
 * image only after that has succeeded.
 */
#include "season_image.hpp"

#include <boot/names.hpp>
#include "cart_image.hpp"
#include "cart_patch.hpp"
#include "cart_teams32.hpp"

#include <algorithm>

namespace quarn::cart {
namespace {

constexpr std::size_t weeks = 18;
constexpr std::size_t games_per_week = 16;

// Header offsets inside the engine image.
constexpr std::size_t magic = 64;
constexpr std::size_t block_address = 68;
// The tables follow one another: 32 team bytes take 72 to 103, 18 week counts start at 104, 18
// weeks of 32 bytes run from 124 to 699, and eight 12-byte names end at 795. A larger count or
// field would overwrite its neighbour unless the later offsets move too.
constexpr std::size_t division_teams = 72;
constexpr std::size_t week_games = 104;
constexpr std::size_t schedule = 124;
constexpr std::size_t division_names = 700;
constexpr std::size_t division_name_size = 12;
constexpr std::size_t round_names = 796;
constexpr std::size_t round_name_size = 14;

const char* const rounds_after_weeks[] = {"Wildcard", "Divisional", "Championship", "SuperBowl"};

std::optional<uint8_t> franchise_index(const std::vector<std::string>& franchises, const std::string& name) {
    const auto found = std::find(franchises.begin(), franchises.end(), name);
    if (found == franchises.end())
        return std::nullopt;
    return static_cast<uint8_t>(found - franchises.begin());
}

// Zero-filled, never running into the next name.
void put_text(std::vector<uint8_t>& image, std::size_t offset, std::size_t field, const std::string& text) {
    // Clearing the whole field first removes older text; copying at most field - 1 bytes keeps a
    // final zero, so a 12-byte field holds 11 characters.
    std::fill_n(image.begin() + static_cast<std::ptrdiff_t>(offset), field, 0);
    std::copy_n(text.begin(), std::min(text.size(), field - 1), image.begin() + static_cast<std::ptrdiff_t>(offset));
}

// "AFC East" shows as "EAST".
std::string division_label(const std::string& name) {
    const std::size_t space = name.find(' ');
    std::string label = space == std::string::npos ? name : name.substr(space + 1);
    std::transform(label.begin(), label.end(), label.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return label;
}

// Rounds count from 0: 0 gives "Week 1", 17 "Week 18", 18 "Wildcard" and 21 "SuperBowl". The
// caller must stay below 22.
std::string round_name(std::size_t round) {
    return round < weeks ? "Week " + std::to_string(round + 1) : rounds_after_weeks[round - weeks];
}

} // namespace

SeasonEngine season_engine(bool lean) { return {{}, lean ? lean_engine_address : boot::expansion_memory}; }

std::optional<std::vector<uint8_t>> engine_with_season(std::span<const uint8_t> engine, const SeasonData* season,
                                                       const std::vector<std::string>& franchises) {
    // The null test has to stand before the schedule is read. Weeks past the 18th are accepted but
    // ignored.
    if (engine.size() != season_engine_size || season == nullptr || franchises.size() != 32 ||
        season->schedule.size() < weeks)
        return std::nullopt;
    std::vector<uint8_t> filled(engine.begin(), engine.end());
    std::copy_n("QNLG", 4, filled.begin() + magic);
    write_word(filled, block_address, table_block_address);
    for (std::size_t d = 0; d < season_divisions; ++d) {
        for (std::size_t j = 0; j < division_size; ++j) {
            const std::optional<uint8_t> index = franchise_index(franchises, season->division_teams[d][j]);
            if (!index)
                return std::nullopt;
            filled[division_teams + 4 * d + j] = *index;
        }
        put_text(filled, division_names + division_name_size * d, division_name_size,
                 division_label(season->division_names[d]));
    }
    for (std::size_t w = 0; w < weeks; ++w) {
        const auto& games = season->schedule[w];
        // Games past the sixteenth are dropped, and the count byte says how many pairs of the week
        // are filled.
        const std::size_t count = std::min(games.size(), games_per_week);
        filled[week_games + w] = static_cast<uint8_t>(count);
        for (std::size_t g = 0; g < count; ++g) {
            const std::optional<uint8_t> first = franchise_index(franchises, games[g].first);
            const std::optional<uint8_t> second = franchise_index(franchises, games[g].second);
            if (!first || !second)
                return std::nullopt;
            // Each game takes two bytes: week index 1, game index 2 goes to 124 + 32 + 4 = 160 and
            // 161.
            filled[schedule + 32 * w + 2 * g] = *first;
            filled[schedule + 32 * w + 2 * g + 1] = *second;
        }
    }
    for (std::size_t round = 0; round < weeks + std::size(rounds_after_weeks); ++round)
        put_text(filled, round_names + round_name_size * round, round_name_size, round_name(round));
    return filled;
}

bool install_cart_season(std::vector<uint8_t>& image, const SeasonEngine& engine, const SeasonData* season,
                         const std::vector<std::string>& franchises) {
    const std::optional<std::vector<uint8_t>> filled = engine_with_season(engine.image, season, franchises);
    if (!filled)
        return false;
    // The offset is taken before the insert, as that is where the engine will start; the second
    // alignment readies the end for the next block appended.
    const std::size_t at = align_for_append(image);
    image.insert(image.end(), filled->begin(), filled->end());
    align_for_append(image);
    write_word(image, season_load_block, static_cast<uint32_t>(at));
    write_word(image, season_load_block + 4, engine.load_address);
    write_word(image, season_load_block + 8, static_cast<uint32_t>(season_engine_size));
    return true;
}

} // namespace quarn::cart
