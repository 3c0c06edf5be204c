// The matchup learning after each play on crafted console RAM: which plays
// learn, by how much each way a play ends counts, how a run of results moves
// a pair's level, and that no pair's level touches another's.
#include "play_call_data.hpp"

#include <ovl_a/functions.hpp>
#include <ovl_a/play_call_names.hpp>

#include <main_segment/names.hpp>

#include <velmor_test/console_ram.hpp>
#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace ovl_a;
using namespace match_test;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

// A play record address that the cases put in a side's slot instead of a listed play's record, so
// that looking it up in the team's list finds nothing.
constexpr uint32_t not_listed = 0x80299990;

class MatchupLearning : public ::testing::Test {
protected:
    velmor_test::ConsoleRam ram;
    uint8_t* rdram = ram.rdram();

    // Slot 0 is human, and side 0 has the ball both at the snap and after the play. Tests that
    // loop over cases call this again between them, so it must also put the pair levels back to
    // their start of 1; the pair-by-pair test depends on that.
    void SetUp() override {
        lay_out_play_lists(rdram);
        word(rdram, human_slots) = 0x1;
        word(rdram, snap_offense_team) = 0;
        word(rdram, offense_team) = 0;
    }

    // The play that side 0 ran from offence position o against side 1's
    // defence position d, ending by `reason`.
    void stock_play(uint32_t o, uint32_t d, uint32_t reason = 0, int32_t gain = 3) {
        // Each side's play is one word, side 0's first and side 1's 4 bytes on. Both are
        // overwritten here, so a test that wants a custom or unlisted play has to replace the word
        // after this call.
        word(rdram, side_play) = offense_record(offense_number(o));
        word(rdram, side_play + 4) = defense_record(defense_number(d));
        word(rdram, end_reason) = reason;
        // Cleared on every call, so a case with a first down sets the flag after stock_play and
        // before learn.
        word(rdram, first_down_made) = 0;
        word(rdram, snap_yard) = 30;
        // The gain is the distance from the snap yard to the new line of scrimmage: a gain of 12
        // leaves 42, and a loss of 4 leaves 26.
        word(rdram, scrimmage_yard) = static_cast<uint32_t>(30 + gain);
    }

    // The learning takes no arguments. It reads the plays, the end reason and the yards from
    // console RAM, so everything must be in place before this call.
    void learn() {
        dideve_context ctx = velmor_test::make_call_context({});
        ovl_a_func_80331A4C(rdram, &ctx);
    }

    // The counters are halfwords indexed by the play's position in the team's list, not by its
    // play number.
    uint32_t offense_uses(uint32_t o) { return half(rdram, offense_play_uses + 2 * o); }
    uint32_t defense_uses(uint32_t d) { return half(rdram, defense_play_uses + 2 * d); }
    void set_score(uint32_t o, uint32_t d, int8_t score) {
        // Scores are signed bytes in rows of eight defence positions, one row for each offence
        // position. Pair 7, 5 sits at offset 61.
        byte(rdram, matchup_scores + 8 * o + d) = static_cast<uint8_t>(score);
    }
};

// The steps share one pair and build on each other, so their order matters. A play moves the score
// by one; at 2 the level rises and at -2 it falls, and the score returns to 0. From level 1 and
// score 0, two held plays give scores 1 and then 0 with level 2, and the next two plays won by the
// offence give -1 and then 0 with level 1. At level 0 a further step down is refused, so the last
// touchdown leaves the score at -1.
TEST_F(MatchupLearning, HeldShortTwiceRaisesTheLevelAndFirstDownsLowerIt) {
    struct Step {
        const char* name;
        uint32_t reason;
        int32_t gain;
        bool first_down;
        uint32_t level;
        int32_t score;
    };
    const Step steps[] = {
        {"held to 3 yards", 0, 3, false, 1, 1},
        {"held to no gain", 6, 0, false, 2, 0},
        {"a first down", 0, 12, true, 2, -1},
        {"a 25-yard gain", 0, 25, false, 1, 0},
        {"a touchdown", 1, 40, false, 1, -1},
        {"a two-point try made", 11, 3, false, 0, 0},
        {"another touchdown at level 0", 1, 40, false, 0, -1},
        {"a touchdown with the score at -1 and level 0", 1, 40, false, 0, -1},
    };
    // The counters are compared with the running total, so they must start at zero and rise by one
    // for each play, whichever side the play counts for.
    uint32_t plays = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        stock_play(4, 2, step.reason, step.gain);
        word(rdram, first_down_made) = step.first_down ? 1 : 0;
        learn();
        ++plays;
        EXPECT_EQ(stock_level_of(rdram, 4, 2), step.level);
        EXPECT_EQ(stock_score_of(rdram, 4, 2), step.score);
        EXPECT_EQ(offense_uses(4), plays);
        EXPECT_EQ(defense_uses(2), plays);
    }
}

