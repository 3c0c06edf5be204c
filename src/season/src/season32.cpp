// The 32-team Season's team map and schedule over the game's own tables, and
// the marker that tells a 32-team Season save from one with 31 teams.
#include "season32_schedule.hpp"
#include "season_ram.hpp"
#include "week_skills.hpp"

#include <content/active_pack.hpp>
#include <content/neighbours.hpp>
#include <content/services.hpp>
#include <game_code.hpp>
#include <main_segment/functions.hpp>
#include <season/adv_mode.hpp>
#include <season/season32.hpp>

#include <array>
#include <cstdio>
#include <optional>

extern "C" {
// 1 while the season being played has 32 teams. This is apart from `capable`, which says only that
// the loaded data would allow one.
int32_t quarn_s32 = 0;
}

namespace quarn {
namespace {

using game_code::byte;
using game_code::word;
namespace ram = season_ram;

constexpr uint32_t marker = 0x53333201; // "S32" and 1, as console bytes
constexpr int teams = 32;

// Houston joins the AFC West and Seattle the NFC West; a franchise's
// position in its division is its place in the list.
const std::array<std::vector<std::string>, 6> alignment = {{
    {"NE", "MIA", "NYJ", "BUF", "IND"},
    {"PIT", "JAX", "TEN", "CIN", "BAL", "CLE"},
    {"KC", "DEN", "HOU", "LV", "LAC"},
    {"NYG", "WAS", "PHI", "DAL", "ARI"},
    {"GB", "TB", "DET", "MIN", "CHI"},
    {"SF", "CAR", "ATL", "NO", "LAR", "SEA"},
}};

bool capable = false;
// Empty until the first report, so that one is printed whichever way it falls; later ones appear
// when the answer changes.
std::optional<bool> told_capable;
// Two bytes for each team slot, its division and then its position there. Houston in slot 12 would
// put 2 in both bytes 24 and 25.
std::array<uint8_t, ram::team_map_size> map32{};
std::array<uint8_t, ram::team_map_size> vanilla_map{};
std::array<uint8_t, ram::week_table_size> vanilla_weeks{};
bool have_vanilla = false;

template <size_t N>
void read_bytes(uint8_t* rdram, uint32_t address, std::array<uint8_t, N>& into) {
    for (size_t i = 0; i < N; ++i)
        into[i] = byte(rdram, address + static_cast<uint32_t>(i));
}

void write_bytes(uint8_t* rdram, uint32_t address, const uint8_t* from, size_t count) {
    for (size_t i = 0; i < count; ++i)
        byte(rdram, address + static_cast<uint32_t>(i)) = from[i];
}

// Two words in memory must hold their expected values before the tables are touched from outside
// s32_on_ovl_b. When the front end is not loaded, writing at those addresses would overwrite
// whatever else is there.
bool front_end_resident(uint8_t* rdram) {
    return word(rdram, ram::front_end_probe_a) == ram::front_end_probe_a_value &&
           word(rdram, ram::week_skill_routine) == ram::week_skill_first_word;
}

// The game's 18th week row is not part of the 32-team schedule; its bye
// list goes back to the one the overlay brought, from the same offset.
constexpr uint32_t last_row_byes = 17 * season32::week_row_size + 80;
// With the offset of 17 * 100 + 80 = 1780, these are bytes 1780 to 1799 of the week table.
constexpr uint32_t bye_list_size = 20;

// Writes the tables that quarn_s32 calls for, so the flag must be settled before the call.
void write_tables(uint8_t* rdram) {
    if (quarn_s32 != 0) {
        write_bytes(rdram, ram::team_alignment, map32.data(), map32.size());
        for (size_t w = 0; w < season32::schedule_weeks; ++w)
            write_bytes(rdram, ram::week_row_table + static_cast<uint32_t>(w * season32::week_row_size),
                        season32::schedule()[w].data(), season32::week_row_size);
        write_bytes(rdram, ram::week_row_table + last_row_byes, vanilla_weeks.data() + last_row_byes, bye_list_size);
        return;
    }
    // Without a copy of the game's tables the arrays are still all zero, and writing them would
    // wipe the map and the weeks.
    if (!have_vanilla)
        return;
    write_bytes(rdram, ram::team_alignment, vanilla_map.data(), vanilla_map.size());
    write_bytes(rdram, ram::week_row_table, vanilla_weeks.data(), vanilla_weeks.size());
}

// The data fits when there are 32 franchises and every slot's code is found in `alignment`. A
// failed try may leave map32 partly filled, which does no harm because s32_on_ovl_b then clears
// quarn_s32 and the map is not written.
bool decide_capable(const std::vector<std::string>& franchises) {
    if (advanced_mode() || league_active() || franchises.size() != teams)
        return false;
    int matches = 0;
    for (size_t slot = 0; slot < franchises.size(); ++slot) {
        for (size_t division = 0; division < alignment.size(); ++division) {
            for (size_t position = 0; position < alignment[division].size(); ++position) {
                if (franchises[slot] != alignment[division][position])
                    continue;
                map32[2 * slot] = static_cast<uint8_t>(division);
                map32[2 * slot + 1] = static_cast<uint8_t>(position);
                ++matches;
            }
        }
    }
    return matches == teams;
}

void set_season_teams(bool thirty_two) {
    if ((quarn_s32 != 0) != thirty_two)
        std::fprintf(stderr, "[s32] season is %s\n", thirty_two ? "32 teams" : "31 teams (team+'s)");
    quarn_s32 = thirty_two ? 1 : 0;
}

} // namespace

// Expects the game's own tables in memory and copies them before write_tables runs; in the other
// order the 32-team tables would be kept as the originals. It can turn quarn_s32 off but not on,
// since that is up to a new season or a load. If the flag was already on and the data still fits,
// the 32-team tables are written again over the fresh ones.
void s32_on_ovl_b(uint8_t* rdram, const std::vector<std::string>& franchise_by_slot) {
    read_bytes(rdram, ram::team_alignment, vanilla_map);
    read_bytes(rdram, ram::week_row_table, vanilla_weeks);
    have_vanilla = true;
    capable = decide_capable(franchise_by_slot);
    if (told_capable != capable)
        std::fprintf(stderr, "[s32] 32-team Season %s\n", capable ? "available" : "not available (31 teams)");
    told_capable = capable;
    if (!capable)
        quarn_s32 = 0;
    write_tables(rdram);
}

} // namespace quarn

