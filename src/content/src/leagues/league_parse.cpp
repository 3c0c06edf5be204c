// A league pak: the "league" object and the teams it brings in place of the
// game's own.
#include "ascii_case.hpp"
#include "pack_checks.hpp"

#include <content/franchises.hpp>

#include <algorithm>

namespace quarn::pack {

namespace {

using nlohmann::json;

constexpr std::size_t fewest_teams = 2;
constexpr std::size_t most_teams = 31;
// write_ladder fills the same nine tiers; a tenth would never reach the game.
constexpr std::size_t most_tiers = 9;
// write_ladder puts five entries in each tier, so a tier of at most four leaves a -1 after its
// last team.
constexpr std::size_t tier_size = 4;
constexpr std::size_t finished_size = 4;

// Values that must be text but are not count as empty text, which then fails
// the value's own check.
std::string text_or_empty(const json& value) { return value.is_string() ? value.get<std::string>() : std::string(); }

// An image in the pack's "files"/"added": the game's file system holds
// 14 characters of a name that the product adds.
bool added_image_name(const std::string& name) {
    // Five characters are the least that hold a name before ".wms". The ending is compared
    // exactly, so callers pass the name in lower case, which is also how league_register_files
    // registers it.
    return name.size() >= 5 && name.size() <= 14 && name.ends_with(".wms");
}

// part_home or part_away: its uniform key, or -1.
int uniform_key(const std::string& key) {
    // The key packs part and side into one number, part * 2 + side. Part 5 away gives 11, which
    // build_team takes apart again as 11 / 2 = 5 and 11 % 2 = 1.
    for (std::size_t part = 0; part < uniform_part_names.size(); ++part) {
        for (int side = 0; side < 2; ++side) {
            if (key == std::string(uniform_part_names[part]) + (side == 0 ? "_home" : "_away"))
                return static_cast<int>(part) * 2 + side;
        }
    }
    return -1;
}

// Splits at the first dot, so any text after "home" or "away" is refused. Without a side,
// copy_uniform takes the same side of the franchise's uniform as the one it fills.
bool uniform_choice(const std::string& choice) {
    const std::size_t stop = choice.find('.');
    const std::string after = stop == std::string::npos ? std::string() : choice.substr(stop + 1);
    return is_franchise(choice.substr(0, stop)) && (after.empty() || after == "home" || after == "away");
}

// Reads the three optional members that dress a team. What is absent stays unset, and build_team
// then keeps the base team's parts. Where a side has both a uniform choice and files, the files
// win, because build_team applies them last.
void parse_uniforms(const json& entry, const std::string& location, LeagueTeam& team) {
    if (const auto files = entry.find("uniform_files"); files != entry.end()) {
        if (!files->is_object())
            fail(location + ": \"uniform_files\" must be an object");
        for (const auto& [key, value] : files->items()) {
            // The name is stored in lower case, since build_team looks the file up by this text
            // and the files are registered in lower case.
            const std::string name = lower_case(text_or_empty(value));
            const int number = uniform_key(key);
            if (number < 0)
                fail(location + ": unknown uniform part \"" + key + "\" (e.g. jersey_home, pants_away)");
            if (!added_image_name(name))
                fail(location + " " + key + ": a .wms in files/added, at most 14 characters");
            team.uniform_files[number] = name;
        }
    }
    if (const auto helmet = entry.find("vs_helmet_right"); helmet != entry.end()) {
        const std::string name = lower_case(text_or_empty(*helmet));
        if (!added_image_name(name))
            fail(location + ": \"vs_helmet_right\" names a .wms in files/added, at most 14 characters");
        team.vs_helmet_right = name;
    }
    if (const auto uniform = entry.find("uniform"); uniform != entry.end()) {
        only_keys(*uniform, {"home", "away"}, location + " uniform");
        for (const char* side : {"home", "away"}) {
            const auto choice = uniform->find(side);
            if (choice == uniform->end())
                continue;
            if (!uniform_choice(text_or_empty(*choice)))
                fail(location + " uniform: \"" + side +
                     "\" must be a franchise id, optionally with .home or .away (got " + json_text(*choice) + ")");
            (std::string(side) == "home" ? team.uniform_home : team.uniform_away) = choice->get<std::string>();
        }
    }
}

// Reads one team, given those parsed before it. The id comes first so that later messages can name
// the team. "clashes_with" is only allowed as a key here; parse_league reads it once all ids are
// known.
LeagueTeam parse_team(const json& entry, const std::vector<LeagueTeam>& earlier) {
    only_keys(entry,
              {"id", "base", "city", "nickname", "select", "abbr", "announcer", "cpu_skill", "uniform", "uniform_files",
               "clashes_with", "vs_helmet_right", "ratings", "players"},
              "league team");
    LeagueTeam team;
    team.id = text(entry, "id", 4, TextKind::plain, "league team");
    const std::string location = "team " + team.id;
    if (is_franchise(team.id))
        fail(location + ": use an id that isn't an Ostrel franchise's");
    // Ladders and clash lists refer to teams by id, and index_of takes the first match, so a
    // second team with the same id could never be reached.
    if (std::any_of(earlier.begin(), earlier.end(), [&](const LeagueTeam& other) { return other.id == team.id; }))
        fail(location + " appears twice");
    const auto base = entry.find("base");
    if (base == entry.end() || !names_franchise(*base))
        fail(location + ": \"base\" must be an Ostrel franchise id (ARI ... WAS): its CPU plays, skill and art");
    team.base = base->get<std::string>();
    team.city = text(entry, "city", 15, TextKind::plain, location);
    team.nickname = text(entry, "nickname", 15, TextKind::plain, location);
    // Only a missing "select" falls back to the city; an empty one is refused by text.
    team.select = entry.contains("select") ? text(entry, "select", 15, TextKind::plain, location) : team.city;
    team.abbr = text(entry, "abbr", 3, TextKind::plain, location);
    // When absent, the default of LeagueTeam stands. bank_for uses the base franchise's bank for
    // "base" alone.
    if (const auto announcer = entry.find("announcer"); announcer != entry.end()) {
        team.announcer = text_or_empty(*announcer);
        if (team.announcer != "none" && team.announcer != "base")
            fail(location + ": \"announcer\" must be \"none\" or \"base\"");
    }
    // Left unset when absent, in which case build_team keeps the skill copied from the base team.
    if (entry.contains("cpu_skill"))
        team.cpu_skill = integer(entry, "cpu_skill", 3, 11, location);
    parse_uniforms(entry, location, team);
    team.ratings = parse_ratings(entry, location);
    team.players = parse_players(entry, location);
    // The quarterback stands at team select.
    if (std::none_of(team.players.begin(), team.players.end(),
                     [](const PlayerEdit& player) { return player.slot == 3 && player.last; }))
        fail(location + ": name at least the quarterback (slot 3), who stands at team select");
    return team;
}

// A reference to a team of this pack, by its id.
bool names_team(const json& value, const std::vector<LeagueTeam>& teams) {
    // The type is tested first because get_ref throws for a value that isn't a string.
    return value.is_string() && std::any_of(teams.begin(), teams.end(), [&](const LeagueTeam& team) {
               return team.id == value.get_ref<const std::string&>();
           });
}

// Keeps the order of the list and any repeats. Callers check beforehand that the value is an
// array.
std::vector<std::string> team_ids(const json& list, const std::vector<LeagueTeam>& teams, const std::string& location) {
    std::vector<std::string> ids;
    for (const json& entry : list) {
        if (!names_team(entry, teams))
            fail(location + ": unknown team " + json_text(entry));
        ids.push_back(entry.get<std::string>());
    }
    return ids;
}

// Needs the finished list of teams, as it checks ids against it. An absent "ladder" leaves the
// list empty, and tiers_of then pairs the teams in their order: five teams give tiers 0-1, 2-3 and
// 4.
void parse_ladder(const json& league, League& result) {
    if (const auto ladder = league.find("ladder"); ladder != league.end()) {
        if (!ladder->is_array() || ladder->empty() || ladder->size() > most_tiers)
            fail("league: \"ladder\" must list 1-9 tiers");
        for (const json& tier : *ladder) {
            if (!tier.is_array() || tier.empty() || tier.size() > tier_size)
                fail("league: each ladder tier lists 1-4 teams");
            result.ladder.push_back(team_ids(tier, result.teams, "league ladder"));
        }
    }
    if (const auto done = league.find("ladder_done"); done != league.end()) {
        // Exactly four or no list at all; without one, write_ladder counts back from the last
        // team.
        if (!done->is_array() || done->size() != finished_size)
            fail("league: \"ladder_done\" must list 4 teams");
        result.ladder_done = team_ids(*done, result.teams, "league ladder_done");
    }
}

} // namespace

// Goes through the teams twice and reads the ladder last, because clash lists and tiers may name a
// team that stands later in the pack. The first broken rule throws, so a League is returned whole
// or not at all.
League parse_league(const json& league, const json& teams) {
    only_keys(league, {"name", "modes", "ladder", "ladder_done"}, "league");
    League result;
    result.name = text(league, "name", 15, TextKind::plain, "league");
    if (const auto modes = league.find("modes"); modes != league.end()) {
        if (!modes->is_array())
            fail("league: \"modes\" must be a list");
        // "arcade" is accepted but sets nothing, since that mode is open in any league. "season"
        // is refused here, in line with greyed, which closes it throughout.
        for (const json& mode : *modes) {
            const std::string name = text_or_empty(mode);
            if (name != "arcade" && name != "tournament" && name != "play_editor")
                fail("league: modes are \"arcade\", \"tournament\" and \"play_editor\" (got " + json_text(mode) + ")");
            result.tournament = result.tournament || name == "tournament";
            result.play_editor = result.play_editor || name == "play_editor";
        }
    }
    // The upper bound is checked before any team is parsed, and the array test lets the loops
    // below index the list.
    if (!teams.is_array() || teams.size() < fewest_teams || teams.size() > most_teams)
        fail("a league pak's \"teams\" must list 2-31 teams");
    for (const json& entry : teams)
        result.teams.push_back(parse_team(entry, result.teams));
    // Each entry gave exactly one team or ended the parse, so index i means the same team in both
    // lists.
    for (std::size_t i = 0; i < result.teams.size(); ++i) {
        const auto clashes = teams[i].find("clashes_with");
        if (clashes == teams[i].end())
            continue;
        const std::string location = "team " + result.teams[i].id;
        if (!clashes->is_array())
            fail(location + ": \"clashes_with\" must be a list of team ids");
        // One side is enough for a clash: build_league looks in both teams' lists and fills the
        // matrix both ways.
        result.teams[i].clashes_with = team_ids(*clashes, result.teams, location + " clashes_with");
    }
    parse_ladder(league, result);
    return result;
}

} // namespace quarn::pack
