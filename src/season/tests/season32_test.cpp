/*
 * Runs the 32-team Season hooks against a simulated console RAM and checks which bytes they write
 * or leave alone. The fixture fills the game's two front-end tables with patterns and keeps
 * copies; load_overlay puts those copies back before it calls the overlay hook. A test then starts
 * or loads a Season and compares the tables with the copies, along with the marker word, the week
 * byte, stderr or the notices. The faked world lives outside the RAM, so the fixture resets it
 * before and after each test.
 */
#include "hook_fakes.hpp"

#include <season/adv_mode.hpp>
#include <season/season32.hpp>
#include <main_segment/names.hpp>
#include <ovl_b/season_names.hpp>
#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using season_test::reset_world;
using season_test::world;

using main_segment::season_week;
using ovl_b::last_team_averages;
using ovl_b::team_alignment;
using ovl_b::week_row_table;
// The marker sits directly behind the 28 bytes of averages that a new 32-team Season clears, so
// the clearing must stop at 28.
constexpr uint32_t marker_word = ovl_b::last_team_averages + 28;
constexpr uint32_t marker = 0x53333201;

// The six classic divisions as the 32-team Season fills them.
const std::vector<std::vector<std::string>> divisions = {
    {"NE", "MIA", "NYJ", "BUF", "IND"}, {"PIT", "JAX", "TEN", "CIN", "BAL", "CLE"},
    {"KC", "DEN", "HOU", "LV", "LAC"},  {"NYG", "WAS", "PHI", "DAL", "ARI"},
    {"GB", "TB", "DET", "MIN", "CHI"},  {"SF", "CAR", "ATL", "NO", "LAR", "SEA"},
};

// The franchises in an order unlike the divisions': the last first.
std::vector<std::string> all_franchises() {
    std::vector<std::string> ids;
    for (const auto& division : divisions)
        ids.insert(ids.end(), division.begin(), division.end());
    // Reversed, SEA is slot 0 and NE slot 31, so slot order can't pass for division order. A
    // pop_back on the returned list drops NE.
    std::reverse(ids.begin(), ids.end());
    return ids;
}

