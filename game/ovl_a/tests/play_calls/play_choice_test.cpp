// The computer's weighted choice of its play from the matchup tables, on
// crafted console RAM with a seeded generator: the base points and the
// exclusions when nothing has been learned, the weights of levels and
// scores, the opposing human's custom plays, and the fallback draw.
#include "play_call_data.hpp"
#include "seeded_draws.hpp"

#include <ovl_a/functions.hpp>
#include <ovl_a/play_call_names.hpp>

#include <boot/console_library_names.hpp>

#include <velmor_test/console_ram.hpp>
#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace ovl_a;
using namespace match_test;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

constexpr uint32_t table = 0x80410000;
constexpr uint32_t table_plays[] = {0x80298000, 0x80298024, 0x80298048, 0x8029806C, 0x80298090, 0x802980B4, 0x802980D8};
constexpr uint32_t stack_top = 0x80480000;

uint32_t profile_of(uint32_t slot) { return 0x80500000 + 0x2000 * slot; }

// The first seed from 1 on whose first draw below n is `t`.
uint32_t seed_drawing(uint32_t n, uint32_t t) {
    return seed_where([&](uint32_t first, uint32_t) { return first % n == t; });
}

class PlayChoice : public ::testing::Test {
protected:
    velmor_test::ConsoleRam ram;
    uint8_t* rdram = ram.rdram();

    void SetUp() override {
        lay_out_play_lists(rdram);
        word(rdram, offense_team) = 0;
        word(rdram, human_slots) = 0;
        // Every slot's menus hold every play; the learning knows nothing.
        for (uint32_t slot = 0; slot < 4; ++slot) {
            word(rdram, slot_profile + 4 * slot) = profile_of(slot);
            for (uint32_t k = 0; k < offense_list_size; ++k)
                byte(rdram, profile_of(slot) + profile::offense_list + k) = static_cast<uint8_t>(k);
            for (uint32_t i = 0; i < defense_list_stride; ++i)
                byte(rdram, profile_of(slot) + profile::defense_list + i) = static_cast<uint8_t>(i);
        }
        for (uint32_t n = 0; n < std::size(table_plays); ++n)
            word(rdram, table + 4 * n) = table_plays[n];
        word(rdram, first_down_yard) = 60;
        word(rdram, scrimmage_yard) = 30;
    }

    uint32_t choose(uint32_t count, uint32_t m) {
        dideve_context ctx = velmor_test::make_call_context({table, count, m}, stack_top);
        ovl_a_func_80330E98(rdram, &ctx);
        EXPECT_EQ(static_cast<uint32_t>(ctx.r29), stack_top) << "the frame is closed";
        return static_cast<uint32_t>(ctx.r2);
    }

    // Only `values` in a list of a slot's profile; the rest names no index.
    void only_in_list(uint32_t slot, uint32_t list, uint32_t size, std::vector<uint32_t> values) {
        for (uint32_t at = 0; at < size; ++at)
            byte(rdram, profile_of(slot) + list + at) = at < values.size() ? static_cast<uint8_t>(values[at]) : 0xFF;
    }

    void every_stock_level(uint32_t level) {
        for (uint32_t o = 0; o < offense_list_size; ++o)
            for (uint32_t d = 0; d < defense_list_size; ++d)
                set_stock_level(rdram, o, d, level);
    }
    void set_pair(uint32_t o, uint32_t d, uint32_t level, int8_t score) {
        set_stock_level(rdram, o, d, level);
        byte(rdram, matchup_scores + 8 * o + d) = static_cast<uint8_t>(score);
    }
};

// With nothing learned, each list position whose play number is below the
// table's count gets 74 points at its first place in the list; the draw is
// even over those the own menu holds.
TEST_F(PlayChoice, NothingLearnedDrawsEvenlyOverTheTablesPlaysOnTheMenu) {
    // The menu of the computer's slot (0) leaves out index 5; position 10
    // repeats position 3's play number.
    only_in_list(0, profile::offense_list, offense_list_size,
                 {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26});
    byte(rdram, offense_lists + offense_list_size * home_team + 10) = static_cast<uint8_t>(offense_number(3));
    // Positions 0-23 hold play numbers 1-24 (below the count 25), less 5 and 10.
    std::vector<uint32_t> scored;
    for (uint32_t position = 0; position < 24; ++position)
        if (position != 5 && position != 10)
            scored.push_back(position);
    const uint32_t total = 74 * static_cast<uint32_t>(scored.size());
    for (uint32_t t : {0u, 73u, 74u, 5 * 74u, 9 * 74u + 10, total - 1}) {
        SCOPED_TRACE(t);
        word(rdram, boot::rand_state) = seed_drawing(total, t);
        EXPECT_EQ(choose(25, 0), offense_record(offense_number(scored[t / 74])));
    }
}

