// A team's working crew: its roster in depth order, its line-ups and the
// picks made so far in seven rows, topped up with the best-fitting players
// so that a team nobody picked for still comes with a full crew.
#pragma once

#include <content/lineup.hpp>
#include <content/rosters.hpp>

#include <nlohmann/json.hpp>

#include <array>
#include <atomic>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace quarn::crew {

inline constexpr int row_count = 7;

struct Row {
    const char* label;
    int picks;
    // The line-up slots the row's picks fill, first pick first.
    std::vector<int> slots;
};

// Quarterback, running back, receiver, flex, offensive line, defensive line
// and the back seven. Slot 14 belongs to no row.
extern const std::array<Row, row_count> rows;

// The line-up week of the coming game, -1 outside an advanced season.
extern std::atomic<int> lineup_week;

struct TeamCrew {
    TeamCrew() = default;
    TeamCrew(TeamCrew&&) = default;
    TeamCrew& operator=(TeamCrew&&) = default;
    TeamCrew(const TeamCrew&) = delete;
    TeamCrew& operator=(const TeamCrew&) = delete;

    // The crew's key in the crew store: the franchise id, or an all-star
    // key.
    std::string team;
    bool pro = false;
    // All-star crews: each player's slot in his own team's full line-up.
    std::map<std::string, int> pro_slot;
    std::vector<RosterPlayer> roster;
    std::array<std::string, lineup_slots> lineup;
    std::array<std::string, lineup_slots> full;
    std::array<std::vector<std::string>, row_count> picked;

    // The row's candidates in display order, without repeats; valid while
    // the crew is neither changed nor moved.
    std::vector<const RosterPlayer*> pool(int kind) const;
    bool fits(int kind, const RosterPlayer& player) const;
    void top_up(int kind);
    // Whether a row other than `kind` holds the id.
    bool picked_elsewhere(int kind, const std::string& id) const;
    bool picked_in(int kind, const std::string& id) const;
    const RosterPlayer* find(const std::string& id) const;
};

bool is_rb(const std::string& position);
// The number that begins at the first digit of a depth text; 99 without one.
int depth_key(const std::string& depth);

TeamCrew make_team(const std::string& team);

// Sets the row's slots of the crew's entry in a loaded store to its picks,
// removing the slots it has none for; the caller holds the store's mutex.
void write_row(nlohmann::json& crews, const TeamCrew& crew, int row);
// Writes the row's picks into the crew store, removing the row's slots that
// have none, and saves.
void store_row(const TeamCrew& crew, int row);
// Removes the rows' slots of a team and saves; a team left with nothing
// loses its entry. Nothing is saved when the team has no entry.
void forget_rows(const std::string& team, std::initializer_list<int> row_list);

} // namespace quarn::crew
