// A league pak's teams in place of the game's: each starts as a copy of its
// base franchise's team and takes the league's names, players, uniforms and
// its own images; the clash matrix is made anew.
#include "team_build.hpp"

#include <content/file_table.hpp>
#include <content/game_files.hpp>
#include <quarn/notices.hpp>

#include <algorithm>
#include <cstdio>
#include <map>

namespace quarn {

namespace {

using namespace teamdata;

constexpr int jersey = 5;
constexpr int home_jersey_key = jersey * 2;
constexpr int league_players = 15; // slot 15 keeps the base team's name

std::string choice_franchise(const std::string& choice) { return choice.substr(0, choice.find('.')); }

// What a league team needs of a franchise the store has no team for, or
// nothing: such a team has no record to start from.
std::string missing_franchise(const Store& store, const pack::LeagueTeam& team) {
    if (store.find(team.base) == nullptr)
        return "is built on " + team.base;
    for (const std::optional<std::string>* choice : {&team.uniform_home, &team.uniform_away}) {
        if (*choice && store.find(choice_franchise(**choice)) == nullptr)
            return "wears the uniform of " + choice_franchise(**choice);
    }
    return {};
}

struct Built {
    Team team;
    std::string home_of;
    uint16_t home_jersey = 0;
    bool own_jersey = false;
};

// One side's ten parts from a franchise's team, as the choice names it.
void copy_uniform(const Store& store, const std::optional<std::string>& choice, int side, Built& built) {
    if (!choice)
        return;
    const std::string franchise = choice_franchise(*choice);
    const int source = choice->find(".away") != std::string::npos   ? 1
                       : choice->find(".home") != std::string::npos ? 0
                                                                    : side;
    const Team& from = *store.find(franchise);
    for (int part = 0; part < uniform_parts; ++part)
        built.team.set_uniform_part(part, side, from.uniform_part(part, source));
    if (side == 0)
        built.home_of = franchise;
}

// An added file's id when the game's own table in RAM reaches it; else 0.
uint16_t game_file_id(uint8_t* rdram, const std::string& name) {
    const int index = fs_file_index(name);
    if (index < 0 || static_cast<uint32_t>(index) >= fs_ram_count(rdram))
        return 0;
    return static_cast<uint16_t>(index + 1);
}

Built build_team(uint8_t* rdram, const Store& store, const pack::LeagueTeam& league) {
    Built built{*store.find(league.base), league.base};
    // League teams have no franchise, so no franchise query ever finds one.
    built.team.franchise.clear();
    copy_uniform(store, league.uniform_home, 0, built);
    copy_uniform(store, league.uniform_away, 1, built);
    for (const auto& [key, name] : league.uniform_files) {
        if (const uint16_t id = game_file_id(rdram, name); id != 0) {
            built.team.set_uniform_part(key / 2, key % 2, id);
            built.own_jersey = built.own_jersey || key == home_jersey_key;
        }
    }
    built.home_jersey = built.team.uniform_part(jersey, 0);
    built.team.set_city(league.city);
    built.team.set_nickname(league.nickname);
    built.team.set_select(league.select);
    built.team.set_abbr(league.abbr);
    apply_ratings(built.team, league.ratings);
    if (league.cpu_skill)
        built.team.set_cpu_skill(*league.cpu_skill);
    if (league.vs_helmet_right) {
        if (const uint16_t id = game_file_id(rdram, *league.vs_helmet_right); id != 0)
            built.team.set_vs_helmet_right(id);
    }
    for (int slot = 0; slot < player_slots; ++slot) {
        if (slot < league_players)
            built.team.set_last(slot, "");
        built.team.clear_call(slot);
    }
    for (const pack::PlayerEdit& player : league.players)
        apply_player_fields(built.team, player);
    return built;
}

bool lists(const pack::LeagueTeam& team, const std::string& other) {
    return std::find(team.clashes_with.begin(), team.clashes_with.end(), other) != team.clashes_with.end();
}

} // namespace

bool build_league(uint8_t* rdram, const pack::Pack& pack, Store& store) {
    const pack::League& league = *pack.league;
    for (const pack::LeagueTeam& team : league.teams) {
        if (const std::string missing = missing_franchise(store, team); !missing.empty()) {
            post_notice("Content pack '" + pack.title + "' wasn't applied: team " + team.id + " " + missing +
                        ", which has no team in this game.");
            return false;
        }
    }
    std::map<std::string, int> slot_of;
    for (std::size_t slot = 0; slot < store.teams.size(); ++slot) {
        if (!store.teams[slot].franchise.empty())
            slot_of.emplace(store.teams[slot].franchise, static_cast<int>(slot));
    }
    std::vector<Built> built;
    for (const pack::LeagueTeam& team : league.teams)
        built.push_back(build_team(rdram, store, team));
    const std::size_t n = built.size();
    ClashMatrix clash(n, std::vector<bool>(n));
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i; j < n; ++j) {
            bool clashes = false;
            if (i == j || built[i].home_jersey == built[j].home_jersey)
                clashes = true;
            else if (lists(league.teams[i], league.teams[j].id) || lists(league.teams[j], league.teams[i].id))
                clashes = true;
            else if (!built[i].own_jersey && !built[j].own_jersey)
                clashes = store.clashes(slot_of.at(built[i].home_of), slot_of.at(built[j].home_of));
            clash[i][j] = clashes;
            clash[j][i] = clashes;
        }
    }
    std::vector<Team> teams;
    for (Built& team : built)
        teams.push_back(std::move(team.team));
    store.set_all(std::move(teams), std::move(clash));
    std::fprintf(stderr, "[pack] applied '%s' (%zu league teams)\n", pack.title.c_str(), n);
    return true;
}

} // namespace quarn
