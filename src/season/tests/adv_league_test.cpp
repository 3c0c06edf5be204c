/*
 * Builds the Advanced league from a pack season and a list of team slots, then checks both
 * results: the league kept in the quarn::advanced_league() global and the name tables written into
 * console RAM. A test puts a season into world(), calls adv_on_ovl_b with the slot order, and
 * reads the league or follows the name pointers back to their strings. The league, the season seed
 * and world() are global and outlive a test, so the fixture resets them. A build that fails must
 * clear the league's ok flag.
 */
#include "adv_league.hpp"
#include "hook_fakes.hpp"
#include "pack_season_builder.hpp"

#include <content/neighbours.hpp>
#include <main_segment/names.hpp>
#include <season/adv_season.hpp>
#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

namespace {

using namespace season_test;

constexpr uint32_t area = dideve::memory::console_base + 0x480000;
constexpr uint32_t area_end = dideve::memory::console_base + 0x481000;
constexpr uint8_t untouched = 0xCC;

class AdvancedLeagueBuild : public ::testing::Test {
protected:
    void SetUp() override {
        reset_world();
        for (uint32_t at = area; at < area_end; ++at)
            ram.write_byte(at, untouched);
    }
    void TearDown() override {
        reset_world();
        quarn::advanced_league() = {};
        quarn::adv_set_season_seed(0);
    }
    // The names from their pointer tables, divisions first.
    std::vector<std::string> names() const {
        std::vector<std::string> shown;
        for (uint32_t d = 0; d < 8; ++d)
            shown.push_back(ram.read_string(ram.read_word(main_segment::season_division_names + 4 * d)));
        for (uint32_t w = 0; w < 22; ++w)
            shown.push_back(ram.read_string(ram.read_word(main_segment::season_week_names + 4 * w)));
        return shown;
    }
    // Bytes the names may not touch: below the pointer tables, between them
    // and the strings, and past the strings' end.
    void expect_untouched_outside(uint32_t strings_end) const {
        // ASSERT stops at the first changed byte, so one stray write doesn't report thousands, but
        // it only leaves this helper; the calling test goes on. The exempt tables are eight and 22
        // pointers of four bytes, 0x20 and 0x58.
        for (uint32_t at = area; at < area_end; ++at) {
            const bool pointers =
                (at >= main_segment::season_division_names && at < main_segment::season_division_names + 0x20) ||
                (at >= main_segment::season_week_names && at < main_segment::season_week_names + 0x58);
            const bool strings = at >= main_segment::season_name_strings && at < strings_end;
            if (!pointers && !strings) {
                ASSERT_EQ(ram.read_byte(at), untouched) << std::hex << at;
            }
        }
    }