using namespace quarn;

extern "C" int32_t quarn_s32_capable() { return capable ? 1 : 0; }

// The size of a division in `alignment`, such as 6 for division 1, and 0 for a number past the
// last.
extern "C" uint32_t quarn_s32_div_size(uint32_t division) {
    return division < alignment.size() ? static_cast<uint32_t>(alignment[division].size()) : 0;
}

extern "C" void quarn_s32_new_season(uint8_t* rdram) {
    if (quarn_adv != 0)
        return;
    if (capable) {
        // The marker follows the clear, so the clear cannot wipe it.
        game_code::clear_bytes(rdram, ram::last_team_averages, ram::team_block_size);
        word(rdram, ram::marker32) = marker;
    }
    // The flag comes first because write_tables reads it. If the front end is not in memory, the
    // tables wait for the next s32_on_ovl_b.
    set_season_teams(capable);
    if (front_end_resident(rdram))
        write_tables(rdram);
}

// A 32-team Season loaded without the data for it cannot be played: its week
// goes back to the new-Season value and the player is told what to load.
extern "C" void quarn_s32_after_load(uint8_t* rdram) {
    if (quarn_adv != 0)
        return;
    const bool marked = word(rdram, ram::marker32) == marker;
    if (marked && !capable) {
        byte(rdram, ram::season_week) = 0xFF;
        if (const auto post = content_services().post_notice)
            post("This season has all 32 teams, but the loaded game data doesn't. Load it with the 2026 Season's "
                 "rosters (Settings \u2192 Teams \u2192 Rosters).");
    }
    // A save without the marker plays with 31 teams even when the data could carry 32.
    set_season_teams(marked && capable);
    if (front_end_resident(rdram))
        write_tables(rdram);
}

// Starts from the week's filled skills and then changes them with a seed that the game's own
// routine works out from bytes in memory. Week 0 keeps the filled values as they are.
extern "C" void quarn_s32_cpu_skill(uint8_t* rdram, dideve_context* ctx) {
    week_skills::fill(rdram);
    const uint32_t week = byte(rdram, ram::season_week);
    if (week == 0)
        return;
    const uint32_t seed = game_code::call_with(rdram, ctx, func_8027B400, ram::skill_seed_bytes, ram::seed_length);
    week_skills::flip_four(rdram, ctx, seed);
    // Weeks count from 0, so the 17 scheduled ones end at 16; week 17 is passed on as playoff
    // round 1 and week 18 as round 2.
    if (week > 16)
        week_skills::playoff_bonus(rdram, static_cast<int32_t>(week) - 16);
}
