// The tiebreak steps, each giving one value per tied team (higher is
// better) or nothing when it does not apply to the group.
#include "standings_table.hpp"

#include <algorithm>

namespace adv {

namespace {

using Values = std::optional<std::vector<double>>;

bool member(const Table::Group& group, int32_t team) {
    return std::find(group.begin(), group.end(), team) != group.end();
}

// Three or more wild-card teams: only a clean sweep decides, won (1) or lost
// (-1) against every other member; a pair that never met gives no sweep.
double sweep(const Table& table, const Table::Group& group, int32_t team) {
    bool won_all = true;
    bool lost_all = true;
    for (int32_t other : group) {
        if (other == team)
            continue;
        Record against;
        for (const Played& game : table.games(team))
            if (game.opponent == other)
                against.add(game);
        // One rival not yet played settles it at once: neither a sweep won nor a sweep lost is
        // possible.
        if (against.wins + against.losses + against.ties == 0)
            return 0.0;
        // Every meeting must go the same way, so a split series or a tie clears both flags.
        won_all = won_all && against.wins == against.wins + against.losses + against.ties;
        lost_all = lost_all && against.losses == against.wins + against.losses + against.ties;
    }
    return won_all ? 1.0 : lost_all ? -1.0 : 0.0;
}

} // namespace

// Compares records in games among the tied teams only. Division ties and pairs pool those games:
// members at 3-1, 2-2 and 1-3 get 0.75, 0.5 and 0.25. If any member has played none of the others,
// the step is skipped for the whole group.
Values Table::head_to_head(const Group& group, Mode mode) const {
    std::vector<double> values;
    if (mode == Mode::WildCard && group.size() >= 3) {
        // A lost sweep also matters. If A lost to B and C, who never met, the values are -1, 0 and
        // 0, so pick drops A and starts again with B and C.
        for (int32_t team : group)
            values.push_back(sweep(*this, group, team));
        return values;
    }
    for (int32_t team : group) {
        const Record against =
            record(team, [&](int32_t opponent) { return opponent != team && member(group, opponent); });
        if (against.wins + against.losses + against.ties == 0)
            return std::nullopt;
        values.push_back(against.percentage());
    }
    return values;
}

// Each team is measured against its own division, and a team without such games gets 0 rather than
// making the step inapplicable.
Values Table::division_record(const Group& group, Mode) const {
    std::vector<double> values;
    for (int32_t team : group)
        values.push_back(
            record(team, [&](int32_t opponent) { return division_of(opponent) == division_of(team); }).percentage());
    return values;
}

// A division tie needs one game against the common opponents, a wild-card
// tie four, from every member.
Values Table::common_games(const Group& group, Mode mode) const {
    const std::set<int32_t> common = common_opponents(group);
    // This counts games, not opponents, so meeting one common opponent twice counts as two. With
    // no common opponents the count is 0 and the step is skipped in both modes.
    const int least = mode == Mode::Division ? 1 : 4;
    std::vector<double> values;
    for (int32_t team : group) {
        const Record against = record(team, [&](int32_t opponent) { return common.contains(opponent); });
        if (against.wins + against.losses + against.ties < least)
            return std::nullopt;
        values.push_back(against.percentage());
    }
    return values;
}

Values Table::conference_record(const Group& group, Mode) const {
    std::vector<double> values;
    for (int32_t team : group)
        values.push_back(record(team, [&](int32_t opponent) {
                             return conference_of(opponent) == conference_of(team);
                         }).percentage());
    return values;
}

// The beaten (or met) opponents' whole records pooled: a team met twice
// weighs twice.
double Table::opponents_strength(int32_t team, bool wins_only) const {
    double won = 0.0;
    int played_games = 0;
    for (const Played& game : games(team)) {
        // For strength of victory a tied game is left out along with the losses.
        if (wins_only && game.points_for <= game.points_against)
            continue;
        const Record theirs = record(game.opponent, [](int32_t) { return true; });
        won += theirs.wins + 0.5 * theirs.ties;
        played_games += theirs.wins + theirs.losses + theirs.ties;
    }
    // A team without a win has no beaten opponents, so its strength of victory is 0.
    return played_games == 0 ? 0.0 : won / played_games;
}

Values Table::strength_of_victory(const Group& group, Mode) const {
    std::vector<double> values;
    for (int32_t team : group)
        values.push_back(opponents_strength(team, true));
    return values;
}

Values Table::strength_of_schedule(const Group& group, Mode) const {
    std::vector<double> values;
    for (int32_t team : group)
        values.push_back(opponents_strength(team, false));
    return values;
}

// Ranks for points scored and allowed among the compared teams, equal
// totals sharing a rank; the smaller sum is better, so it is negated.
std::vector<double> Table::points_rank(const Group& group, bool conference_only) const {
    // The totals take in all of a team's games, even when the ranks are limited to its conference.
    const auto totals = [&](int32_t team) {
        std::pair<int, int> sums{0, 0};
        for (const Played& game : games(team)) {
            sums.first += game.points_for;
            sums.second += game.points_against;
        }
        return sums;
    };
    std::vector<double> values;
    for (int32_t team : group) {
        const auto [scored, allowed] = totals(team);
        int scored_rank = 1;
        int allowed_rank = 1;
        for (int32_t other = 0; other < std::min(league.count, max_teams); ++other) {
            if (conference_only && conference_of(other) != conference_of(team))
                continue;
            const auto [other_scored, other_allowed] = totals(other);
            // A rank is one more than the number of teams strictly better. Equal totals therefore
            // share a rank, and the team's comparison with itself adds nothing.
            scored_rank += other_scored > scored ? 1 : 0;
            allowed_rank += other_allowed < allowed ? 1 : 0;
        }
        values.push_back(-static_cast<double>(scored_rank + allowed_rank));
    }
    return values;
}

Values Table::conference_points_rank(const Group& group, Mode) const { return points_rank(group, true); }

Values Table::league_points_rank(const Group& group, Mode) const { return points_rank(group, false); }

// Sums the point margins of the games that the condition lets through. A team with none gets 0, so
// unlike head_to_head and common_games, the steps built on this always apply.
std::vector<double> Table::net_points(const Group& group,
                                      const std::function<bool(int32_t team, int32_t opponent)>& counted) const {
    std::vector<double> values;
    for (int32_t team : group) {
        double net = 0.0;
        for (const Played& game : games(team))
            if (counted(team, game.opponent))
                net += game.points_for - game.points_against;
        values.push_back(net);
    }
    return values;
}

// No minimum number of games is asked for here. Without common opponents every member gets 0,
// which leaves the tie for the next step.
Values Table::common_net_points(const Group& group, Mode) const {
    const std::set<int32_t> common = common_opponents(group);
    return net_points(group, [&](int32_t, int32_t opponent) { return common.contains(opponent); });
}

Values Table::conference_net_points(const Group& group, Mode) const {
    return net_points(group,
                      [&](int32_t team, int32_t opponent) { return conference_of(opponent) == conference_of(team); });
}

Values Table::overall_net_points(const Group& group, Mode) const {
    return net_points(group, [](int32_t, int32_t) { return true; });
}

// A hash of the team and the season's seed, so that a reloaded season
// tosses the same coins.
Values Table::coin_toss(const Group& group, Mode) const {
    std::vector<double> values;
    for (int32_t team : group) {
        // The multiplication is done before the exclusive or. Adding 1 keeps team 0 from turning
        // the product into zero.
        uint64_t x = (static_cast<uint64_t>(team) + 1) * 0x9E3779B97F4A7C15ULL ^ league.seed;
        x ^= x >> 33;
        x *= 0xFF51AFD7ED558CCDULL;
        // Dropping 11 of the 64 bits leaves 53, which a double holds exactly. Different results
        // thus differ by at least 1, far above the tolerance of same_value.
        values.push_back(static_cast<double>((x ^ (x >> 33)) >> 11));
    }
    return values;
}

} // namespace adv
