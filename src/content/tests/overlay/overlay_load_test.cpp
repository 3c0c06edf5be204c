// The overlay-load hook: every front-end overlay load writes the store into
// the fresh copy, with this week's lineup laid on the built-in roster
// pack's teams, then the season's step runs.
#include "../captured_log.hpp"
#include "neighbours.hpp"
#include "overlay_console.hpp"
#include "team_rom.hpp"

#include <content/overlay_hooks.hpp>
#include <content/team_tables.hpp>

#include <dideve/rom.hpp>
#include <divederirid/context.hpp>

#include <main_segment/names.hpp>
#include <ovl_a/lineup_names.hpp>
#include <ovl_b/selection_names.hpp>

#include <gtest/gtest.h>

namespace {

using namespace quarn::teamdata;
using content_test::logged;
using content_test::neighbours;
namespace rom_data = velmor_test::game_data;

// Once the store is built the game's front end reads the tables where the
// 32-team game moved them.
using main_segment::home_uniforms;
using main_segment::team_records;
using main_segment::team_rosters;
using ovl_b::team_list_names;
// A free place of RAM.
constexpr uint32_t elsewhere = dideve::memory::console_base + 0x480000;

// The store as the first load of the run built it from the test image.
std::vector<Team> rom_teams() {
    Store built;
    original::load(built, content_test::team_rom(), {});
    return built.teams;
}

class OverlayLoads : public testing::Test {
protected:
    // Whichever test runs first builds the store; it is the test image's
    // teams for every test.
    void SetUp() override {
        content_test::build_store_from_test_image();
        saved_ = *store();
    }
    void TearDown() override {
        *edit_store() = saved_;
        neighbours().reset();
    }

