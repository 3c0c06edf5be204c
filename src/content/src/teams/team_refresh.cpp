// Writing the store into the game's tables. The game's front end holds 32
// team slots: a store of fewer is repeated over them, so that every slot
// the game may show holds a team.
#include "select_order.hpp"

#include <content/overlay_hooks.hpp>
#include <content/team_tables.hpp>
#include <content/uniform_sets.hpp>

#include <main_segment/names.hpp>

namespace {

using namespace quarn::teamdata;
using quarn::most_teams;
using quarn::team_in;

// The game's words that remember the team list's last position; with 32
// teams an unset one points at the 32nd.
using main_segment::team_list_previous_row;
using main_segment::team_list_row;

Store wrapped(const Store& store) {
    const int n = static_cast<int>(store.teams.size());
    Store slots;
    slots.clash.assign(most_teams, std::vector<bool>(most_teams));
    for (int i = 0; i < most_teams; ++i) {
        slots.teams.push_back(store.teams[static_cast<std::size_t>(team_in(i, n))]);
        for (int j = 0; j < most_teams; ++j)
            slots.clash[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
                store.clashes(team_in(i, n), team_in(j, n));
    }
    return slots;
}

// In the game's own layout the match overlay's tables lie where the
// front-end overlay, the one loaded now, keeps its code and teams; they are
// written only where a relocated layout keeps them apart.
void write_segments(uint8_t* rdram, const Store& store) {
    original::write(rdram, original::Segment::front_end, store);
    original::write(rdram, original::Segment::main, store);
    if (original::layout_in_force() != original::Layout::game)
        original::write(rdram, original::Segment::match, store);
}

} // namespace

extern "C" void quarn_e32_refresh(uint8_t* rdram) {
    using dideve::memory::word;
    const StoreView view = store();
    const int n = static_cast<int>(view->teams.size());
    if (!quarn::store_active(n))
        return;
    write_segments(rdram, n < most_teams ? wrapped(*view) : *view);
    quarn::uniform_live_2026(rdram);
    quarn::rebuild_select_order(*view);
    if (n == most_teams && static_cast<int32_t>(word(rdram, team_list_row)) == -1) {
        word(rdram, team_list_row) = most_teams - 1;
        word(rdram, team_list_previous_row) = 0xFFFFFFFFu;
    }
}