    velmor_test::ConsoleRam ram;
};

TEST_F(AdvancedLeagueBuild, ThePackSeasonOverTheTeamSlotsMakesTheLeague) {
    world().season = pack_season_of(18);
    quarn::adv_set_season_seed(0x1234);
    quarn::adv_on_ovl_b(ram.rdram(), reversed_slots());
    const quarn::AdvancedLeague& state = quarn::advanced_league();
    ASSERT_TRUE(state.ok);
    const adv::League& league = state.league;
    EXPECT_EQ(league.count, 32);
    // Reversed slots put franchise n in slot 31 - n, so a build that mixed up franchise and slot
    // numbers would fail: division 0 holds T00 to T03 and must come out as slots 31 to 28.
    EXPECT_EQ(league.divisions[0], (std::vector<int32_t>{31, 30, 29, 28}));
    EXPECT_EQ(league.divisions[7], (std::vector<int32_t>{3, 2, 1, 0}));
    EXPECT_EQ(league.division[31], 0);
    EXPECT_EQ(league.division[0], 7);
    EXPECT_EQ(league.conference, (std::vector<int32_t>{0, 0, 0, 0, 1, 1, 1, 1}));
    ASSERT_EQ(league.weeks.size(), 18u);
    const auto& [visitor, home] = world().season->schedule[3][5];
    EXPECT_EQ(league.weeks[3][5].away, slot_of(visitor));
    EXPECT_EQ(league.weeks[3][5].home, slot_of(home));
    EXPECT_EQ(league.seed, 0x1234u);

    std::vector<std::string> expected = {"EAST", "NORTH", "SOUTH", "WEST", "EAST", "NORTH", "SOUTH", "WEST"};
    for (int w = 1; w <= 18; ++w)
        expected.push_back("Week " + std::to_string(w));
    for (const char* round : {"Wildcard", "Divisional", "Championship", "SuperBowl"})
        expected.push_back(round);
    EXPECT_EQ(names(), expected);
    EXPECT_EQ(ram.read_word(main_segment::season_division_names), main_segment::season_name_strings)
        << "the strings start at their area";
    // SuperBowl is the last string: nine characters and the end byte make 10, and from there on
    // the bytes must be untouched again.
    const uint32_t last = ram.read_word(main_segment::season_week_names + 4 * 21);
    expect_untouched_outside(last + 10);
}

// Names come from outside: control bytes and broken sequences go, each name
// stops at 31 bytes between characters, and nothing lands past them.
TEST_F(AdvancedLeagueBuild, PackNamesAreCleanedAndCapped) {
    quarn::SeasonData season = pack_season_of(18);
    season.division_names[0] = "AFC " + std::string(300, 'x');
    season.division_names[1] = "NFC No\x01r\x1Fth\x7F";
    // 29 letters and the two bytes of the accented e make exactly 31, so that character still fits
    // and the z goes. Only ASCII letters are raised, so the accented one keeps its bytes.
    season.division_names[2] = "AFC " + std::string(29, 'a') + "\xC3\xA9z";
    season.division_names[3] = "Plain";
    // FF and FE can't start a UTF-8 character, and the last C3 lacks its second byte. The literal
    // is split because b, a and d are hex digits and would join the escape.
    season.division_names[4] = "AFC \xFF\xFE"
                               "bad\xC3";
    world().season = season;
    quarn::adv_on_ovl_b(ram.rdram(), reversed_slots());
    ASSERT_TRUE(quarn::advanced_league().ok);
    const std::vector<std::string> shown = names();
    EXPECT_EQ(shown[0], std::string(31, 'X'));
    EXPECT_EQ(shown[1], "NORTH");
    EXPECT_EQ(shown[2], std::string(29, 'A') + "\xC3\xA9") << "the cut falls before the character that passes 31";
    EXPECT_EQ(shown[3], "PLAIN");
    EXPECT_EQ(shown[4], "BAD");
    expect_untouched_outside(ram.read_word(main_segment::season_week_names + 4 * 21) + 10);
    EXPECT_TRUE(world().notices.empty());
}

// Every failed build leaves no league and writes no names; one notice is
// shown for the run, whatever fails how often. A division naming a team the
// slots lack is no notice at all.
TEST_F(AdvancedLeagueBuild, AnUnusableSeasonBuildsNothingAndIsToldOnce) {
    struct Case {
        const char* name;
        std::optional<quarn::SeasonData> season;
        std::vector<std::string> slots;
    };
    quarn::SeasonData unknown_team = pack_season_of(18);
    unknown_team.schedule[4][2].second = "ZZZ";
    // The week table has 22 entries, four of them for playoff rounds, which leaves room for 18
    // weeks.
    quarn::SeasonData too_long = pack_season_of(19);
    quarn::SeasonData crowded = pack_season_of(18);
    // 32 teams fill 16 games, and the builder's weeks already have them, so this is the 17th.
    crowded.schedule[2].emplace_back("T00", "T01");
    std::vector<std::string> thirty_one = reversed_slots();
    thirty_one.pop_back();
    std::vector<std::string> missing = reversed_slots();
    // Slot 5 of the reversed list is T26, which its division still names.
    missing[5] = "X26";
    const Case cases[] = {
        {"a schedule naming an unknown team", unknown_team, reversed_slots()},
        {"19 weeks", too_long, reversed_slots()},
        {"17 games in a week", crowded, reversed_slots()},
        {"no season", std::nullopt, reversed_slots()},
        {"31 team slots", pack_season_of(18), thirty_one},
        {"a division's team missing from the slots", pack_season_of(18), missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world().season = c.season;
        // Set beforehand so that the build has to clear it; a build that merely returned early
        // would fail here.
        quarn::advanced_league().ok = true;
        quarn::adv_on_ovl_b(ram.rdram(), c.slots);
        EXPECT_FALSE(quarn::advanced_league().ok);
        expect_untouched_outside(main_segment::season_name_strings);
    }
    // The loop never clears the notices, so this counts what the six builds told together.
    EXPECT_EQ(world().notices,
              (std::vector<std::string>{
                  "Advanced mode needs a season (divisions and schedule); the content pack has none."}));
}

} // namespace
