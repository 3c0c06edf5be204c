// The kickoff's uniform decision on crafted console RAM: picks from team
// select or the Season pre-game screen, the three unpicked-uniform modes,
// clashes, and sets written into the away uniform of each side's team.
#include "../captured_log.hpp"
#include "game_start.hpp"
#include "uniform_fixture.hpp"

#include <content/game_files.hpp>
#include <content/overlay_hooks.hpp>
#include <content/team_live.hpp>
#include <content/uniform_picker.hpp>
#include <content/uniform_sets.hpp>

#include <velmor_test/console_ram.hpp>

#include <divederirid/context.hpp>

#include <main_segment/flow_names.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using content_test::art_of;
using content_test::logged;
using content_test::picker_answers;
using quarn::teamdata::live::uniform_part;

using main_segment::game_phase;
using main_segment::team_id;
// The players of the two match copies, and free places of RAM for their
// tables.
constexpr uint32_t copy_players[2] = {main_segment::match_team_copies + 0x58,
                                      main_segment::match_team_copies + 100 + 0x58};
constexpr uint32_t player_tables[2] = {dideve::memory::console_base + 0x100000,
                                       dideve::memory::console_base + 0x110000};

// Runs one kickoff in steps: match() names the teams and notes their own away parts, kickoff()
// calls the hook, and changed_away() tells what the hook wrote. match() has to come while the team
// table is still unchanged, or the parts of an earlier set would count as the team's own.
class Kickoff : public content_test::UniformRam {
protected:
    // The match between the two slots, each with its match copy.
    void match(int left, int right) {
        ram.write_word(team_id, static_cast<uint32_t>(left));
        ram.write_word(team_id + 4, static_cast<uint32_t>(right));
        ram.write_word(copy_players[0], player_tables[0]);
        ram.write_word(copy_players[1], player_tables[1]);
        for (int side = 0; side < 2; ++side) {
            const int slot = side == 0 ? left : right;
            for (int p = 0; p < 10; ++p)
                own[side][static_cast<std::size_t>(p)] = uniform_part(ram.rdram(), slot, p, 1);
        }
    }

    // The hook as the game calls it; a1 and a3 as they come back.
    std::pair<uint64_t, uint64_t> kickoff(int left, uint64_t a1, int right, uint64_t a3) {
        // Registers 4 to 7 are the routine's four arguments: left slot, left uniform, right slot,
        // right uniform. A uniform is 0 for home and 1 for away.
        dideve_context ctx{};
        ctx.r4 = static_cast<uint64_t>(left);
        ctx.r5 = a1;
        ctx.r6 = static_cast<uint64_t>(right);
        ctx.r7 = a3;
        log = logged([&] { quarn_uniform_kickoff(&ctx); });
        // The hook may change the two uniforms only; the slots must come back as they went in.
        EXPECT_EQ(ctx.r4, static_cast<uint64_t>(left));
        EXPECT_EQ(ctx.r6, static_cast<uint64_t>(right));
        return {ctx.r5, ctx.r7};
    }

    // The side's away parts that differ from its team's own.
    std::map<int, uint16_t> changed_away(int side, int slot) {
        // Keyed by part number, with the new art id as the value. Arizona in Classic gives one
        // entry, part 5; an empty map means nothing was written.
        std::map<int, uint16_t> changed;
        for (int p = 0; p < 10; ++p) {
            const uint16_t part = uniform_part(ram.rdram(), slot, p, 1);
            if (part != own[side][static_cast<std::size_t>(p)])
                changed[p] = part;
        }
        return changed;
    }

    std::array<uint16_t, 10> own[2];
    std::string log;
};

// In these file names the first digit is the set and the second the part, so uari00 to uari09 are
// all ten parts of Arizona's set 0, and uari25 is part 5 of set 2.
std::map<int, uint16_t> home_2026_parts() {
    std::map<int, uint16_t> parts;
    for (int p = 0; p < 10; ++p)
        parts[p] = art_of("uari0" + std::to_string(p) + ".wms");
    return parts;
}

