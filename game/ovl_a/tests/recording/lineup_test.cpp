// The line-up's parts on crafted console RAM: the receiver that carries a
// defender's role code, the offence's strong side, the roster binding by
// formation, and the marks of the match's display objects.
#include "fakes.hpp"
#include "match_fakes.hpp"

#include <ovl_a/ai_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <main_segment/names.hpp>

#include <velmor_test/console_ram.hpp>
#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::half;
using dideve::memory::single;
using dideve::memory::word;

// Runs the line-up routines on prepared console RAM, with side 0 on offence and its play pointing
// at a record whose entries the tests fill. Answers come back in three ways: in the registers of
// the context kept by the fixture, as notes and prints collected by the fakes, or as flags changed
// in RAM. The fakes add up what they see, so a test that compares whole call lists empties them
// before each case.
constexpr uint32_t offence_play = 0x806F3000;
constexpr uint32_t offence_entries = 0x806F3100;
constexpr uint32_t stack_top = 0x807F0000;

class Lineup : public testing::Test {
protected:
    Lineup() {
        boot_test::reset_fakes();
        match_test::reset_fakes();
        word(rdram, offense_team) = 0;
        word(rdram, side_play) = offence_play;
        word(rdram, offence_play + play_record::entries) = offence_entries;
    }
    // Builds a fresh context for every call but keeps it in the fixture, because some routines
    // answer in f0, which the test reads from ctx afterwards; the returned r2 means something only
    // for those with an integer answer.
    uint32_t call(dideve_func_t* function, uint32_t a0 = 0) {
        ctx = velmor_test::make_call_context({a0}, stack_top);
        function(rdram, &ctx);
        return static_cast<uint32_t>(ctx.r2);
    }
    // Entries are 20 bytes long with the code in the word at 0x10, so entry 4's lies at 0x60.
    // Codes must stay within 0..7: the extra bits 0x48 start just above, and the routine has to
    // mask them off to find a match.
    void set_codes(std::array<uint32_t, 3> codes) {
        for (uint32_t k = 0; k < 3; ++k)
            word(rdram, offence_entries + 20 * (4 + k) + 0x10) = 0x48 | codes[k]; // other flag bits too
    }

    velmor_test::ConsoleRam ram;
    // Taken from ram, so it must be declared after it.
    uint8_t* rdram = ram.rdram();
    dideve_context ctx{};
};

TEST_F(Lineup, TheReceiverThatCarriesACodeIsTheFirstOfEntriesFourToSix) {
    struct Case {
        std::array<uint32_t, 3> codes; // entries 4, 5 and 6
        uint32_t asked;
        float entry;
    };
    // The answer is the entry's number as a float. Doubled codes show the order of the search: 5
    // in entries 4 and 5 gives 4, and 6 in entries 5 and 6 gives 5.
    const Case cases[] = {
        {{1, 2, 3}, 1, 4.0f}, {{1, 2, 3}, 2, 5.0f}, {{1, 2, 3}, 3, 6.0f},
        {{5, 5, 7}, 5, 4.0f}, {{0, 6, 6}, 6, 5.0f}, {{2, 3, 7}, 7, 6.0f},
    };
    for (const Case& test : cases) {
        set_codes(test.codes);
        call(ovl_a_func_80302DE8, test.asked);
        EXPECT_EQ(ctx.f0.fl, test.entry) << test.asked;
    }
    // A code that is found must not be reported.
    EXPECT_TRUE(boot_test::fakes().prints.empty());
}

TEST_F(Lineup, ACodeNoReceiverCarriesIsReportedAndTakesTheFirstReceiver) {
    set_codes({1, 2, 3});
    word(rdram, side_play + 4) = 0; // side 1's play is not asked
    call(ovl_a_func_80302DE8, 6);
    // Entry 4 is the fallback, the same answer as a match there, so only the print tells the two
    // apart.
    EXPECT_EQ(ctx.f0.fl, 4.0f);
    ASSERT_EQ(boot_test::fakes().prints.size(), 1u);
    EXPECT_EQ(boot_test::fakes().prints[0].argument, 6u) << "the code is in the report";
}