TEST_F(PlayChoice, TheDefenceNeverDrawsTwoPlaysByWeight) {
    word(rdram, match_play_table + 4 * defense_number(1)) = never_drawn_defense;
    word(rdram, match_play_table + 4 * defense_number(2)) = long_yardage_defense;
    struct Case {
        const char* name;
        int32_t to_go;
        std::vector<uint32_t> scored; // positions
    };
    const Case cases[] = {
        {"19 yards to go", 19, {0, 3}},
        {"20 yards to go", 20, {0, 2, 3}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        word(rdram, first_down_yard) = static_cast<uint32_t>(30 + test.to_go);
        const uint32_t total = 74 * static_cast<uint32_t>(test.scored.size());
        for (uint32_t t = 0; t < total; t += 37) {
            word(rdram, boot::rand_state) = seed_drawing(total, t);
            const uint32_t position = test.scored[t / 74];
            EXPECT_EQ(choose(5, 1), position == 2 ? long_yardage_defense : defense_record(defense_number(position)));
        }
    }
}

// A pair at level 3 with score -1 is worth 1000 to the offence and 5000 to
// the defence, against the one play the opposing human has called.
TEST_F(PlayChoice, LevelsAndScoresWeighTheDraw) {
    struct Case {
        const char* name;
        uint32_t m;
        uint32_t humans;
        uint32_t best_o, best_d; // level 3, score -1
        uint32_t second_o,
            second_d; // level 2 (offence) or 1 (defence), score as below
        int8_t second_score;
        uint32_t best_worth, second_worth;
        uint32_t best_play, second_play;
    };
    const Case cases[] = {
        {"the offence", 0, 0x4, 2, 6, 7, 6, 0, 1000, 2000, offense_record(offense_number(2)),
         offense_record(offense_number(7))},
        {"the defence", 1, 0x1, 12, 3, 12, 5, 1, 5000, 3000, defense_record(defense_number(3)),
         defense_record(defense_number(5))},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetUp();
        word(rdram, human_slots) = test.humans;
        // What the other plays are worth to the chooser: nothing.
        every_stock_level(test.m == 0 ? 3 : 0);
        set_pair(test.best_o, test.best_d, 3, -1);
        set_pair(test.second_o, test.second_d, test.m == 0 ? 2 : 1, test.second_score);
        // The opposing human has called one play, once.
        if (test.m == 0) {
            only_in_list(2, profile::defense_list, defense_list_stride, {test.best_d});
            half(rdram, defense_play_uses + 2 * test.best_d) = 1;
        } else {
            only_in_list(0, profile::offense_list, offense_list_size, {test.best_o});
            half(rdram, offense_play_uses + 2 * test.best_o) = 1;
        }
        const uint32_t total = test.best_worth + test.second_worth;
        for (uint32_t t : {0u, test.best_worth - 1, test.best_worth, total - 1}) {
            SCOPED_TRACE(t);
            word(rdram, boot::rand_state) = seed_drawing(total, t);
            // A table of one play gives no base points.
            EXPECT_EQ(choose(1, test.m), t < test.best_worth ? test.best_play : test.second_play);
        }
    }
}

// The opposing human's custom offence cell 3 has beaten defence position 2;
// his stock play is scaled by the share of his stock picks, and the whole
// score of each play counts into the total twice, so a draw in the excess
// takes the table's fallback.
TEST_F(PlayChoice, AnOpponentsCustomPlaysWeighTheDefence) {
    word(rdram, human_slots) = 0x1;
    word(rdram, slot_own_plays) = 1;
    every_stock_level(0);
    only_in_list(0, profile::offense_list, offense_list_size, {4});
    half(rdram, offense_play_uses + 2 * 4) = 2;
    set_pair(4, 1, 1, 0); // 2000 · 2 / 2, then · (2 − 1) / 2 = 1000
    const uint32_t r = stats_record(0);
    half(rdram, r + play_stats::own_offense_picks) = 1;
    half(rdram, r + play_stats::offense_picks) = 2;
    half(rdram, r + play_stats::own_offense_cell_picks + 2 * 3) = 1;
    // Cell 3 against defence index 2: level 2 at bits 4-5 of byte 0x3E + 6.
    byte(rdram, r + play_stats::own_offense_levels + 2 * 3) = 2 << 4;
    byte(rdram, own_offense_scores + 8 * 3 + 2) = static_cast<uint8_t>(-1); // (4000 + 1000) · 1 / 2 · 1 / 1 = 2500
    const uint32_t total = 1000 + 1000 + 2500;
    struct Case {
        uint32_t t;
        uint32_t play;
    };
    const Case cases[] = {
        {0, defense_record(defense_number(1))},
        {999, defense_record(defense_number(1))},
        {1000, defense_record(defense_number(2))},
        {3499, defense_record(defense_number(2))},
        {3500, table_plays[0]},
        {total - 1, table_plays[0]},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.t);
        word(rdram, boot::rand_state) = seed_drawing(total, test.t);
        EXPECT_EQ(choose(1, 1), test.play);
    }
}

TEST_F(PlayChoice, ZeroPickCountersStartAtOneForTheChosenSide) {
    struct Case {
        uint32_t m;
        uint32_t humans;
        uint32_t slot;
        uint32_t set_fields[2];
        uint32_t kept_fields[2];
    };
    const Case cases[] = {
        {0,
         0x4,
         2,
         {play_stats::own_defense_picks, play_stats::defense_picks},
         {play_stats::own_offense_picks, play_stats::offense_picks}},
        {1,
         0x1,
         0,
         {play_stats::own_offense_picks, play_stats::offense_picks},
         {play_stats::own_defense_picks, play_stats::defense_picks}},
    };
    for (const Case& test : cases) {
        SetUp();
        word(rdram, human_slots) = test.humans;
        word(rdram, slot_own_plays + 4 * test.slot) = 1;
        const uint32_t r = stats_record(test.slot);
        for (uint32_t field = 0; field < 8; field += 2)
            half(rdram, r + field) = 0;
        word(rdram, boot::rand_state) = 1;
        choose(5, test.m);
        for (uint32_t field : test.set_fields)
            EXPECT_EQ(half(rdram, r + field), 1u) << "field " << field;
        for (uint32_t field : test.kept_fields)
            EXPECT_EQ(half(rdram, r + field), 0u) << "field " << field;
    }
}

} // namespace
