// The store of the run, built once from the ROM's 31 teams and, unless the
// game runs as the 1999 game, the 32nd franchise.
#include "ascii_case.hpp"
#include "houston_file.hpp"

#include <content/content_dirs.hpp>
#include <content/game_files.hpp>
#include <content/neighbours.hpp>
#include <content/team_tables.hpp>
#include <content/thirty_two_teams.hpp>
#include <quarn/notices.hpp>

#include <dideve/rom.hpp>

#include <algorithm>
#include <cstdio>

namespace quarn {

namespace {

using namespace teamdata;

// File names become the ids of the files added at start (index + 1), or 0.
uint16_t file_id(const std::string& name) {
    // An empty name gives -1 and so id 0, while the file at index 0 gets id 1.
    const int index = name.empty() ? -1 : fs_file_index(name);
    return static_cast<uint16_t>(index + 1);
}

// Art keys of the 32nd team's file and the entries they set.
const std::pair<const char*, int> art_keys[] = {
    {"small_logo", art_small_logo}, {"logo", art_logo},
    {"title_city", art_title_city}, {"title_nick", art_title_nick},
    {"end_zone_1", art_end_zone_1}, {"end_zone_2", art_end_zone_2},
    {"end_zone_3", art_end_zone_3}, {"win", art_win},
    {"vs_left", art_vs_left},
};

// The first entry with the key wins; an absent key gives an empty name, which file_id turns into
// 0.
std::string file_value(const HoustonFile& houston, const std::string& key) {
    const auto found =
        std::find_if(houston.art.begin(), houston.art.end(), [&](const auto& entry) { return entry.first == key; });
    return found == houston.art.end() ? std::string() : found->second;
}

HoustonFile houston_or_stand_in() {
    if (std::optional<HoustonFile> houston = read_houston(houston_dir()))
        return std::move(*houston);
    std::fprintf(stderr, "[e32] no houston.json (the 2026 Season pak brings it): a stand-in 32nd team in the "
                         "Titans' art\n");
    if (season_content())
        post_status("Houston's art is missing: Houston wears the Titans' for now");
    // The struct's defaults do the work: with base "TEN" and has_art false, thirty_second copies
    // that team and leaves its art alone.
    HoustonFile stand_in;
    stand_in.no_clash = {"DAL"};
    return stand_in;
}

// Starts from a copy of the ROM team whose franchise is houston.base and overwrites what is the
// new team's own. Without a mapping or a match it starts from an empty Team instead.
Team thirty_second(const std::vector<Team>& teams, const FranchiseMapping& mapping, const HoustonFile& houston) {
    Team team;
    if (mapping) {
        for (const Team& rom_team : teams) {
            if (mapping(rom_team.nickname_text()) == houston.base)
                team = rom_team;
        }
    }
    team.set_city(houston.city);
    team.set_nickname(houston.nickname);
    team.set_select(houston.select);
    team.set_abbr(houston.abbr);
    // Cleared first so that nothing of the base team's bytes shows through a short prefix. "EXP"
    // fills the first three, a longer prefix is cut to three, and the rest stays 0.
    team.tail4.fill(0);
    std::copy_n(houston.prefix.begin(), std::min<std::size_t>(houston.prefix.size(), 3), team.tail4.begin());
    if (houston.has_art) {
        // Goes through the whole key table, not the file's entries: a key the file lacks sets 0
        // rather than keeping the base team's art.
        for (const auto& [key, entry] : art_keys)
            team.art[static_cast<std::size_t>(entry)] = file_id(file_value(houston, key));
        team.set_vs_helmet_right(file_id(file_value(houston, "vs_right")));
        for (int part = 0; part < uniform_parts; ++part) {
            // The file's array is indexed by side and then part, while the setter takes the part
            // first.
            for (int side = 0; side < 2; ++side)
                team.set_uniform_part(
                    part, side,
                    file_id(houston.uniform[static_cast<std::size_t>(side)][static_cast<std::size_t>(part)]));
        }
    }
    // The copy brought the base team's calls along; they are cleared so that the new team doesn't
    // keep them.
    for (int slot = 0; slot < player_slots; ++slot)
        team.clear_call(slot);
    return team;
}

} // namespace

// Loads the ROM's teams and hands the finished set to the edit store in one call. The original
// game gets them with franchises mapped and nothing else changed. Otherwise the 32nd team is
// appended, the clash matrix grows by a row and a column, and helmet files are looked up by
// franchise, which is why that comes after the mapping.
void e32_build_store(const FranchiseMapping& mapping) {
    original::use_engine32_layout();
    Store loaded;
    original::load(loaded, dideve::get_rom(), {});
    const auto map_all = [&](std::vector<Team>& teams) {
        if (!mapping)
            return;
        for (Team& team : teams)
            team.franchise = mapping(team.nickname_text());
    };
    if (original_game()) {
        map_all(loaded.teams);
        edit_store()->set_all(std::move(loaded.teams), std::move(loaded.clash));
        std::fprintf(stderr, "[e32] store: the original 31 teams\n");
        return;
    }
    const HoustonFile houston = houston_or_stand_in();
    std::vector<Team> teams = loaded.teams;
    teams.push_back(thirty_second(loaded.teams, mapping, houston));
    // Mapped after the 32nd team is added, so that its franchise follows its own nickname and not
    // the one copied from the base team. Only when that leaves it empty does the file's
    // "franchise" step in.
    map_all(teams);
    Team& last = teams.back();
    if (last.franchise.empty())
        last.franchise = houston.franchise;
    const auto count = static_cast<int>(teams.size());
    // Starts with no clashes at all, one row and column larger than the ROM's matrix, which is
    // then copied into the upper left corner.
    ClashMatrix clash(static_cast<std::size_t>(count), std::vector<bool>(static_cast<std::size_t>(count)));
    // The ROM's pairs as it stores them, both triangles.
    for (std::size_t r = 0; r < loaded.clash.size(); ++r)
        std::copy(loaded.clash[r].begin(), loaded.clash[r].end(), clash[r].begin());
    for (int j = 0; j < count; ++j) {
        const Team& team = teams[static_cast<std::size_t>(j)];
        const bool spared =
            std::find(houston.no_clash.begin(), houston.no_clash.end(), team.franchise) != houston.no_clash.end();
        clash[static_cast<std::size_t>(count - 1)][static_cast<std::size_t>(j)] = !spared;
        clash[static_cast<std::size_t>(j)][static_cast<std::size_t>(count - 1)] = !spared;
    }
    for (Team& team : teams) {
        if (team.franchise.empty())
            continue;
        // For "DAL" this looks for "vrdal.wms". A file found here replaces the helmet from the ROM
        // and the one from the 32nd team's "vs_right"; without one, the team keeps what it has.
        const int index = fs_file_index("vr" + lower_case(team.franchise) + ".wms");
        if (index >= 0)
            team.set_vs_helmet_right(static_cast<uint16_t>(index + 1));
    }
    // Copied before the move below, after which `last` refers to a team that `teams` no longer
    // holds.
    const std::string nickname = last.nickname_text();
    edit_store()->set_all(std::move(teams), std::move(clash));
    std::fprintf(stderr, "[e32] store: %zu teams (%s the 32nd)\n", static_cast<std::size_t>(count), nickname.c_str());
}

} // namespace quarn
