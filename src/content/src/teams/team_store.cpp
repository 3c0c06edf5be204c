/*
 * Holds the one store of teams for the whole program, together with the mutex that guards it.
 * Readers go through store() and writers through edit_store(), which hand out the same pair.
 */
#include <content/team_store.hpp>

#include <algorithm>

namespace quarn::teamdata {

namespace {

struct GuardedStore {
    std::shared_mutex mutex;
    Store store;
};

GuardedStore& the_store() {
    // Built on first use, which the language makes thread-safe.
    static GuardedStore guarded;
    return guarded;
}

} // namespace

bool Store::clashes(int a, int b) const {
    // Only the upper half of the matrix is consulted, so the order of arguments does not matter:
    // clashes(5, 2) reads row 2, column 5.
    const int row = std::min(a, b);
    const int column = std::max(a, b);
    if (row < 0 || static_cast<std::size_t>(row) >= clash.size())
        return false;
    const std::vector<bool>& bits = clash[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(column) < bits.size() && bits[static_cast<std::size_t>(column)];
}

void Store::set_all(std::vector<Team> new_teams, ClashMatrix new_clash) {
    teams = std::move(new_teams);
    clash = std::move(new_clash);
    // Cleared with the teams it belonged to.
    packed.clear();
}

Team* Store::find(std::string_view id) {
    // The pointer refers into the vector and dies with set_all.
    const auto found = std::find_if(teams.begin(), teams.end(), [&](const Team& team) { return team.franchise == id; });
    return found == teams.end() ? nullptr : &*found;
}

const Team* Store::find(std::string_view id) const { return const_cast<Store*>(this)->find(id); }

std::vector<std::string> Store::franchise_of_slot() const {
    std::vector<std::string> ids;
    ids.reserve(teams.size());
    for (const Team& team : teams)
        ids.push_back(team.franchise);
    return ids;
}

StoreView store() { return {the_store().mutex, the_store().store}; }

StoreEdit edit_store() { return {the_store().mutex, the_store().store}; }

} // namespace quarn::teamdata
