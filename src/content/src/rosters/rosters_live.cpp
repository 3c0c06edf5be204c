/*
 * Answers the game's questions about players and lineups from the roster files on disk. The public
 * functions take the roster lock, directly or through another, then go through the helpers, which
 * reread a file only after the shared generation has changed. Lineup files hold player ids alone,
 * so names, numbers and looks are joined in from players.json. The "lineups" setting and the game
 * week decide which lineup file is used.
 */
#include <content/rosters.hpp>

#include "json_fields.hpp"
#include "pak_files.hpp"
#include "roster_state.hpp"

#include <content/services.hpp>

#include <dideve/config/config.hpp>

#include <cstdio>
#include <limits>

namespace quarn {
namespace {

// These match the numbers the "lineups" option registers.
constexpr uint32_t full_strength = 1;
constexpr uint32_t built_in = 2;
constexpr uint32_t first_week_choice = 10;

std::string str_at(const nlohmann::json& player, const char* key) { return json_fields::text(player, key); }

int32_t int_at(const nlohmann::json& player, const char* key, int32_t fallback) {
    const int64_t value = json_fields::integer(player, key, fallback);
    // A value outside 32 bits gives the fallback instead of being cut to some other number.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        return fallback;
    return static_cast<int32_t>(value);
}

// A "name" string wins over "last", even when it is empty.
std::string last_name(const nlohmann::json& player) {
    const nlohmann::json* name = json_fields::member(player, "name");
    return name != nullptr && name->is_string() ? name->get<std::string>() : str_at(player, "last");
}

RosterPlayer roster_player_of(const std::string& id, const nlohmann::json& player) {
    RosterPlayer out;
    out.id = id;
    out.first = str_at(player, "first");
    out.last = last_name(player);
    out.team = str_at(player, "team");
    // -1 marks a number or skin the file doesn't give.
    out.number = int_at(player, "number", -1);
    out.pos = str_at(player, "pos");
    out.depth = str_at(player, "depth");
    out.status = str_at(player, "status");
    out.skin = int_at(player, "skin", -1);
    out.heavy = int_at(player, "heavy", 0);
    return out;
}

// The caller holds the roster lock.
void refresh_players(RosterState& state) {
    if (state.players_generation == state.generation)
        return;
    // Marked as read before parsing, so a broken file isn't parsed and reported again on every
    // lookup.
    state.players_generation = state.generation;
    try {
        nlohmann::json file = json_fields::parse(read_file(rosters_folder() / "players.json"));
        // Throws when "players" is absent, which ends in the same null as a file that can't be
        // parsed.
        state.players = std::move(file.at("players"));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "[rosters] players.json: %s\n", error.what());
        state.players = nullptr;
    }
}

// Needs players keyed by id: when players.json holds a list, no id is found and the lineup's slots
// stay unfilled.
const nlohmann::json* player_by_id(const RosterState& state, const nlohmann::json& id) {
    if (!id.is_string() || !state.players.is_object())
        return nullptr;
    return json_fields::member(state.players, id.get_ref<const std::string&>());
}

// Throws on a malformed file; the caller turns that into a null lineup. One bad team rejects the
// whole file.
std::shared_ptr<const Lineup> read_lineup(RosterState& state, const std::string& key) {
    refresh_players(state);
    const nlohmann::json file = json_fields::parse(read_file(rosters_folder() / "lineups" / (key + ".json")));
    auto lineup = std::make_shared<Lineup>();
    lineup->key = key;
    const nlohmann::json& teams = file.at("teams");
    if (!teams.is_object())
        throw std::runtime_error("\"teams\" isn't an object");
    for (const auto& [team, slots] : teams.items()) {
        // Made before the emptiness test, so a team without players still has its entries in the
        // lineup.
        auto& players = lineup->teams[team];
        auto& ids = lineup->ids[team];
        if (slots.is_null() || (slots.is_object() && slots.empty()))
            continue;
        if (!slots.is_array())
            throw std::runtime_error("the team " + team + " isn't a list of players");
        // Entries past the last lineup slot are ignored.
        for (size_t slot = 0; slot < slots.size() && slot < lineup_slots; ++slot) {
            const nlohmann::json* player = player_by_id(state, slots[slot]);
            if (player == nullptr)
                continue;
            // The id is kept even when the player has no usable number, so a slot can have an id
            // while its player stays unset.
            ids[slot] = slots[slot].get<std::string>();
            const int32_t number = int_at(*player, "number", -1);
            if (number >= 0)
                players[slot] = LineupPlayer{last_name(*player), number,
                                             heavy_for_slot(static_cast<int>(slot), int_at(*player, "heavy", 0)),
                                             int_at(*player, "skin", -1)};
        }
    }
    return lineup;
}

// The caller holds the roster lock. A missing or broken file is read and
// reported once per change of the roster files.
std::shared_ptr<const Lineup> load(RosterState& state, const std::string& key) {
    // Any change of the roster files drops every cached lineup, since a new players.json alters
    // lineups whose own files stayed the same.
    if (state.cache_generation != state.generation) {
        state.cache.clear();
        state.cache_generation = state.generation;
    } else if (const auto cached = state.cache.find(key); cached != state.cache.end()) {
        return cached->second;
    }
    std::shared_ptr<const Lineup> lineup;
    try {
        lineup = read_lineup(state, key);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "[rosters] lineup %s: %s\n", key.c_str(), error.what());
    }
    // A failed read is cached as null too, which is what keeps it from being retried before the
    // next change. Callers must expect null.
    state.cache[key] = lineup;
    return lineup;
}

