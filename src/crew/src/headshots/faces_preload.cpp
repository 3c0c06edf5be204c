/*
 * Runs the preload as a small state machine that faces_tick steps. step() handles the waiting,
 * look() builds the team list once the rosters are there, and collect() gathers ids until one
 * prefetch at tier 2 ends the job. The state lives in a static in faces_tick, so the preload is
 * requested at most once in a run.
 */
#include "faces_preload.hpp"

#include "faces.hpp"
#include "flow_state.hpp"
#include "team_crew.hpp"

#include <content/active_pack.hpp>
#include <content/overlay_hooks.hpp>
#include <content/rosters.hpp>
#include <content/season_server.hpp>

#include <divederirid/game_status.hpp>
#include <saves/savestate.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

using namespace std::chrono_literals;

namespace quarn::crew {

std::vector<std::string> crew_card_ids(const std::string& team, bool offense_only) {
    const TeamCrew crew = make_team(team);
    std::vector<std::string> ids;
    // Kinds 0 to 3 are the offense rows.
    for (int kind = 0; kind < (offense_only ? 4 : row_count); ++kind) {
        for (const RosterPlayer* player : crew.pool(kind))
            ids.push_back(player->id);
    }
    return ids;
}

bool prefetch_wanted() {
    if (std::getenv("QUARN_LEAN") != nullptr)
        return false;
    return active_pack_id() == "quarn2026" && headshots_allowed();
}

void Preload::step(Clock::time_point now, bool game_started, int play_mode) {
    switch (stage_) {
    case Stage::waiting:
        if (!game_started)
            return;
        // The eight seconds count from the first update that sees the game started.
        if (!seen_start_) {
            seen_start_ = true;
            started_ = now;
        }
        // The game's own start comes first; then one look a second until
        // the rosters are there.
        if (now - started_ < 8s || (last_look_ != Clock::time_point{} && now - last_look_ < 1s))
            return;
        look(now, play_mode);
        return;
    case Stage::collecting:
        collect();
        return;
    case Stage::done:
        return;
    }
}

void Preload::look(Clock::time_point now, int play_mode) {
    last_look_ = now;
    // prefetch_wanted tests this too, but here it ends the preload for good, while a refusal below
    // is tried again at the next look.
    if (std::getenv("QUARN_LEAN") != nullptr) {
        std::fprintf(stderr, "[crew] lean device: no headshot preload (fetched when a card shows)\n");
        stage_ = Stage::done;
        return;
    }
    if (play_mode != 0 || !prefetch_wanted())
        return;
    std::set<std::string> seen;
    for (const std::string& team : team_franchises()) {
        if (!team.empty() && seen.insert(team).second)
            teams_.push_back(team);
    }
    // The first team stands for the rest. Without its roster the list is dropped, or the next look
    // would append the teams a second time.
    if (teams_.empty() || roster_of(teams_.front()).empty()) {
        teams_.clear();
        return;
    }
    stage_ = Stage::collecting;
    // teams_ is not empty here, which collect() needs for its index.
    collect();
}

void Preload::collect() {
    const std::vector<std::string> ids = crew_card_ids(teams_[next_team_++], true);
    ids_.insert(ids_.end(), ids.begin(), ids.end());
    // With 32 teams, the request goes out on the 32nd call.
    if (next_team_ < teams_.size())
        return;
    std::fprintf(stderr, "[crew] background preload: the offense's headshots for %zu teams (%zu players)\n",
                 teams_.size(), ids_.size());
    // Ids may repeat in the list; prefetch drops the duplicates.
    prefetch(ids_, 2, "background preload");
    ids_.clear();
    stage_ = Stage::done;
}

void faces_tick() {
    static Preload preload;
    preload.step(Preload::Clock::now(), divederirid::is_game_started(), quarn_play_mode());
}

} // namespace quarn::crew
