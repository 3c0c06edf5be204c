// The working table of one standings question: every completed regular-season
// game seen from each team, and the tiebreaking procedure over it.
#pragma once

#include <season/standings.hpp>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace adv {

// One completed game from one team's side.
struct Played {
    int32_t opponent = 0;
    int32_t points_for = 0;
    int32_t points_against = 0;
    bool home = false;
};

enum class Mode {
    Division = 0, // ranking inside a division
    WildCard = 1, // ranking across divisions
};

// Wins, losses and ties of some games.
struct Record {
    int wins = 0;
    int losses = 0;
    int ties = 0;

    void add(const Played& game);
    // Ties count half; no games give 0.
    double percentage() const;
};

class Table {
public:
    using Group = std::vector<int32_t>;
    // One value per group member, higher is better; none when the step does
    // not apply to the group.
    using Step = std::optional<std::vector<double>> (Table::*)(const Group&, Mode) const;

    Table(const League& league, const Results& results);

    const std::vector<Played>& games(int32_t team) const;
    Group order(const Group& teams, Mode mode) const;
    const Group& division_order(int division) const;
    std::set<int32_t> opponents(int32_t team) const;
    int conference_of(int32_t team) const;
    int division_of(int32_t team) const;

private:
    int32_t pick(Group group, Mode mode) const;
    static const std::vector<Step>& steps(Mode mode);
    Group best_of_each_division(const Group& group) const;
    std::set<int32_t> common_opponents(const Group& group) const;

    Record record(int32_t team, const std::function<bool(int32_t opponent)>& counted) const;
    double opponents_strength(int32_t team, bool wins_only) const;
    std::vector<double> points_rank(const Group& group, bool conference_only) const;
    std::vector<double> net_points(const Group& group,
                                   const std::function<bool(int32_t team, int32_t opponent)>& counted) const;

    std::optional<std::vector<double>> head_to_head(const Group& group, Mode mode) const;
    std::optional<std::vector<double>> division_record(const Group& group, Mode mode) const;
    std::optional<std::vector<double>> common_games(const Group& group, Mode mode) const;
    std::optional<std::vector<double>> conference_record(const Group& group, Mode mode) const;
    std::optional<std::vector<double>> strength_of_victory(const Group& group, Mode mode) const;
    std::optional<std::vector<double>> strength_of_schedule(const Group& group, Mode mode) const;
    std::optional<std::vector<double>> conference_points_rank(const Group& group, Mode mode) const;
    std::optional<std::vector<double>> league_points_rank(const Group& group, Mode mode) const;
    std::optional<std::vector<double>> common_net_points(const Group& group, Mode mode) const;
    std::optional<std::vector<double>> conference_net_points(const Group& group, Mode mode) const;
    std::optional<std::vector<double>> overall_net_points(const Group& group, Mode mode) const;
    std::optional<std::vector<double>> coin_toss(const Group& group, Mode mode) const;

    const League& league;
    std::array<std::vector<Played>, max_teams> played;
    mutable std::map<int, Group> division_cache;
};

// Two values closer than this are equal.
inline bool same_value(double a, double b) { return a - b < 1e-9 && b - a < 1e-9; }

} // namespace adv