std::vector<uint8_t> hex(const std::string& text) {
    std::vector<uint8_t> bytes;
    // Two digits make one byte, so "0003" gives 00 03; a single digit left over at the end is
    // dropped.
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoul(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

class Season32 : public ::testing::Test {
protected:
    void SetUp() override {
        reset_world();
        // TablesWaitForTheFrontEndWhenItIsNotResident clears this word to make the overlay count
        // as not resident, so it has to be set for the tables to be written.
        ram.write_word(0x803015CC, 0x080C057F);
        ram.write_word(ovl_b::week_skill_routine, 0x27BDFFE0);
        // 18 week rows of 100 bytes. With the odd factor 7 the pattern repeats only every 256
        // bytes, so a row copied to the wrong place doesn't match.
        for (uint32_t i = 0; i < 1800; ++i)
            ram.write_byte(week_row_table + i, static_cast<uint8_t>(i * 7 + 1));
        // Two bytes for each of 32 slots, 0xA0 to 0xDF. Divisions and positions only run from 0 to
        // 5, so an entry that was never written can't look right.
        for (uint32_t i = 0; i < 64; ++i)
            ram.write_byte(team_alignment + i, static_cast<uint8_t>(0xA0 + i));
        vanilla_weeks = ram.read_bytes(week_row_table, 1800);
        vanilla_map = ram.read_bytes(team_alignment, 64);
    }
    void TearDown() override { reset_world(); }

    bool game_tables_in_place() const {
        return ram.read_bytes(week_row_table, 1800) == vanilla_weeks &&
               ram.read_bytes(team_alignment, 64) == vanilla_map;
    }
    // A load of the front-end overlay brings the game's own tables back.
    void load_overlay(const std::vector<std::string>& franchises) {
        // Both tables are restored before the hook runs, so any difference afterwards was written
        // by the hook.
        ram.write_bytes(week_row_table, vanilla_weeks);
        ram.write_bytes(team_alignment, vanilla_map);
        quarn::s32_on_ovl_b(ram.rdram(), franchises);
    }
    void start_32_team_season() {
        load_overlay(all_franchises());
        quarn_s32_new_season(ram.rdram());
    }

    velmor_test::ConsoleRam ram;
    std::vector<uint8_t> vanilla_weeks;
    std::vector<uint8_t> vanilla_map;
};

TEST_F(Season32, ANewSeasonWithAll32FranchisesTakesTheClassicDivisionsAndTheSchedule) {
    // A nonzero fill, so that the zeros expected below prove the new Season cleared these bytes.
    for (uint32_t i = 0; i < 28; ++i)
        ram.write_byte(last_team_averages + i, 0x5A);
    load_overlay(all_franchises());
    EXPECT_EQ(quarn_s32_capable(), 1);
    EXPECT_EQ(quarn_s32, 0) << "a loaded overlay alone changes no Season";
    EXPECT_TRUE(game_tables_in_place());

    // Capture begins after the overlay load, which may log a line of its own. The second call
    // shows that starting a Season again logs nothing more.
    testing::internal::CaptureStderr();
    quarn_s32_new_season(ram.rdram());
    quarn_s32_new_season(ram.rdram());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[s32] season is 32 teams\n");
    EXPECT_EQ(quarn_s32, 1);
    EXPECT_EQ(ram.read_word(marker_word), marker);
    EXPECT_EQ(ram.read_bytes(last_team_averages, 28), std::vector<uint8_t>(28, 0));

    const std::vector<std::string> slots = all_franchises();
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        for (size_t d = 0; d < divisions.size(); ++d) {
            const auto at = std::find(divisions[d].begin(), divisions[d].end(), slots[slot]);
            if (at == divisions[d].end())
                continue;
            SCOPED_TRACE(slots[slot]);
            // Byte 2 * slot is the division, the next byte the place within it. SEA in slot 0
            // gives 5 and 5; CHI in slot 6 gives 4 and 4 at bytes 12 and 13.
            EXPECT_EQ(ram.read_byte(team_alignment + 2 * static_cast<uint32_t>(slot)), d);
            EXPECT_EQ(ram.read_byte(team_alignment + 2 * static_cast<uint32_t>(slot) + 1), at - divisions[d].begin());
        }
    }
    // Week 1's first game, week 4's byes, week 17's last game.
    EXPECT_EQ(ram.read_bytes(week_row_table, 5), hex("0003000001"));
    // Rows count from 0, so week 4 starts at byte 300 and this reads the last 30 bytes of its row.
    EXPECT_EQ(ram.read_bytes(week_row_table + 3 * 100 + 70, 30),
              hex("FFFFFFFF80FFFFFFFF8000000000000100020001000400030004FFFFFFFF"));
    EXPECT_EQ(ram.read_bytes(week_row_table + 16 * 100 + 75, 25),
              hex("0003040304FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"));
    EXPECT_EQ(ram.read_bytes(week_row_table + 1700, 100),
              std::vector<uint8_t>(vanilla_weeks.begin() + 1700, vanilla_weeks.end()))
        << "the game's 18th row stays the overlay's";
}

TEST_F(Season32, WithoutAll32FranchisesTheGameKeepsItsOwnTables) {
    struct Case {
        const char* name;
        std::vector<std::string> ids;
        bool advanced;
        bool league;
    };
    std::vector<std::string> thirty_one = all_franchises();
    thirty_one.pop_back();
    std::vector<std::string> unknown = all_franchises();
    // Still 32 ids, so a check of the count alone would let this list through.
    std::replace(unknown.begin(), unknown.end(), std::string("LV"), std::string("OAK"));
    std::vector<std::string> other_case = all_franchises();
    std::replace(other_case.begin(), other_case.end(), std::string("SEA"), std::string("sea"));
    const Case cases[] = {
        {"31 franchises", thirty_one, false, false},
        {"a franchise of no division", unknown, false, false},
        {"ids compare case and all", other_case, false, false},
        {"a league pak", all_franchises(), false, true},
        {"an Advanced run", all_franchises(), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with a 32-team Season running, so the load that follows has to switch
        // it off and not merely leave it off.
        start_32_team_season();
        ASSERT_EQ(quarn_s32, 1);
        world().advanced = c.advanced;
        world().league = c.league;
        // Cleared by hand because the Season just started has set it; the zero expected later then
        // shows that the refused new Season wrote no marker.
        ram.write_word(marker_word, 0);
        load_overlay(c.ids);
        EXPECT_EQ(quarn_s32_capable(), 0);
        EXPECT_EQ(quarn_s32, 0);
        EXPECT_TRUE(game_tables_in_place()) << "the game's own tables come back";
        quarn_s32_new_season(ram.rdram());
        EXPECT_EQ(quarn_s32, 0);
        EXPECT_EQ(ram.read_word(marker_word), 0u);
        EXPECT_TRUE(game_tables_in_place());
        // The world is shared by all cases, and a flag left on would make the next
        // start_32_team_season fail its ASSERT.
        world().advanced = false;
        world().league = false;
    }
}

TEST_F(Season32, TheAvailabilityIsLoggedWhenItChanges) {
    std::vector<std::string> thirty_one = all_franchises();
    thirty_one.pop_back();
    // Sets a known state before the capture, so the first 31-team load is a change and the second
    // one is not.
    load_overlay(all_franchises());
    testing::internal::CaptureStderr();
    load_overlay(thirty_one);
    load_overlay(thirty_one);
    load_overlay(all_franchises());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[s32] 32-team Season not available (31 teams)\n[s32] 32-team Season available\n");
}

// A marked Season loaded where the data has 31 teams goes back to the
// new-Season week, with the notice, and the game's tables return.
TEST_F(Season32, LoadedSeasonsFollowTheirMarkerAndTheData) {
    struct Case {
        const char* name;
        bool marked;
        bool data_has_32;
        int32_t s32;
        uint8_t week;
        size_t notices;
    };
    const Case cases[] = {
        {"32-team Season, 32-team data", true, true, 1, 5, 0},
        {"32-team Season, 31-team data", true, false, 0, 0xFF, 1},
        {"31-team Season, 32-team data", false, true, 0, 5, 0},
        {"31-team Season, 31-team data", false, false, 0, 5, 0},
    };
    std::vector<std::string> thirty_one = all_franchises();
    thirty_one.pop_back();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_32_team_season();
        world().notices.clear();
        load_overlay(c.data_has_32 ? all_franchises() : thirty_one);
        // The marker and week are written after the overlay load, standing for a Season read from
        // a save. In the third case a 32-team Season was running just before, yet the unmarked
        // save must end with quarn_s32 at 0.
        ram.write_word(marker_word, c.marked ? marker : 0);
        ram.write_byte(season_week, 5);
        quarn_s32_after_load(ram.rdram());
        EXPECT_EQ(quarn_s32, c.s32);
        EXPECT_EQ(ram.read_byte(season_week), c.week);
        // Stops the test on a wrong count, since the text check below indexes the first notice.
        ASSERT_EQ(world().notices.size(), c.notices);
        if (c.notices > 0) {
            EXPECT_EQ(world().notices[0], "This season has all 32 teams, but the loaded game data doesn't. Load it "
                                          "with the 2026 Season's rosters (Settings \u2192 Teams \u2192 Rosters).");
        }
        EXPECT_EQ(game_tables_in_place(), c.s32 == 0);
    }
}

TEST_F(Season32, AnAdvancedRunLeavesNewAndLoadedSeasonsAlone) {
    load_overlay(all_franchises());
    // Set only after the overlay load, so the load can't have taken it into account; the two calls
    // below have to respect it themselves.
    quarn_adv = 1;
    ram.write_byte(season_week, 3);
    quarn_s32_new_season(ram.rdram());
    quarn_s32_after_load(ram.rdram());
    EXPECT_EQ(quarn_s32, 0);
    EXPECT_EQ(ram.read_word(marker_word), 0u);
    EXPECT_EQ(ram.read_byte(season_week), 3);
    EXPECT_TRUE(game_tables_in_place());
}

// Tables written while the overlay is not resident would land in whatever
// code is there now; they wait for the overlay's next load.
TEST_F(Season32, TablesWaitForTheFrontEndWhenItIsNotResident) {
    load_overlay(all_franchises());
    // The overlay stops counting as resident after it was loaded. The Season must still become a
    // 32-team one, only without its table writes.
    ram.write_word(0x803015CC, 0);
    quarn_s32_new_season(ram.rdram());
    EXPECT_EQ(quarn_s32, 1);
    EXPECT_TRUE(game_tables_in_place());
}

TEST(Season32Divisions, SizesFollowTheClassicDivisions) {
    // Six divisions adding up to 32 teams, then two indexes past the end, which have size 0. The
    // largest unsigned value, what -1 turns into, must give 0 as well.
    const std::vector<uint32_t> expected = {5, 6, 5, 5, 5, 6, 0, 0};
    for (uint32_t division = 0; division < expected.size(); ++division)
        EXPECT_EQ(quarn_s32_div_size(division), expected[division]) << division;
    EXPECT_EQ(quarn_s32_div_size(0xFFFFFFFF), 0u);
}

} // namespace