// A first down counts for the offence even on a gain of 5. Without one, reasons 0 and 6 go by
// yards: up to 9 counts for the defence, 10 to 20 for nobody, and 21 or more for the offence. The
// other reasons decide without regard to yards, and reason 4 teaches something only when the ball
// changes hands.
TEST_F(MatchupLearning, EachWayAPlayEndsCountsForOneSide) {
    struct Case {
        const char* name;
        uint32_t reason;
        int32_t gain;
        bool first_down;
        bool possession_changed;
        int32_t score; // after one play from a score of 0
    };
    const Case cases[] = {
        {"a first down", 0, 5, true, false, -1},
        {"a gain of 9", 0, 9, false, false, 1},
        {"a loss", 6, -4, false, false, 1},
        {"a gain of 10", 0, 10, false, false, 0},
        {"a gain of 15", 6, 15, false, false, 0},
        {"a gain of 20", 0, 20, false, false, 0},
        {"a gain of 21", 0, 21, false, false, -1},
        {"reason 1", 1, 0, false, false, -1},
        {"reason 11", 11, 0, false, false, -1},
        {"reason 2", 2, 0, false, false, 1},
        {"reason 3", 3, 0, false, false, 1},
        {"reason 5", 5, 0, false, false, 1},
        {"reason 10", 10, 0, false, false, 1},
        {"reason 4 with the ball lost", 4, 0, false, true, 1},
        {"reason 4 with the ball kept", 4, 0, false, false, 0},
        {"reason 8", 8, 0, false, false, 0},
        {"reason 16", 16, 0, false, false, 0},
        {"reason 7", 7, 0, false, false, 0},
        {"reason 9", 9, 0, false, false, 0},
        {"reason 12", 12, 0, false, false, 0},
        {"reason 15", 15, 0, false, false, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The score restarts at 0 for each case, so one play can move it to 1 or -1 at most and
        // the level has to stay at 1.
        set_score(7, 5, 0);
        stock_play(7, 5, test.reason, test.gain);
        word(rdram, first_down_made) = test.first_down ? 1 : 0;
        // The snap side stays 0 from SetUp, so a 1 here means the other side has the ball after
        // the play.
        word(rdram, offense_team) = test.possession_changed ? 1 : 0;
        // The use counter is not reset between cases, so the check is against its value just
        // before the play.
        const uint32_t uses = offense_uses(7);
        learn();
        EXPECT_EQ(stock_score_of(rdram, 7, 5), test.score);
        EXPECT_EQ(stock_level_of(rdram, 7, 5), 1u);
        // Every stock play is counted, whether or not it teaches anything.
        EXPECT_EQ(offense_uses(7), uses + 1);
    }
}

// Level 3 is the top. The play counts for the defence and would take the score from 1 to 2, but as
// the level can't rise the score stays at 1 and is not reset to 0.
TEST_F(MatchupLearning, ALevelAtItsEndKeepsTheScore) {
    set_stock_level(rdram, 3, 6, 3);
    set_score(3, 6, 1);
    stock_play(3, 6, 2);
    learn();
    EXPECT_EQ(stock_level_of(rdram, 3, 6), 3u);
    EXPECT_EQ(stock_score_of(rdram, 3, 6), 1);
}

// The expected counts show how far the learning gets. Without a human, or with an unlisted offence
// play, neither counter moves, even though the defence's play is listed in the second case. With
// only the defence unlisted, the offence's use is still counted, but the pair learns nothing.
TEST_F(MatchupLearning, PlaysOutsideTheListsAndMatchesWithoutHumansLearnNothing) {
    struct Case {
        const char* name;
        uint32_t humans;
        bool offence_listed;
        bool defence_listed;
        uint32_t offence_uses;
    };
    const Case cases[] = {
        {"no human slot", 0, true, true, 0},
        {"an offence play not in the team's list", 1, false, true, 0},
        {"a defence play not in the team's list", 1, true, false, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetUp();
        half(rdram, offense_play_uses + 2 * 2) = 0;
        half(rdram, defense_play_uses + 2 * 1) = 0;
        set_score(2, 1, 0);
        word(rdram, human_slots) = test.humans;
        stock_play(2, 1, 2);
        // The replacements come after stock_play, which fills both sides' words with listed
        // records.
        if (!test.offence_listed)
            word(rdram, side_play) = not_listed;
        if (!test.defence_listed)
            word(rdram, side_play + 4) = not_listed;
        learn();
        EXPECT_EQ(offense_uses(2), test.offence_uses);
        EXPECT_EQ(defense_uses(1), 0u);
        EXPECT_EQ(stock_score_of(rdram, 2, 1), 0);
    }
}

// The defence's play is looked up in the list of the offence side's team.
TEST_F(MatchupLearning, TheDefenceIsFoundInTheOffenceTeamsList) {
    // The same play number stands at position 1 in one team's list and position 6 in the other's,
    // so the counter that moves tells which list was searched.
    byte(rdram, defense_lists + defense_list_stride * away_team + 1) = 9;
    byte(rdram, defense_lists + defense_list_stride * home_team + 6) = 9;
    stock_play(0, 0, 2);
    word(rdram, side_play + 4) = defense_record(9);
    learn();
    EXPECT_EQ(defense_uses(6), 1u);
    EXPECT_EQ(defense_uses(1), 0u);
    EXPECT_EQ(stock_score_of(rdram, 0, 6), 1);
}

// Every pair keeps its level apart: raising one pair's level changes no
// other pair's, and no use counter beyond the pair's own two.
TEST_F(MatchupLearning, NoPairsLevelChangesAnothers) {
    for (uint32_t o = 0; o < offense_list_size; ++o) {
        for (uint32_t d = 0; d < defense_list_size; ++d) {
            SCOPED_TRACE(testing::Message() << "pair " << o << ", " << d);
            SetUp();
            for (uint32_t k = 0; k < offense_list_size; ++k)
                half(rdram, offense_play_uses + 2 * k) = 0;
            for (uint32_t i = 0; i < defense_list_size; ++i)
                half(rdram, defense_play_uses + 2 * i) = 0;
            // Two plays that count for the defence are what it takes to go from level 1 to 2.
            for (uint32_t step = 0; step < 2; ++step) {
                stock_play(o, d, 3);
                learn();
            }
            uint32_t changed = 0;
            for (uint32_t k = 0; k < offense_list_size; ++k)
                for (uint32_t i = 0; i < defense_list_size; ++i)
                    changed += stock_level_of(rdram, k, i) != 1 ? 1 : 0;
            // The pair itself must be at 2, and with the total of changed pairs at 1 no other pair
            // can have moved. These are ASSERTs so that one fault does not repeat through every
            // remaining pair.
            ASSERT_EQ(stock_level_of(rdram, o, d), 2u);
            ASSERT_EQ(changed, 1u);
            for (uint32_t k = 0; k < offense_list_size; ++k)
                ASSERT_EQ(offense_uses(k), k == o ? 2u : 0u) << "offence " << k;
            for (uint32_t i = 0; i < defense_list_size; ++i)
                ASSERT_EQ(defense_uses(i), i == d ? 2u : 0u) << "defence " << i;
        }
    }
}

// A human's custom plays learn in the tables of his slot, a custom defence
// with the sign turned: a play that counts for the defence lowers its score.
TEST_F(MatchupLearning, CustomPlaysLearnInTheCallersSlot) {
    struct Case {
        const char* name;
        uint32_t humans;
        uint32_t default_lead;
        bool custom_offence; // else a custom defence by side 1
        uint32_t stock_index;
        // The slot whose tables must move, or none when no human controls the side that ran the
        // custom play.
        std::optional<uint32_t> slot;
    };
    const Case cases[] = {
        {"the offence's one human", 0x2, 0, true, 5, 1},
        {"the offence's lead of two", 0x3, 1, true, 7, 1},
        {"the offence's first of two", 0x3, 0, true, 0, 0},
        {"a custom offence without a human on its side", 0x4, 0, true, 3, std::nullopt},
        {"the defence's human", 0x9, 0, false, 3, 3},
        {"the defence's human against offence index 25", 0x4, 0, false, 25, 2},
    };
    constexpr int16_t cell = 2;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetUp();
        // A bit for each slot. With four_player_mode at 0, the cases place slots 0 and 1 on side 0
        // and slots 2 and 3 on side 1: 0x9 has humans in slots 0 and 3, and the custom defence
        // teaches slot 3.
        word(rdram, human_slots) = test.humans;
        word(rdram, default_lead_teammate) = test.default_lead;
        word(rdram, main_segment::four_player_mode) = 0;
        // One halfword for each side tells which cell of the custom play tables its last play came
        // from.
        half(rdram, last_own_play_cell) = static_cast<uint16_t>(cell);
        half(rdram, last_own_play_cell + 2) = static_cast<uint16_t>(cell);
        // 0x55 is four two-bit fields of 1, so every packed level starts at 1 and a write to a
        // wrong field shows up.
        for (uint32_t slot = 0; slot < 4; ++slot)
            for (uint32_t offset = 0; offset < 0x80; ++offset)
                byte(rdram, stats_record(slot) + offset) = 0x55;
        for (uint32_t at = own_defense_scores; at < own_offense_scores + 4 * 72; ++at)
            byte(rdram, at) = 0;
        for (uint32_t at = own_defense_high_levels; at < own_defense_high_levels + 36; ++at)
            byte(rdram, at) = 0x55;
        // Two plays that count for the defence move the level one step: up to 2 for a custom
        // offence, down to 0 for a custom defence.
        for (uint32_t step = 0; step < 2; ++step) {
            if (test.custom_offence) {
                stock_play(0, test.stock_index, 2);
                word(rdram, side_play) = own_play_records;
            } else {
                stock_play(test.stock_index, 0, 2);
                word(rdram, side_play + 4) = own_defense_play;
            }
            learn();
        }
        // Which bytes moved, by the tables' layouts.
        for (uint32_t slot = 0; slot < 4; ++slot) {
            const bool learner = test.slot == slot;
            const uint32_t r = stats_record(slot);
            if (test.custom_offence) {
                const uint32_t d = test.stock_index;
                // A custom offence has two bytes for each cell, holding eight two-bit levels. For
                // d = 5 in cell 2 the byte is r + 0x43 and the level is in bits 2 and 3.
                const uint32_t level_byte = r + 0x3E + 2 * cell + d / 4;
                EXPECT_EQ((byte(rdram, level_byte) >> (2 * (d % 4))) & 3, learner ? 2u : 1u) << "slot " << slot;
                // The other three levels in the same byte must keep their starting value.
                EXPECT_EQ(byte(rdram, level_byte) & ~(3u << (2 * (d % 4))), 0x55u & ~(3u << (2 * (d % 4))));
            } else {
                const uint32_t o = test.stock_index;
                // A custom defence has six bytes for each cell, enough for offence positions 0 to
                // 23. Higher positions go in a separate table with nine bytes for each slot, one
                // for each cell: position 25 for slot 2 and cell 2 is at offset 20, bits 2 and 3.
                const uint32_t level_byte =
                    o < 24 ? r + 8 + 6 * cell + o / 4 : own_defense_high_levels + 9 * slot + cell;
                EXPECT_EQ((byte(rdram, level_byte) >> (2 * (o % 4))) & 3, learner ? 0u : 1u) << "slot " << slot;
                // The next cell's bytes are its own.
                EXPECT_EQ(byte(rdram, r + 8 + 6 * (cell + 1)), 0x55u);
            }
        }
        // The stock tables learn nothing from a custom play; the stock side's
        // use counter still counts.
        EXPECT_EQ(stock_score_of(rdram, 0, test.stock_index < 8 ? test.stock_index : 0), 0);
        if (test.custom_offence)
            EXPECT_EQ(defense_uses(test.stock_index), 2u);
        else
            EXPECT_EQ(offense_uses(test.stock_index), 2u);
    }
}

// Slots 0 and 2 put a human on each side, so either could learn. With no listed play on either
// side there is no position to learn against, so the levels, scores and defence counters must all
// stay as they were.
TEST_F(MatchupLearning, TwoCustomPlaysLearnNothing) {
    half(rdram, last_own_play_cell) = 1;
    half(rdram, last_own_play_cell + 2) = 1;
    word(rdram, human_slots) = 0x5;
    for (uint32_t slot = 0; slot < 4; ++slot)
        for (uint32_t offset = 0; offset < 0x80; ++offset)
            byte(rdram, stats_record(slot) + offset) = 0x55;
    stock_play(0, 0, 2);
    word(rdram, side_play) = own_play_records;
    word(rdram, side_play + 4) = own_defense_play;
    learn();
    for (uint32_t slot = 0; slot < 4; ++slot)
        for (uint32_t offset = 0; offset < 0x80; ++offset)
            ASSERT_EQ(byte(rdram, stats_record(slot) + offset), 0x55u);
    for (uint32_t at = own_defense_scores; at < own_offense_scores + 4 * 72; ++at)
        ASSERT_EQ(byte(rdram, at), 0u);
    for (uint32_t i = 0; i < defense_list_size; ++i)
        EXPECT_EQ(defense_uses(i), 0u);
}

} // namespace