// The "lineups" choice; This Week when the settings have none.
uint32_t lineups_choice() {
    const dideve::config::Config* season = content_services().season_config();
    if (season == nullptr || !season->has_option("lineups"))
        return 0;
    const auto value = season->get_option_value("lineups");
    const uint32_t* choice = std::get_if<uint32_t>(&value);
    return choice != nullptr ? *choice : 0;
}

// The saved week for an Advanced season's game week: the latest saved week
// of the newest season up to that week, the Pro Bowl passed over for the
// final.
std::string week_for(const std::vector<std::string>& weeks, int week) {
    // The list must not be empty; the caller has checked.
    if (week < 0)
        return weeks.back();
    const int64_t newest = week_ordinal(weeks.back());
    // Game weeks count from 0. With 2026-w12 the newest, game week 4 gives 202600 + 4 + 1 =
    // 202605, the ordinal of 2026-w5.
    int64_t limit = newest / 100 * 100 + week + 1;
    if (week == 21)
        limit += 2;
    std::string chosen;
    // The list runs oldest first, so the last key within the limit wins. When every key lies
    // beyond it, the full-strength lineup is used.
    for (const std::string& key : weeks) {
        if (week_ordinal(key) <= limit)
            chosen = key;
    }
    return chosen.empty() ? "full" : chosen;
}

// A null lineup or an unknown team gives an array of empty ids.
std::array<std::string, lineup_slots> ids_of(const std::shared_ptr<const Lineup>& lineup, const std::string& team) {
    if (lineup != nullptr) {
        if (const auto found = lineup->ids.find(team); found != lineup->ids.end())
            return found->second;
    }
    return {};
}

} // namespace

std::vector<RosterPlayer> roster_of(const std::string& team) {
    RosterState& state = roster_state();
    std::lock_guard lock(state.mutex);
    refresh_players(state);
    std::vector<RosterPlayer> players;
    if (!state.players.is_object() && !state.players.is_array())
        return players;
    // A list instead of an object names each player by his place in it.
    for (const auto& [id, player] : state.players.items()) {
        const nlohmann::json* player_team = json_fields::member(player, "team");
        if (player_team == nullptr || !player_team->is_string() || player_team->get_ref<const std::string&>() != team)
            continue;
        const std::string status = str_at(player, "status");
        // Free agents and practice players aren't part of the team's list, though a lookup by id
        // still finds them.
        if (status == "free" || status == "practice")
            continue;
        players.push_back(roster_player_of(id, player));
    }
    return players;
}

// Finds nobody when the players are a list, because places in a list aren't ids.
std::optional<RosterPlayer> roster_player(const std::string& id) {
    RosterState& state = roster_state();
    std::lock_guard lock(state.mutex);
    refresh_players(state);
    if (!state.players.is_object())
        return std::nullopt;
    const nlohmann::json* player = json_fields::member(state.players, id);
    if (player == nullptr || !player->is_object())
        return std::nullopt;
    return roster_player_of(id, *player);
}

// Null means either the built-in rosters were chosen or the lineup file couldn't be read. The lock
// is held throughout, so the week keys and the files stay consistent.
std::shared_ptr<const Lineup> lineup_now(int week) {
    RosterState& state = roster_state();
    std::lock_guard lock(state.mutex);
    const uint32_t choice = lineups_choice();
    if (choice == full_strength)
        return load(state, "full");
    if (choice == built_in)
        return nullptr;
    const std::vector<std::string> weeks = saved_weeks();
    if (weeks.empty())
        return load(state, "full");
    // The first test keeps the unsigned subtraction from wrapping. A choice without a key falls
    // through to the game week's lineup.
    if (choice >= first_week_choice && choice - first_week_choice < state.week_keys.size())
        return load(state, state.week_keys[choice - first_week_choice]);
    return load(state, week_for(weeks, week));
}

// Takes no lock of its own: the call inside does, and the mutex isn't recursive.
std::array<std::string, lineup_slots> lineup_ids(const std::string& team, int week) {
    return ids_of(lineup_now(week), team);
}

std::array<std::string, lineup_slots> full_ids(const std::string& team) {
    RosterState& state = roster_state();
    std::shared_ptr<const Lineup> lineup;
    {
        // Held only for the load. The shared pointer keeps the lineup alive afterwards, even if
        // the cache is cleared meanwhile.
        std::lock_guard lock(state.mutex);
        lineup = load(state, "full");
    }
    return ids_of(lineup, team);
}

// Ignores the "lineups" setting: the export gets full strength or the newest saved week.
std::shared_ptr<const Lineup> lineup_for_export(bool full) {
    RosterState& state = roster_state();
    std::lock_guard lock(state.mutex);
    const std::vector<std::string> weeks = saved_weeks();
    if (full || weeks.empty())
        return load(state, "full");
    return load(state, weeks.back());
}

} // namespace quarn
