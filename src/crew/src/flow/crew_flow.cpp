/*
 * Decides whether a crew page is wanted, asks for it and reports to the caller when it has ended.
 * There are two ways in: the game polls quarn_crew_wait after team select, and the Season screen
 * calls crew_pregame_start and then polls crew_pregame_state. Both fill `flow` under its mutex and
 * then raise the one `wait_state`, so only one request can be under way. The function that sees
 * the page's end puts the state back to idle.
 */
#include "crew_enabled.hpp"
#include "crew_page_state.hpp"
#include "crew_ram.hpp"
#include "flow_state.hpp"
#include "probowl_crew.hpp"
#include "probowl_meta.hpp"
#include <crew/team_services.hpp>

#include <crew/crew_flow.hpp>
#include <crew/probowl.hpp>

#include <content/active_pack.hpp>
#include <content/overlay_hooks.hpp>
#include <content/rosters.hpp>
#include <main_segment/opponent_hooks.hpp>
#include <saves/services.hpp>

#include <dideve/config/config.hpp>
#include <dideveui/config_modal.hpp>
#include <divederirid/context.hpp>

#include <cstdio>

namespace quarn::crew {

namespace {

// The game gives up on a page the UI has not opened within this time, and
// holds itself while a Back rewinds it to team select.
constexpr auto request_lapse = std::chrono::nanoseconds(3'000'000'000);
constexpr auto back_hold = std::chrono::nanoseconds(1'500'000'000);

// Slots are stored as 32-bit words and a negative one means none, so 0xFFFFFFFF has to be read as
// -1 for the callers' `slot < 0` tests.
int32_t signed_word(uint8_t* rdram, uint32_t address) {
    return static_cast<int32_t>(dideve::memory::word(rdram, address));
}

// The sides' crew keys and all-star flags for the banner, once the page is
// done.
void prepare_banner(uint8_t* rdram) {
    const uint32_t humans = dideve::memory::word(rdram, ram::human_slots);
    const std::vector<std::string> franchises = team_franchises();
    bool any = false;
    for (int side = 0; side < 2; ++side) {
        vs_pro[side] = probowl_on(side);
        const int32_t slot = signed_word(rdram, ram::chosen_slot[side]);
        // An all-star side is keyed by who plays it, not by its team slot: a human side gets its
        // own key and a CPU side the shared `pro_cpu`.
        if (vs_pro[side]) {
            vs_key[side] = ram::side_is_human(humans, side) ? human_key(side) : pro_cpu;
            any = true;
            continue;
        }
        const int team = slot >= 0 ? team_of_slot(slot) : -1;
        // A slot without a known franchise gives an empty key, which also clears the key left by
        // an earlier game.
        vs_key[side] = team >= 0 && static_cast<size_t>(team) < franchises.size()
                           ? franchises[static_cast<size_t>(team)]
                           : std::string();
    }
    // Stored last, so that a thread that sees the banner become wanted finds both sides already
    // filled in.
    vs_wanted = any;
}

// Fills the flow for a page and raises the request; 0 when no page is
// wanted. Called with nothing locked.
int request_page(uint8_t* rdram) {
    if (!probowl_on(0) && !enabled() && !probowl_on(1))
        return 0;
    if (dideve::memory::word(rdram, ram::game_phase) == 7)
        return 0;
    if (active_pack_id() != "quarn2026")
        return 0;
    const std::vector<std::string> franchises = team_franchises();
    const uint32_t humans = dideve::memory::word(rdram, ram::human_slots);
    lineup_week = game_lineup_week(rdram);

    // The lock is held until the function returns, past the store to `wait_state`. A thread that
    // sees the request and then takes the lock therefore finds the flow complete. The early
    // returns below may leave the flow partly filled, but they raise no request.
    std::lock_guard lock(flow_mutex);
    reset_flow();
    for (int side = 0; side < 2; ++side) {
        flow.human[side] = ram::side_is_human(humans, side);
        flow.pro[side] = probowl_on(side);
        int32_t slot = signed_word(rdram, ram::chosen_slot[side]);
        // A human side must have a chosen team, or there is no page. A CPU side may still be open:
        // its team is then taken from the opponent preview, and if that has none either, the side
        // is skipped and the page can still open.
        if (slot < 0 && flow.human[side])
            return 0;
        if (slot < 0) {
            slot = quarn_opp_preview(rdram);
            if (slot < 0)
                continue;
        }
        const int team = team_of_slot(slot);
        if (team < 0 || static_cast<size_t>(team) >= franchises.size()) {
            if (flow.human[side])
                return 0;
            continue;
        }
        flow.team[side] = franchises[static_cast<size_t>(team)];
    }
    for (int side = 0; side < 2; ++side) {
        if (flow.pro[side] && !flow.human[side])
            prepare_cpu_pro(flow.pro[0] && flow.human[0] ? pro_left : pro_right);
    }
    // The first page goes to the left side if a human plays it, otherwise to the right. With two
    // CPU sides there is no page.
    int side = flow.human[0] ? 0 : flow.human[1] ? 1 : -1;
    if (side < 0)
        return 0;
    const int other = 1 - side;
    if (!enabled() && !flow.pro[side] && !flow.pro[other])
        return 0;
    if (roster_of(flow.team[side]).empty())
        return 0;
    // With crews off, only the all-star side gets a page.
    if (!enabled() && !flow.pro[side])
        side = other;
    // Needed because the side may just have been switched. With crews off, a human on an ordinary
    // team against a CPU all-star side ends here without a page, while a human all-star opponent
    // gets one.
    if (!flow.human[side])
        return 0;
    flow.pages.push_back({side, flow.pro[side] ? 3 : 0});
    std::fprintf(stderr, "[crew] team select: %s%s v %s%s\n", flow.team[0].c_str(), flow.human[0] ? " (human)" : "",
                 flow.team[1].c_str(), flow.human[1] ? " (human)" : "");
    requested_at = Clock::now();
    wait_state = wait::requested;
    return 1;
}

} // namespace

// Before the settings exist (or without the switch) there are no crews.
bool enabled() {
    const dideve::config::Config* rules = dideveui::config::find_config("rules");
    if (rules == nullptr || !rules->has_option("pick_crew"))
        return false;
    // The option has to stay a bool, as add_crew_option registers it under this same id; std::get
    // would throw on another type.
    return std::get<bool>(rules->get_option_value("pick_crew"));
}

} // namespace quarn::crew

using namespace quarn::crew;

// Returns 1 to hold the game and 0 to let it go on. In the idle state a call makes a new request,
// so the caller has to stop polling once it gets 0, or the page is asked for again.
extern "C" int32_t quarn_crew_wait(uint8_t* rdram) {
    switch (wait_state.load()) {
    case wait::requested:
        if (Clock::now() - requested_at > request_lapse) {
            wait_state = wait::idle;
            return 0;
        }
        return 1;
    case wait::open:
        return 1;
    case wait::done:
        wait_state = wait::idle;
        // Has to be set before the names call, because the all-star names are written only while
        // this flag is up.
        names_pending = true;
        quarn::probowl_names(rdram);
        prepare_banner(rdram);
        return 0;
    case wait::backed_out:
        // Holds for 1.5 seconds after the Back: a poll 1.4 seconds later still returns 1, and one
        // at 1.5 seconds or more goes on to a fresh request.
        if (Clock::now() - cancelled_at < back_hold)
            return 1;
        wait_state = wait::idle;
        break;
    default:
        break;
    }
    return request_page(rdram);
}

namespace quarn {

// Returns false and changes nothing if crews are off, another request is under way, or the team
// has no roster. Otherwise the team is set up as a human left side with an offense page. The
// opponent is not checked and may be empty.
bool crew_pregame_start(const std::string& team, const std::string& opponent) {
    if (!crew::enabled() || crew::wait_state != crew::wait::idle || team.empty() || roster_of(team).empty())
        return false;
    // Without game memory at hand, `lineup_week` keeps its earlier value.
    if (uint8_t* rdram = savestate_services().monitor_rdram())
        crew::lineup_week = game_lineup_week(rdram);
    std::lock_guard lock(crew::flow_mutex);
    crew::reset_flow();
    crew::flow.team = {team, opponent};
    crew::flow.human[0] = true;
    crew::flow.pages.push_back({0, 0});
    // Set before the request is raised, so that whoever sees the request can already tell where it
    // came from.
    crew::pregame = true;
    crew::requested_at = crew::Clock::now();
    crew::wait_state = crew::wait::requested;
    return true;
}

// Returns 1 while the page is pending or open, 2 when it ended done and 0 otherwise. The end is
// reported once: that call clears the state, and the next one returns 0.
int crew_pregame_state() {
    if (!crew::pregame)
        return 0;
    // Read once, so that all the tests below judge the same value even if another thread changes
    // the state meanwhile.
    const int state = crew::wait_state;
    if (state == crew::wait::requested || state == crew::wait::open)
        return 1;
    crew::wait_state = crew::wait::idle;
    crew::pregame = false;
    return state == crew::wait::done ? 2 : 0;
}

void add_crew_option(dideve::config::Config& rules) {
    rules.add_bool_option(
        "pick_crew", "Pick Your Crew",
        "After team select, pick who plays for your team: a quarterback, a running back, a receiver and a flex from "
        "the skill players left, the line if you like, then your defense (three linemen, four behind them) and the "
        "CPU's team. Looks only: the game rates teams, not players. Picks are remembered for each team; anything "
        "you don't pick is the Lineups setting's player (Settings \u2192 Teams). With the 2026 Season only.",
        true);
}

} // namespace quarn