// Season pick 0 is home, and picks 3 and 4 are Arizona's sets 1 and 2. The sets' darkness decides
// what the other side wears: with dark Throwback on the left, Dallas goes from 0 to 1, while with
// light Classic it stays at 0. Two home picks both stand, so 1 and 0 become 0 and 0. Pick 9 lies
// past Arizona's five sets and counts as no pick.
TEST_F(Kickoff, PicksModesAndClashesGiveEachSidesUniform) {
    struct Case {
        std::string what;
        int mode;
        int left_pick, right_pick; // Season picks, -2 for none
        uint64_t a1, a3;           // the game's choice
        uint64_t left, right;      // the final choice
        // A set is worn by way of the away uniform, so a side dressed in one ends with choice 1
        // and has its changed parts listed here.
        std::map<int, uint16_t> left_away, right_away;
        std::string log;
    };
    // Arizona plays on the left, Dallas on the right.
    const std::vector<Case> cases = {
        {"nobody picked, 1999", quarn::unpicked_1999, -2, -2, 1, 0, 1, 0, {}, {}, ""},
        {"the right side picked home at a clash",
         quarn::unpicked_1999,
         -2,
         0,
         0,
         1,
         1,
         0,
         {},
         {},
         "[uniform] kickoff: left away, right home\n"},
        {"the left side picked a light set",
         quarn::unpicked_1999,
         4,
         -2,
         1,
         0,
         1,
         0,
         {{5, art_of("uari25.wms")}},
         {},
         "[uniform] kickoff: left Classic, right home\n"},
        {"both picked home",
         quarn::unpicked_1999,
         0,
         0,
         1,
         0,
         0,
         0,
         {},
         {},
         "[uniform] kickoff: left home, right home\n"},
        {"a Season pick of a dark set",
         quarn::unpicked_1999,
         3,
         -2,
         0,
         0,
         1,
         1,
         {{0, art_of("uari10.wms")}, {8, art_of("uari18.wms")}},
         {},
         "[uniform] kickoff: left Throwback, right away\n"},
        {"nobody picked, 2026",
         quarn::unpicked_2026,
         -2,
         -2,
         0,
         0,
         1,
         0,
         home_2026_parts(),
         {},
         "[uniform] kickoff: left Cardinal Red, right home\n"},
        {"nobody picked, 2026, Arizona away", quarn::unpicked_2026, -2, -2, 1, 0, 1, 0, {}, {}, ""},
        {"a pick past the team's sets", quarn::unpicked_1999, 9, -2, 0, 0, 0, 0, {}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the picks of the case before. It also puts the mode back to 2026, so the case's
        // own mode has to be set after it.
        TearDown();
        content_test::set_unpicked(c.mode);
        match(ari, dal);
        if (c.left_pick != -2)
            quarn::uniform_season_pick(ram.rdram(), 0, ari, c.left_pick);
        if (c.right_pick != -2)
            quarn::uniform_season_pick(ram.rdram(), 1, dal, c.right_pick);
        picker_answers().kickoff_calls.clear();
        const auto [left, right] = kickoff(ari, c.a1, dal, c.a3);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
        EXPECT_EQ(changed_away(0, ari), c.left_away);
        EXPECT_EQ(changed_away(1, dal), c.right_away);
        EXPECT_EQ(log, c.log);
        // The crew kickoff hears the game's choice and not the final one: in the Throwback case it
        // gets 0 and 0, although both sides end with 1.
        EXPECT_EQ(picker_answers().kickoff_calls,
                  std::vector<std::string>{"crew " + std::to_string(ari) + " " + std::to_string(dal) + " " +
                                           std::to_string(c.a1) + " " + std::to_string(c.a3)});
        // The team table is written again before each match.
        quarn_e32_on_ovl_b(ram.rdram());
    }
}

// The table's light-set case with the sides exchanged. The game had Dallas away and Arizona home;
// as Classic is worn as away and is light, Dallas goes back to home.
TEST_F(Kickoff, TheRightSidesLightSetLeavesTheLeftInHomeAtAClash) {
    content_test::set_unpicked(quarn::unpicked_1999);
    match(dal, ari);
    quarn::uniform_season_pick(ram.rdram(), 1, ari, 4);
    const auto [left, right] = kickoff(dal, 1, ari, 0);
    EXPECT_EQ(left, 0u);
    EXPECT_EQ(right, 1u);
    EXPECT_EQ(changed_away(1, ari), (std::map<int, uint16_t>{{5, art_of("uari25.wms")}}));
}

TEST_F(Kickoff, ASetWhosePartsTheGameLacksWritesNothingAndLeavesAway) {
    content_test::set_unpicked(quarn::unpicked_1999);
    match(dal, ari);
    // The count equals the index of uari25.wms, so the game's table ends just before the one file
    // that Classic needs. The side still goes away, in its own away uniform.
    content_test::put_ram_file_count(ram, static_cast<uint32_t>(quarn::fs_file_index("uari25.wms")));
    quarn::uniform_season_pick(ram.rdram(), 1, ari, 4);
    const auto [left, right] = kickoff(dal, 0, ari, 0);
    EXPECT_EQ(right, 1u);
    EXPECT_TRUE(changed_away(1, ari).empty());
    // Without a match copy neither.
    content_test::put_ram_file_count(ram, 4096);
    // The file count is restored first, so that the null player pointer is the only thing left to
    // stop the write.
    ram.write_word(copy_players[1], 0);
    kickoff(dal, 0, ari, 0);
    EXPECT_TRUE(changed_away(1, ari).empty());
}

// The pick of Throwback would turn the left side's 0 into 1. Getting 0 and 1 back, with no crew
// call and no log, shows that the hook leaves before doing anything.
TEST_F(Kickoff, MatchTypeSevenOrNoGameLeavesTheGamesDecision) {
    match(ari, dal);
    ram.write_word(game_phase, 7);
    quarn::uniform_season_pick(ram.rdram(), 0, ari, 3);
    EXPECT_EQ(kickoff(ari, 0, dal, 1), (std::pair<uint64_t, uint64_t>{0, 1}));
    EXPECT_TRUE(picker_answers().kickoff_calls.empty());
    EXPECT_EQ(log, "");
    // The phase is set back so that the null console RAM alone is tested. The hook is handed only
    // the registers and gets its RAM from the test's answers.
    ram.write_word(game_phase, 0);
    picker_answers().rdram = nullptr;
    EXPECT_EQ(kickoff(ari, 0, dal, 1), (std::pair<uint64_t, uint64_t>{0, 1}));
    EXPECT_TRUE(picker_answers().kickoff_calls.empty());
}

TEST_F(Kickoff, WithThePickerOffEarlierPicksAreIgnored) {
    // In the 2026 mode an unpicked Arizona at home would get Cardinal Red, which would hide
    // whether the pick was ignored.
    content_test::set_unpicked(quarn::unpicked_1999);
    match(ari, dal);
    quarn::uniform_season_pick(ram.rdram(), 0, ari, 3);
    content_test::set_uniform_picker(false);
    EXPECT_EQ(kickoff(ari, 0, dal, 1), (std::pair<uint64_t, uint64_t>{0, 1}));
    EXPECT_TRUE(changed_away(0, ari).empty());
}

TEST_F(Kickoff, RandomChoicesHoldForTheSamePairingAndNeverPutBothInColour) {
    content_test::set_unpicked(quarn::unpicked_random);
    match(ari, dal);
    // Arizona's dark uniforms: home and its sets but Classic; Dallas's:
    // home and Retro.
    const std::set<std::string> left_colour = {"home", "Cardinal Red", "Throwback", "05_pipe", "06_list"};
    const std::set<std::string> right_colour = {"home", "01_retro"};
    for (int draw = 0; draw < 40; ++draw) {
        // Each round starts with a reset. The second kickoff of the round runs without one and
        // must repeat the first choice, log and parts.
        quarn_uniform_reset(0);
        quarn_e32_on_ovl_b(ram.rdram());
        const auto first = kickoff(ari, 0, dal, 0);
        const std::string first_log = log;
        const auto first_away = changed_away(0, ari);
        // Without this rewrite the parts from the first kickoff would still be in the table, and
        // the comparison below would pass even if the second one wrote nothing.
        quarn_e32_on_ovl_b(ram.rdram());
        EXPECT_EQ(kickoff(ari, 0, dal, 0), first);
        EXPECT_EQ(log, first_log);
        EXPECT_EQ(changed_away(0, ari), first_away);
        const std::string prefix = "[uniform] kickoff: left ";
        // An empty log names no uniforms, so the returned pair is all there is to check.
        if (first_log.empty()) {
            EXPECT_NE(first, (std::pair<uint64_t, uint64_t>{0, 0})) << "without a set, never home against home";
            continue;
        }
        const std::size_t comma = first_log.find(", right ");
        ASSERT_EQ(first_log.rfind(prefix, 0), 0u) << first_log;
        // In "[uniform] kickoff: left Classic, right home" the prefix takes 24 characters and the
        // comma is at 31, which leaves 7 for "Classic". The right name starts 8 further on, at 39;
        // the 9 taken off the length are those 8 and the closing newline.
        const std::string left = first_log.substr(prefix.size(), comma - prefix.size());
        const std::string right = first_log.substr(comma + 8, first_log.size() - comma - 9);
        // Fails only when both names are dark ones; "away" and "Classic" are in neither list, so
        // either of them on one side is enough.
        EXPECT_FALSE(left_colour.count(left) && right_colour.count(right)) << first_log;
    }
}

} // namespace
