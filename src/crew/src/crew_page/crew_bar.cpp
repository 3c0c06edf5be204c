/*
 * Fills the bottom bar of the crew page and runs what its buttons do. Buttons that change the page
 * or the crew edit the flow and set pv.rebuild, and the page tick draws the result; Go Play, and
 * Back from the last page, hide the context and move wait_state instead. flow.pages works as a
 * stack: buttons push an entry, Back pops one, and a side counts as visited while it has an entry
 * there.
 */
#include "crew_page.hpp"
#include "crew_page_state.hpp"
#include "flow_state.hpp"
#include "page_frame.hpp"
#include "probowl_crew.hpp"

#include <saves/savestate.hpp>
#include <saves/services.hpp>

#include <dideveui/ui_button.hpp>
#include <dideveui/ui_state.hpp>

#include <algorithm>
#include <cstdio>

namespace quarn::crew {

namespace {

void push(int side, int kind) {
    flow.pages.push_back({side, kind});
    pv.rebuild = true;
}

bool has_page(int side) {
    return std::any_of(flow.pages.begin(), flow.pages.end(),
                       [side](const PageEntry& page) { return page.side == side; });
}

// The computer's side when it has a team: side 0 first.
int cpu_side() {
    for (int side = 0; side < 2; ++side) {
        if (!flow.human[side] && !flow.team[side].empty())
            return side;
    }
    return -1;
}

// The first human side without a page yet; -1 when every one had its page.
int next_side() {
    for (int side = 0; side < 2; ++side) {
        if (flow.human[side] && !has_page(side))
            return side;
    }
    return -1;
}

int first_kind(int side) { return flow.pro[side] ? 3 : 0; }

// Hides the page and lets go of its pages and crews; a page that ends done
// says so while the flow is still locked.
void close_page(bool done) {
    dideveui::hide_context(pv.context);
    std::lock_guard lock(flow_mutex);
    flow.pages.clear();
    flow.side_crews.clear();
    if (done)
        wait_state = wait::done;
}

void page_buttons(int side, int kind, bool pro) {
    if (kind == 3 || pro) {
        constexpr const char* names[] = {"Offense", "Line", "Defense"};
        for (int to = 0; to < 3; ++to) {
            if (kind != to)
                bar_button(
                    names[to], [side, to] { push(side, to); }, false);
        }
        if (kind != 3) {
            bar_button(
                "Shuffle",
                [side, kind] {
                    TeamCrew& crew = flow.side_crews[side];
                    for (int row : kinds[static_cast<size_t>(kind)].rows)
                        crew.picked[static_cast<size_t>(row)].clear();
                    // Filling starts only once every row of this page is empty, so no old pick of
                    // a later row is still in place while the first row is drawn.
                    for (int row : kinds[static_cast<size_t>(kind)].rows) {
                        pro_random_fill(crew, {row});
                        store_row(crew, row);
                    }
                    pv.rebuild = true;
                },
                false);
        }
        return;
    }
    if (kind == 0)
        bar_button(
            "Pick Line", [side] { push(side, 1); }, false);
    bar_button(
        "This Week's",
        [side, kind] {
            TeamCrew& crew = flow.side_crews[side];
            // A copy, because the assignment to crew below replaces the string it comes from.
            const std::string team = crew.team;
            const std::vector<int>& shown = kinds[static_cast<size_t>(kind)].rows;
            for (int row : shown)
                forget_rows(team, {row});
            // Replaces the whole working crew, rows of other pages included, after the rows shown
            // were forgotten.
            crew = make_team(team);
            pv.rebuild = true;
        },
        false);
    if (kind != 2)
        bar_button(
            "Pick Defense", [side] { push(side, 2); }, false);
}

} // namespace

// The Start button does what the last bar button, the primary one, does.
void bar_button(const std::string& label, std::function<void()> action, bool primary) {
    // Copied before the move below; the other order could leave Start with an empty action.
    pv.start_action = action;
    page_bar_button(pv.context, pv.bar, label, std::move(action), primary);
}

void build_bar(int side, int kind) {
    if (flow.pages.size() > 1 || savestate_services().redo_play_enabled())
        bar_button(
            "Back", [] { back(); }, false);
    // find instead of operator[], so that looking does not add an empty crew for the side.
    const auto crew = flow.side_crews.find(side);
    page_buttons(side, kind, crew != flow.side_crews.end() && crew->second.pro);
    const int cpu = cpu_side();
    // With a human on side 0 and a computer team on side 1, side 0's page offers Pick CPU until
    // side 1 has an entry; next_side() gives -1, so the primary button is Go Play.
    if (flow.human[side] && cpu >= 0 && !has_page(cpu))
        bar_button(
            "Pick CPU", [cpu] { push(cpu, first_kind(cpu)); }, false);
    // This button must stay the last one added, since each bar_button call overwrites the Start
    // action.
    const int next = next_side();
    if (next >= 0)
        bar_button(
            "Next Team", [next] { push(next, first_kind(next)); }, true);
    else
        bar_button(
            "Go Play", [] { close_page(true); }, true);
}

void back() {
    if (flow.pages.size() >= 2) {
        flow.pages.pop_back();
        pv.rebuild = true;
        return;
    }
    if (pregame) {
        // A second Back finds the state no longer open and does nothing.
        if (wait_state == wait::open) {
            close_page(false);
            wait_state = wait::backed_out;
        }
        return;
    }
    if (!savestate_services().redo_play_enabled())
        return;
    close_page(false);
    cancelled_at = Clock::now();
    wait_state = wait::backed_out;
    quarn_redo_request();
    std::fputs("[crew] back to team select\n", stderr);
}

} // namespace quarn::crew
