/*
 * Builds a team's crew by seeding seven rows from saved picks and the week's line-up, then filling
 * short rows from ranked candidates. make_team sorts the roster by depth first, because pool walks
 * it in that order and top_up takes the first free candidates it is given. The picked lists are
 * the state these steps share: a player held by one row is passed over when another is filled, so
 * rows handled earlier win. Candidates are pointers into the crew's own roster.
 */
#include "team_crew.hpp"

#include "crew_store.hpp"

#include <algorithm>
#include <cctype>
#include <climits>

namespace quarn::crew {

// The index here is the `kind` used throughout, and sweep_limits and positions run parallel to it.
// Each row's picks equals its number of slots.
const std::array<Row, row_count> rows = {{
    {"QB", 1, {3}},
    {"RB", 1, {4}},
    {"WR", 1, {5}},
    {"FLEX", 1, {6}},
    {"LINE", 3, {0, 1, 2}},
    {"D-LINE", 3, {7, 8, 9}},
    {"BACK SEVEN", 4, {10, 11, 12, 13}},
}};

std::atomic<int> lineup_week{-1};

namespace {

// How far down the depth chart each row's cards reach before the line-up's
// own players are added.
constexpr std::array<size_t, row_count> sweep_limits = {3, 3, 5, 6, 6, 6, 10};

// Matched whole and case-sensitively. OLB stands in two rows and the flex repeats the WR and RB
// positions, hence the extra check in fits.
const std::array<std::vector<std::string>, row_count> positions = {{
    {"QB"},
    {"RB", "FB", "HB"},
    {"WR"},
    {"WR", "TE", "RB", "FB", "HB"},
    {"OT", "T", "G", "OG", "C", "OC", "OL"},
    {"DE", "DT", "NT", "DL", "OLB", "EDGE"},
    {"LB", "ILB", "MLB", "OLB", "CB", "S", "SS", "FS", "DB"},
}};

bool has(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Compares addresses, not ids, which works because the pointers all lead into the same roster.
void add_once(std::vector<const RosterPlayer*>& list, const RosterPlayer* player) {
    if (std::find(list.begin(), list.end(), player) == list.end())
        list.push_back(player);
}

bool has_slot(const Row& row, int slot) {
    return std::find(row.slots.begin(), row.slots.end(), slot) != row.slots.end();
}

} // namespace

bool is_rb(const std::string& position) { return position == "RB" || position == "FB" || position == "HB"; }

// "WR2" gives 2, "T12b" gives 12 and an empty text 99, which sorts behind ordinary depths.
int depth_key(const std::string& depth) {
    const auto digit =
        std::find_if(depth.begin(), depth.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    if (digit == depth.end())
        return 99;
    long long value = 0;
    // Capping after each digit keeps a long run of digits from overflowing.
    for (auto at = digit; at != depth.end() && std::isdigit(static_cast<unsigned char>(*at)); ++at)
        value = std::min<long long>(value * 10 + (*at - '0'), INT_MAX);
    return static_cast<int>(value);
}

bool TeamCrew::picked_in(int kind, const std::string& id) const { return has(picked[kind], id); }

bool TeamCrew::picked_elsewhere(int kind, const std::string& id) const {
    for (int other = 0; other < row_count; ++other) {
        if (other != kind && picked_in(other, id))
            return true;
    }
    return false;
}

const RosterPlayer* TeamCrew::find(const std::string& id) const {
    const auto found =
        std::find_if(roster.begin(), roster.end(), [&](const RosterPlayer& player) { return player.id == id; });
    return found == roster.end() ? nullptr : &*found;
}

bool TeamCrew::fits(int kind, const RosterPlayer& player) const {
    if (kind < 0 || kind >= row_count || !has(positions[kind], player.pos))
        return false;
    // The flex, the defensive line and the back seven share positions with
    // other rows: a player picked there is not offered again.
    if (kind == 3 || kind == 5 || kind == 6)
        return !picked_elsewhere(kind, player.id);
    // The other rows still offer a player held elsewhere: the flex's running back keeps his card
    // in the RB row.
    return true;
}

std::vector<const RosterPlayer*> TeamCrew::pool(int kind) const {
    std::vector<const RosterPlayer*> list;
    if (kind < 0 || kind >= row_count)
        return list;
    const Row& row = rows[kind];
    // An all-star row goes by the slot a player holds in his own team's line-up, not by position,
    // and has no sweep limit.
    if (pro) {
        for (const RosterPlayer& player : roster) {
            const auto slot = pro_slot.find(player.id);
            if (slot != pro_slot.end() && has_slot(row, slot->second) && !picked_elsewhere(kind, player.id) &&
                player.number >= 0)
                add_once(list, &player);
        }
    } else {
        for (const RosterPlayer& player : roster) {
            // The limit counts accepted cards, not players looked at.
            if (list.size() >= sweep_limits[kind])
                break;
            if (player.number >= 0 && fits(kind, player))
                add_once(list, &player);
        }
        // Added after the limit, so the list can outgrow it: a fourth quarterback in the full
        // line-up follows the three from the depth chart.
        for (const std::string& id : full) {
            const RosterPlayer* player = id.empty() ? nullptr : find(id);
            if (player && fits(kind, *player) && player->number >= 0)
                add_once(list, player);
        }
    }
    // A pick always stays among the cards, whether it fits or not.
    for (const std::string& id : picked[kind]) {
        const RosterPlayer* player = find(id);
        if (player && player->number >= 0)
            add_once(list, player);
    }
    return list;
}

void TeamCrew::top_up(int kind) {
    const std::vector<const RosterPlayer*> candidates = pool(kind);
    std::vector<std::string>& row = picked[kind];
    for (const RosterPlayer* player : candidates) {
        if (static_cast<int>(row.size()) >= rows[kind].picks)
            break;
        // Still needed after pool, which lists the row's own picks and, for some rows, players
        // another row holds.
        if (picked_in(kind, player->id) || picked_elsewhere(kind, player->id))
            continue;
        row.push_back(player->id);
    }
}

TeamCrew make_team(const std::string& team) {
    TeamCrew crew;
    crew.team = team;
    crew.roster = roster_of(team);
    // Stable, so players of equal depth keep the order roster_of gave them.
    std::stable_sort(crew.roster.begin(), crew.roster.end(), [](const RosterPlayer& a, const RosterPlayer& b) {
        return depth_key(a.depth) < depth_key(b.depth);
    });
    crew.lineup = lineup_ids(team, lineup_week.load());
    crew.full = full_ids(team);
    const std::map<int, std::string> saved = saved_crew(team);
    for (int kind = 0; kind < row_count; ++kind) {
        for (int slot : rows[kind].slots) {
            // A slot saved empty stays empty rather than taking the line-up's
            // player.
            const auto pick = saved.find(slot);
            const std::string& id = pick != saved.end() ? pick->second : crew.lineup[slot];
            // The first row to name a player keeps him: an id in slots 4 and 6 goes to RB, not the
            // flex. Picks are packed, so if slot 0 is skipped, slot 1's player becomes the first
            // pick. Position is not checked.
            if (id.empty() || !crew.find(id) || crew.picked_in(kind, id) || crew.picked_elsewhere(kind, id))
                continue;
            crew.picked[kind].push_back(id);
        }
    }
    // Runs after all rows are seeded, so that filling one row cannot take a player a later row's
    // slot names.
    for (int kind = 0; kind < row_count; ++kind)
        crew.top_up(kind);
    return crew;
}

} // namespace quarn::crew