    velmor_test::ConsoleRam ram;
    Store saved_;
};

TEST_F(OverlayLoads, EveryLoadWritesTheStoreIntoTheFreshCopy) {
    const std::vector<Team> teams = rom_teams();
    EXPECT_EQ(store()->teams, teams);
    EXPECT_EQ(store()->packed, teams);
    EXPECT_EQ(quarn::team_franchises(), std::vector<std::string>(31));

    content_test::load_front_end(ram);
    // The 31 teams fill the 32 slots, the first again in the last.
    for (uint32_t slot = 0; slot < 32; ++slot) {
        const Team& team = teams[slot % 31];
        EXPECT_EQ(ram.read_word(team_records + 100 * slot + 0x58), team_rosters + 960 * slot) << slot;
        EXPECT_EQ(ram.read_bytes(team_records + 100 * slot + 0x10, 32),
                  std::vector<uint8_t>(team.nickname.begin(), team.nickname.end()))
            << slot;
        EXPECT_EQ(ram.read_bytes(team_list_names + 16 * slot, 16),
                  std::vector<uint8_t>(team.select.begin(), team.select.end()))
            << slot;
        EXPECT_EQ(ram.read_word(home_uniforms + 40 * slot), 0x0A000000u | team.uniform_part(0, 0)) << slot;
    }
    // The tables the game kept inside the overlays are no longer written:
    // the overlay's own bytes stay where its match tables and clash bytes
    // once lay.
    std::vector<uint8_t> overlay(0x4B740);
    dideve::read_rom(content_test::front_end_rom, overlay);
    for (const uint32_t game_table : {ovl_a::rom_team_return_choice, ovl_b::uniform_clash_table}) {
        const auto at = overlay.begin() + (game_table - content_test::overlay_region);
        EXPECT_EQ(ram.read_bytes(game_table, 64), std::vector<uint8_t>(at, at + 64)) << std::hex << game_table;
    }
}

TEST_F(OverlayLoads, OtherTransfersChangeNothing) {
    // The front-end overlay's bytes loaded elsewhere, and the other overlay.
    content_test::transfer(ram, content_test::front_end_rom, elsewhere, 0x4B740);
    content_test::transfer(ram, 0x93EC0, content_test::overlay_region, 0xDE350 - 0x93EC0);
    std::vector<uint8_t> copied(0x4B740);
    dideve::read_rom(content_test::front_end_rom, copied);
    EXPECT_EQ(ram.read_bytes(elsewhere, copied.size()), copied);
    EXPECT_EQ(ram.read_word(home_uniforms), 0u);
    EXPECT_TRUE(neighbours().season_steps.empty());
}

TEST_F(OverlayLoads, LaterLoadsKeepTheStoreOfTheFirst) {
    std::vector<uint8_t> changed = content_test::team_rom();
    changed[0x1264EC + 100 * 4 + 0x10] ^= 0xFF;
    dideve::set_rom_contents(std::move(changed));
    content_test::load_front_end(ram);
    EXPECT_EQ(store()->teams, rom_teams());
    EXPECT_EQ(ram.read_byte(team_records + 100 * 4 + 0x10), rom_teams()[4].nickname[0]);
}

TEST_F(OverlayLoads, TheSeasonStepFollowsTheSeasonMode) {
    content_test::load_front_end(ram);
    neighbours().advanced = true;
    content_test::load_front_end(ram);
    EXPECT_EQ(neighbours().season_steps, (std::vector<std::string>{"standard", "advanced"}));
    EXPECT_EQ(neighbours().last_franchises, std::vector<std::string>(31));
}

TEST_F(OverlayLoads, TeamSelectWritesTablesItFindsEmpty) {
    content_test::load_front_end(ram);
    EXPECT_EQ(logged([&] { quarn_e32_team_select(ram.rdram(), nullptr); }), "");
    ram.write_word(home_uniforms, 0);
    ram.write_word(team_records + 0x58, 0);
    EXPECT_EQ(logged([&] { quarn_e32_team_select(ram.rdram(), nullptr); }),
              "[e32] team tables were empty at team select: written again\n");
    EXPECT_EQ(ram.read_word(team_records + 0x58), team_rosters);
}

TEST_F(OverlayLoads, FewerTeamsRepeatOverTheGamesSlots) {
    Store twenty = saved_;
    twenty.teams.resize(20);
    for (int i = 0; i < 20; ++i)
        twenty.teams[static_cast<std::size_t>(i)].set_nickname("Team " + std::to_string(i));
    *edit_store() = twenty;
    quarn_e32_refresh(ram.rdram());
    for (uint32_t slot : {0u, 19u, 20u, 27u, 31u}) {
        EXPECT_EQ(ram.read_string(team_records + 100 * slot + 0x10), "Team " + std::to_string(slot % 20)) << slot;
    }

    velmor_test::ConsoleRam untouched;
    edit_store()->teams.resize(1);
    quarn_e32_refresh(untouched.rdram());
    EXPECT_EQ(untouched.read_word(team_records + 0x58), 0u) << "one team is no league";
}

TEST_F(OverlayLoads, ThirtyTwoTeamsPointAnUnsetListAtTheLast) {
    edit_store()->teams.resize(32);
    ram.write_word(main_segment::team_list_row, 0xFFFFFFFF);
    quarn_e32_refresh(ram.rdram());
    EXPECT_EQ(ram.read_word(main_segment::team_list_row), 31u);
    EXPECT_EQ(ram.read_word(main_segment::team_list_previous_row), 0xFFFFFFFFu);
    ram.write_word(main_segment::team_list_row, 4);
    ram.write_word(main_segment::team_list_previous_row, 9);
    quarn_e32_refresh(ram.rdram());
    EXPECT_EQ(ram.read_word(main_segment::team_list_row), 4u);
    EXPECT_EQ(ram.read_word(main_segment::team_list_previous_row), 9u);
}

// A league pak of n teams named T0, T1 and so on, as the run's pack.
void use_league(int n, std::vector<std::vector<std::string>> ladder, std::vector<std::string> done) {
    neighbours().use_pack("league", true);
    quarn::pack::League& league = *neighbours().active.pack->league;
    for (int i = 0; i < n; ++i)
        league.teams.emplace_back().id = "T" + std::to_string(i);
    league.ladder = std::move(ladder);
    league.ladder_done = std::move(done);
}

std::vector<int32_t> tier(velmor_test::ConsoleRam& ram, uint32_t t) {
    std::vector<int32_t> words;
    for (uint32_t e = 0; e < 5; ++e)
        words.push_back(static_cast<int32_t>(ram.read_word(main_segment::team_groups + 20 * t + 4 * e)));
    return words;
}

std::vector<int32_t> finished(velmor_test::ConsoleRam& ram) {
    std::vector<int32_t> words;
    for (uint32_t i = 0; i < 4; ++i)
        words.push_back(static_cast<int32_t>(ram.read_word(ovl_b::fallback_teams + 4 * i)));
    return words;
}

// Without a ladder of its own the league goes up in pairs as far as nine
// tiers reach; the finished ladder shows its last four, last first.
TEST_F(OverlayLoads, ALeagueWritesItsLadder) {
    use_league(20, {}, {});
    content_test::load_front_end(ram);
    for (uint32_t t = 0; t < 9; ++t) {
        const int32_t first = static_cast<int32_t>(2 * t);
        EXPECT_EQ(tier(ram, t), (std::vector<int32_t>{first, first + 1, -1, -1, -1})) << t;
    }
    EXPECT_EQ(finished(ram), (std::vector<int32_t>{19, 18, 17, 16}));

    use_league(20, {{"T3"}, {"T1", "T0", "nobody"}}, {"T5", "T2"});
    content_test::load_front_end(ram);
    EXPECT_EQ(tier(ram, 0), (std::vector<int32_t>{3, -1, -1, -1, -1}));
    EXPECT_EQ(tier(ram, 1), (std::vector<int32_t>{1, 0, 0, -1, -1})) << "an unknown id counts as the first team";
    EXPECT_EQ(tier(ram, 2), (std::vector<int32_t>{-1, -1, -1, -1, -1}));
    EXPECT_EQ(finished(ram), (std::vector<int32_t>{5, 2, 17, 16}));

    use_league(3, {}, {});
    content_test::load_front_end(ram);
    EXPECT_EQ(tier(ram, 1), (std::vector<int32_t>{2, -1, -1, -1, -1}));
    EXPECT_EQ(finished(ram), (std::vector<int32_t>{2, 1, 0, 2}));
}

} // namespace
