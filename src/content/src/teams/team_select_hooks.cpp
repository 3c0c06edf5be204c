// The team-select cursor and team list over the store's teams. The grid
// shows the teams sorted by city, then by select name; the game's own code
// steps one slot at a time over 31, and each of its steps becomes a step
// through that order.
#include "select_order.hpp"

#include <content/overlay_hooks.hpp>
#include <content/team_select_hooks.hpp>
#include <content/thirty_two_teams.hpp>

#include "ascii_case.hpp"
#include "fixed_text.hpp"

#include <main_segment/names.hpp>
#include <ovl_b/selection_names.hpp>

#include <algorithm>
#include <array>
#include <mutex>
#include <numeric>

namespace {

using namespace quarn::teamdata;

using main_segment::team_id;
using ovl_b::team_list_name_size;
using ovl_b::team_list_names;
// The game's own cursor code wraps at 31 teams.
constexpr int game_teams = 31;

// The export's thread refreshes too, so the order and the cursors are kept
// under a lock of their own.
std::mutex select_mutex;
std::vector<int> order;
std::array<int, 2> cursor{-1, -1};

int team_count() { return static_cast<int>(store()->teams.size()); }

int position_in_order(int team) {
    const auto found = std::find(order.begin(), order.end(), team);
    return found == order.end() ? 0 : static_cast<int>(found - order.begin());
}

// The team `step` places from `team` in the order, wrapping at its ends.
int step_in_order(int team, int step) {
    const int n = static_cast<int>(order.size());
    return order[static_cast<std::size_t>(quarn::team_in(position_in_order(team) + step, n))];
}

} // namespace

void quarn::rebuild_select_order(const Store& store) {
    const auto key = [&](int team, bool select) {
        const Team& record = store.teams[static_cast<std::size_t>(team)];
        return lower_case(select ? text_of(record.select) : text_of(record.city));
    };
    std::vector<int> sorted(store.teams.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) {
        const std::string city_a = key(a, false);
        const std::string city_b = key(b, false);
        return city_a != city_b ? city_a < city_b : key(a, true) < key(b, true);
    });
    std::lock_guard lock(select_mutex);
    order = std::move(sorted);
}

int quarn::e32_team_of_slot(int slot) {
    const int n = team_count();
    return store_active(n) ? team_in(slot, n) : slot;
}

extern "C" void quarn_e32_on_ovl_b(uint8_t* rdram) {
    quarn_e32_refresh(rdram);
    std::lock_guard lock(select_mutex);
    cursor = {-1, -1};
}

extern "C" void quarn_e32_on_ovl_a(uint8_t*, uint32_t, uint32_t) {}

extern "C" int32_t quarn_v32_moved(uint8_t*, int32_t side, int32_t slot) {
    const int n = team_count();
    if (!quarn::store_active(n) || side < 0 || side > 1)
        return slot;
    std::lock_guard lock(select_mutex);
    int& from = cursor[static_cast<std::size_t>(side)];
    const int forward = from < game_teams - 1 ? from + 1 : 0;
    const int backward = from == 0 ? game_teams - 1 : from - 1;
    if (from == -1 || order.empty())
        from = quarn::team_in(slot, n);
    else if (slot == forward)
        from = step_in_order(from, 1);
    else if (slot == backward)
        from = step_in_order(from, -1);
    else
        from = quarn::team_in(slot, n);
    return from;
}

extern "C" int32_t quarn_v32_row(uint8_t*, int32_t slot, int32_t step) {
    const int n = team_count();
    if (!quarn::store_active(n))
        return slot;
    std::lock_guard lock(select_mutex);
    if (order.empty())
        return quarn::team_in(slot, n);
    return step_in_order(quarn::team_in(slot, n), step);
}

extern "C" uint32_t quarn_e32_list_name(int32_t slot) {
    return team_list_names + team_list_name_size * static_cast<uint32_t>(std::clamp(slot, 0, quarn::most_teams - 1));
}

// A side still choosing holds -1: it is tested as slot 0. The game reads
// the answer as a word whose low byte is the flag.
extern "C" uint32_t quarn_e32_clash(uint8_t* rdram) {
    const StoreView view = store();
    const int n = static_cast<int>(view->teams.size());
    int teams[2];
    for (int side = 0; side < 2; ++side) {
        const auto slot = static_cast<int32_t>(dideve::memory::word(rdram, team_id + 4 * static_cast<uint32_t>(side)));
        teams[side] = quarn::store_active(n) ? quarn::team_in(std::max(slot, 0), n) : std::max(slot, 0);
    }
    return view->clashes(teams[0], teams[1]) ? 1u : 0u;
}
