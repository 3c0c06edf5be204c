// All teams of the run: the team table as the product edits it, the teams as
// the active pack left them, and the uniform-clash matrix.
//
// The overlay-load hook rebuilds the store on the game thread (and the ROM
// export on its own thread) while the UI and other workers read team names
// and lists. Every access therefore goes through a guard: any number of
// `StoreView`s share the store, a `StoreEdit` holds it alone. A thread never
// holds two guards at once.
#pragma once

#include <content/team.hpp>

#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

namespace quarn::teamdata {

using ClashMatrix = std::vector<std::vector<bool>>;

struct Store {
    std::vector<Team> teams;  // index = the team's slot in the game
    std::vector<Team> packed; // before any weekly lineup was laid on
    ClashMatrix clash;

    // Row min(a, b), column max(a, b); false outside the matrix.
    bool clashes(int a, int b) const;
    // Takes both as given and empties `packed`.
    void set_all(std::vector<Team> new_teams, ClashMatrix new_clash);
    // The first team whose franchise equals `id` byte for byte.
    Team* find(std::string_view id);
    const Team* find(std::string_view id) const;
    std::vector<std::string> franchise_of_slot() const;
};

template <typename Lock, typename Access>
class StoreGuard {
public:
    StoreGuard(std::shared_mutex& mutex, Access& store) : lock_(mutex), store_(store) {}
    Access& operator*() const { return store_; }
    Access* operator->() const { return &store_; }

private:
    Lock lock_;
    Access& store_;
};

using StoreView = StoreGuard<std::shared_lock<std::shared_mutex>, const Store>;
using StoreEdit = StoreGuard<std::unique_lock<std::shared_mutex>, Store>;

// The one store of the run, created empty on first use.
StoreView store();
StoreEdit edit_store();

} // namespace quarn::teamdata
