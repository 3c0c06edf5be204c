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

#include <gtest/gtest.h>

namespace {

using namespace quarn::teamdata;
using content_test::logged;
using content_test::neighbours;
namespace rom_data = velmor_test::game_data;

constexpr uint32_t record_table = 0x8033800C;
constexpr uint32_t player_table = 0x80330BCC;
constexpr uint32_t clash_bytes = 0x8032D6D8;
constexpr uint32_t uni_home = 0x8028AAB0;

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
    // Read back through an image made of the RAM: the teams as stored,
    // their records pointing where the game keeps their players.
    std::vector<uint8_t> image = content_test::team_rom();
    const std::vector<uint8_t> overlay = ram.read_bytes(content_test::overlay_address, 0x4B740);
    std::copy(overlay.begin(), overlay.end(), image.begin() + content_test::front_end_rom);
    const std::vector<uint8_t> main_tables = ram.read_bytes(uni_home, 40 * 31 * 2);
    std::copy(main_tables.begin(), main_tables.end(), image.begin() + 0x717D0);
    Store again;
    original::load(again, image, {});
    EXPECT_EQ(again.teams, teams);
    for (uint32_t i = 0; i < 31; ++i) {
        EXPECT_EQ(ram.read_word(record_table + 100 * i + 0x58), player_table + 960 * i) << i;
        EXPECT_EQ(ram.read_word(uni_home + 40 * i), 0x0A000000u | teams[i].uniform_part(0, 0)) << i;
        // The game's front end reads the clash bytes of its 31 slots from
        // the upper triangle.
        for (uint32_t c = 0; c < 31; ++c) {
            const int low = static_cast<int>(std::min(i, c));
            const int high = static_cast<int>(std::max(i, c));
            EXPECT_EQ(ram.read_byte(clash_bytes + 31 * i + c), rom_data::clash_set(low, high) ? 1 : 0);
        }
    }
    // The match overlay is not the one loaded: its tables' addresses hold
    // the front-end overlay's own bytes.
    EXPECT_EQ(ram.read_bytes(0x80333D48, 64), std::vector<uint8_t>(overlay.begin() + (0x80333D48 - 0x802EFE70),
                                                                   overlay.begin() + (0x80333D48 - 0x802EFE70) + 64));
}

TEST_F(OverlayLoads, OtherTransfersChangeNothing) {
    // The front-end overlay's bytes loaded elsewhere, and the other overlay.
    content_test::transfer(ram, content_test::front_end_rom, 0x80400000, 0x4B740);
    content_test::transfer(ram, 0x93EC0, content_test::overlay_address, 0xDE350 - 0x93EC0);
    std::vector<uint8_t> copied(0x4B740);
    dideve::read_rom(content_test::front_end_rom, copied);
    EXPECT_EQ(ram.read_bytes(0x80400000, copied.size()), copied);
    EXPECT_EQ(ram.read_word(uni_home), 0u);
    EXPECT_TRUE(neighbours().season_steps.empty());
}

TEST_F(OverlayLoads, LaterLoadsKeepTheStoreOfTheFirst) {
    std::vector<uint8_t> changed = content_test::team_rom();
    changed[0x1264EC + 100 * 4 + 0x10] ^= 0xFF;
    dideve::set_rom_contents(std::move(changed));
    content_test::load_front_end(ram);
    EXPECT_EQ(store()->teams, rom_teams());
    EXPECT_EQ(ram.read_byte(record_table + 100 * 4 + 0x10), rom_teams()[4].nickname[0]);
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
    ram.write_word(uni_home, 0);
    ram.write_word(record_table + 0x58, 0);
    EXPECT_EQ(logged([&] { quarn_e32_team_select(ram.rdram(), nullptr); }),
              "[e32] team tables were empty at team select: written again\n");
    EXPECT_EQ(ram.read_word(record_table + 0x58), player_table);
}

TEST_F(OverlayLoads, FewerTeamsRepeatOverTheGamesSlots) {
    Store twenty = saved_;
    twenty.teams.resize(20);
    for (int i = 0; i < 20; ++i)
        twenty.teams[static_cast<std::size_t>(i)].set_nickname("Team " + std::to_string(i));
    twenty.clash.assign(20, std::vector<bool>(20));
    twenty.clash[2][7] = true;
    *edit_store() = twenty;
    quarn_e32_refresh(ram.rdram());
    for (uint32_t slot : {0u, 19u, 20u, 27u, 30u}) {
        EXPECT_EQ(ram.read_string(record_table + 100 * slot + 0x10), "Team " + std::to_string(slot % 20)) << slot;
    }
    EXPECT_EQ(ram.read_byte(clash_bytes + 31 * 22 + 27), 1) << "slots 22 and 27 show teams 2 and 7";
    EXPECT_EQ(ram.read_byte(clash_bytes + 31 * 27 + 22), 1);
    EXPECT_EQ(ram.read_byte(clash_bytes + 31 * 2 + 8), 0);

    velmor_test::ConsoleRam untouched;
    edit_store()->teams.resize(1);
    quarn_e32_refresh(untouched.rdram());
    EXPECT_EQ(untouched.read_word(record_table + 0x58), 0u) << "one team is no league";
}

TEST_F(OverlayLoads, ThirtyTwoTeamsPointAnUnsetListAtTheLast) {
    edit_store()->teams.resize(32);
    ram.write_word(0x802AB184, 0xFFFFFFFF);
    quarn_e32_refresh(ram.rdram());
    EXPECT_EQ(ram.read_word(0x802AB184), 31u);
    EXPECT_EQ(ram.read_word(0x802AB188), 0xFFFFFFFFu);
    ram.write_word(0x802AB184, 4);
    ram.write_word(0x802AB188, 9);
    quarn_e32_refresh(ram.rdram());
    EXPECT_EQ(ram.read_word(0x802AB184), 4u);
    EXPECT_EQ(ram.read_word(0x802AB188), 9u);
}

} // namespace