TEST_F(Lineup, DefendersMirrorToTheSideWhereMoreReceiversStand) {
    struct Case {
        uint32_t offence;
        std::array<float, 3> z; // of the offence's players 4, 5 and 6
        uint32_t mirror;
    };
    // What counts is how many of the three stand at a negative z, not their sum: -5, 0 and 3 add
    // up to -2, yet only one is negative, so the answer for side 0 is 0. Zero does not count as
    // negative. For side 1 on offence the answers are reversed.
    const Case cases[] = {
        {0, {-5.0f, -1.0f, 3.0f}, 1},  {0, {-5.0f, 0.0f, 3.0f}, 0},  {0, {1.0f, 2.0f, 3.0f}, 0},
        {0, {-1.0f, -2.0f, -3.0f}, 1}, {1, {-5.0f, -1.0f, 3.0f}, 0}, {1, {-5.0f, 0.0f, 3.0f}, 1},
    };
    for (const Case& test : cases) {
        word(rdram, offense_team) = test.offence;
        // The three are players 4 to 6 for side 0 and 11 to 13 for side 1.
        for (uint32_t k = 0; k < 3; ++k)
            single(rdram, player_at(7 * test.offence + 4 + k) + player::pos_z) = test.z[k];
        EXPECT_EQ(call(ovl_a_func_80302E44), test.mirror)
            << test.offence << " " << test.z[0] << " " << test.z[1] << " " << test.z[2];
    }
}

TEST_F(Lineup, EachFormationBindsThePlayersThroughItsSlotTables) {
    // Tables whose word i is base + i, so each bound entry names its table.
    struct Table {
        uint32_t address;
        uint32_t base;
    };
    constexpr uint32_t team_tables = 0x806F4000;
    // The bases are 0x10 apart and each table has seven words, so no two tables share a value.
    const Table tables[] = {
        {0x80333C94, 0x10}, {0x80333CB0, 0x20},  {0x80721CF8, 0x30},         {0x80333DDC, 0x40},
        {0x80333CCC, 0x50}, {team_tables, 0x60}, {team_tables + 0x40, 0x70},
    };
    for (const Table& table : tables)
        for (uint32_t i = 0; i < 7; ++i)
            word(rdram, table.address + 4 * i) = table.base + i;
    // Team 3's return table is listed 2nd, team 5's 5th.
    word(rdram, team_id) = 3;
    word(rdram, team_id + 4) = 5;
    // The choice is stored per team, counted from 0, and then indexes the list of tables: team 3
    // has choice 1 and gets team_tables, team 5 has choice 4 and gets the one 0x40 further on.
    word(rdram, 0x80721C80 + 4 * 3) = 1;
    word(rdram, 0x80721C80 + 4 * 5) = 4;
    word(rdram, 0x80333D3C + 4 * 1) = team_tables;
    word(rdram, 0x80333D3C + 4 * 4) = team_tables + 0x40;
    struct Case {
        const char* name;
        uint32_t offence;
        uint32_t play;
        uint32_t phase;
        uint32_t offence_base;
        // Zero stands for a defence that is not bound at all, as in the last case.
        uint32_t defence_base;
    };
    const Case cases[] = {
        {"a scrimmage play", 0, 0x806F5000, mode_playing, 0x10, 0x20},
        {"a punt", 1, punt_play, mode_playing, 0x30, 0x20},
        {"a field goal", 0, field_goal_play, mode_playing, 0x40, 0x20},
        {"the other place kick", 0, 0x802917D0, mode_playing, 0x40, 0x20},
        {"a kickoff return: the receiving team's table", 1, regular_receive_play, mode_playing, 0x70, 0x50},
        {"the opening kickoff: the returning team's table", 0, opening_kick_plays[1], mode_playing, 0x50, 0x70},
        {"an onside kick", 1, onside_kick_play, mode_playing, 0x50, 0x60},
        {"the other side kept off the field", 1, 0x806F5000, 8, 0x10, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Emptied for each case, since the whole call list is compared below.
        match_test::reset_fakes();
        word(rdram, offense_team) = test.offence;
        word(rdram, side_play + 4 * test.offence) = test.play;
        word(rdram, game_phase) = test.phase;
        call(ovl_a_func_803026D0);
        const uint32_t defence = 1 - test.offence;
        const uint32_t offence_team = test.offence == 0 ? 3 : 5;
        const uint32_t defence_team = test.offence == 0 ? 5 : 3;
        std::vector<std::string> expected;
        // The order is part of the check: for each slot the offence's player comes first, then the
        // defender. The bound number is the table's word plus 16 times the team, so the punt by
        // side 1, team 5, begins with player 7 bound to 0x30 + 80 = 128 and player 0 to 0x20 + 48
        // = 80.
        for (uint32_t i = 0; i < 7; ++i) {
            expected.push_back("bind " + std::to_string(7 * test.offence + i) + " " +
                               std::to_string(test.offence_base + i + 16 * offence_team));
            if (test.defence_base != 0)
                expected.push_back("bind " + std::to_string(7 * defence + i) + " " +
                                   std::to_string(test.defence_base + i + 16 * defence_team));
        }
        EXPECT_EQ(match_test::fakes().calls, expected);
    }
}

TEST_F(Lineup, AReturnTableOutsideConsoleRamFallsBackToTheDefaultDefence) {
    for (uint32_t i = 0; i < 7; ++i) {
        word(rdram, 0x80333CB0 + 4 * i) = 0x20 + i; // the default defence table
        word(rdram, 0x80333CCC + 4 * i) = 0x50 + i; // the kickoff table
    }
    struct Case {
        const char* name;
        uint32_t team;
        uint32_t choice;
        uint32_t table;
    };
    // Each row fails at a different step. Team 0x00100000 puts the choice's address at 0x80B21C80,
    // past the end of RAM; choice 0x20000000 wraps the list address round to 0x00333D3C; the third
    // table lies below RAM; the last has 16 bytes left where seven words need 28.
    const Case cases[] = {
        {"a team number beyond console RAM", 0x00100000, 0, 0x806F4000},
        {"a choice beyond console RAM", 2, 0x20000000, 0x806F4000},
        {"a table outside console RAM", 2, 1, 0x00001000},
        {"a table running past its end", 2, 1, 0x807FFFF0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        match_test::reset_fakes();
        word(rdram, offense_team) = 0;
        word(rdram, side_play) = opening_kick_plays[0];
        word(rdram, game_phase) = mode_playing;
        word(rdram, team_id) = 0;
        word(rdram, team_id + 4) = test.team;
        word(rdram, 0x80721C80 + 4 * 2) = test.choice;
        const uint32_t listed = 0x80333D3C + 4 * test.choice;
        // The test itself must not write outside the RAM, and the wrapped address of the second
        // case would.
        if (listed >= 0x80000000 && listed < 0x80800000)
            word(rdram, listed) = test.table;
        call(ovl_a_func_803026D0);
        std::vector<std::string> expected;
        for (uint32_t i = 0; i < 7; ++i) {
            expected.push_back("bind " + std::to_string(i) + " " + std::to_string(0x50 + i));
            // Even with the default table the team still goes into the number, the oversized one
            // too; the kicking side is team 0 and adds nothing.
            expected.push_back("bind " + std::to_string(7 + i) + " " + std::to_string(0x20 + i + 16 * test.team));
        }
        EXPECT_EQ(match_test::fakes().calls, expected);
    }
}

TEST_F(Lineup, TheMatchsDisplayObjectsAreMarked) {
    // Three loaded images keyed by class; only the match's two are locked.
    constexpr uint32_t images = 0x806F6000;
    // The image that is not the match's stands between the other two, so the walk has to pass it
    // and go on to the last.
    const uint16_t keys[] = {0x520A, 0x1234, 0x520B};
    word(rdram, main_segment::image_loaded_list) = images;
    for (uint32_t n = 0; n < 3; ++n) {
        const uint32_t record = images + 0x40 * n;
        word(rdram, record + main_segment::image::next) = n < 2 ? record + 0x40 : 0;
        half(rdram, record + main_segment::image::key) = keys[n];
        half(rdram, record + main_segment::image::flags) = 0x10;
    }
    call(ovl_a_func_80302F54);
    // Locking adds the lowest bit and keeps the 0x10 already there.
    const uint16_t expected[] = {0x11, 0x10, 0x11};
    for (uint32_t n = 0; n < 3; ++n)
        EXPECT_EQ(half(rdram, images + 0x40 * n + main_segment::image::flags), expected[n]) << n;
}

} // namespace
