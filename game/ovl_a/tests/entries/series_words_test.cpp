// The stand-alone play's words on crafted console RAM: the result applied to
// down and distance for every end of a play, the ball's spot snapped to the
// yard grid, and the human slots given the flagged players of side 0's play.
#include "src/entries/series_words.hpp"

#include <ovl_a/names.hpp>
#include <ovl_a/result_names.hpp>

#include <velmor_test/console_ram.hpp>
#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace ovl_a;
using dideve::memory::word;

constexpr uint32_t none = 0xFFFFFFFF;
// A marker planted in last_ball_holder before the slots are assigned, so that a stray write to
// that word shows up.
constexpr uint32_t untouched = 0x5A5A5A5A;

class SeriesWords : public testing::Test {
protected:
    velmor_test::ConsoleRam ram;
    uint8_t* rdram = ram.rdram();
    dideve_context ctx = velmor_test::make_call_context({});

    // Reads the word as signed, because the tables expect values such as a down of -1.
    int32_t at(uint32_t address) { return static_cast<int32_t>(word(rdram, address)); }
};

// The first three values after the name are planted before the call; the others are what the words
// must hold after it.
struct ResultCase {
    const char* name;
    uint32_t reason;
    int32_t yard; // where the play left the ball
    uint32_t first_downs_off;
    // The clamp to 1..99 shows in -5 giving 1 and 120 giving 99, while a touchdown or the
    // two-point code leaves 100.
    int32_t result_yard; // kept on the field
    int32_t down;
    int32_t scrimmage;
    // The new line is 30 yards past the new scrimmage, so 55 gives 85. It is 100 from a scrimmage
    // of 70 on, or when first downs are switched off.
    int32_t to_gain;
    uint32_t offence;
    uint32_t first_down_made;
};

// Every case starts at second down on the 20, 30 yards to gain, side 1
// with the ball after a play that side 0 began with it.
TEST_F(SeriesWords, ResultsMoveDownAndDistance) {
    // Yards count toward the goal of the side with the ball, so a change of sides mirrors them:
    // reason 12 at the 40 starts the other side at 100 - 40 = 60, and reason 9 ignores the spot
    // and mirrors the old line, 100 - 20 = 80. Reason 13 at the 99 would mirror to 1 and is moved
    // out to the 20.
    const ResultCase cases[] = {
        {"short of the line", 0, 35, 0, 35, 3, 35, 50, 1, 0},
        {"short of the line, late code", 6, 49, 0, 49, 3, 49, 50, 1, 0},
        {"first down", 6, 55, 0, 55, 1, 55, 85, 1, 1},
        {"first down at 70 is goal to go", 0, 70, 0, 70, 1, 70, 100, 1, 1},
        {"first down past 70", 0, 75, 0, 75, 1, 75, 100, 1, 1},
        {"first down without first downs", 0, 55, 1, 55, 1, 55, 100, 1, 1},
        {"touchdown: the try from the 10", 1, 40, 1, 100, -1, 90, 100, 1, 0},
        {"two-point code keeps 100", 11, 3, 0, 100, 2, 20, 50, 0, 0},
        {"kept, clamped up to 1", 2, -5, 0, 1, 2, 20, 50, 1, 0},
        {"kept, clamped down to 99", 8, 120, 0, 99, 2, 20, 50, 1, 0},
        {"ball back to the snap's side", 3, 30, 0, 30, 2, 20, 50, 0, 0},
        {"ball back, field goal code", 7, 30, 0, 30, 2, 20, 50, 0, 0},
        {"ball back, code 10", 10, 30, 0, 30, 2, 20, 50, 0, 0},
        {"return: a new series", 4, 60, 0, 60, 1, 60, 90, 1, 0},
        {"return without first downs", 4, 60, 1, 60, 1, 60, 100, 1, 0},
        {"incomplete pass", 5, 20, 0, 20, 3, 20, 50, 0, 0},
        {"possession flips at the old line", 9, 44, 0, 44, 1, 80, 100, 0, 0},
        {"other side at the spot", 12, 40, 0, 40, 1, 60, 90, 1, 0},
        {"other side at the spot, no first downs", 12, 40, 1, 40, 1, 60, 100, 1, 0},
        {"other side at the spot", 13, 50, 0, 50, 1, 50, 80, 1, 0},
        {"other side at its 20 from the 99", 13, 99, 0, 99, 1, 20, 50, 1, 0},
        {"other side at its 20 from past the 99", 13, 130, 0, 99, 1, 20, 50, 1, 0},
        {"kickoff restart goes to the other side", 14, 33, 0, 33, 1, 40, 70, 1, 0},
        {"kickoff restart without first downs", 14, 33, 1, 33, 1, 40, 100, 1, 0},
        {"touchback", 15, 3, 0, 3, 1, 20, 50, 1, 0},
        {"touchback without first downs", 15, 3, 1, 3, 1, 20, 100, 1, 0},
        {"an unknown end changes nothing", 16, 45, 0, 45, 2, 20, 50, 1, 0},
    };
    // The routine overwrites the words it reads, and all cases share one console RAM, so each case
    // plants the whole set again.
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.name);
        word(rdram, end_reason) = c.reason;
        word(rdram, ball_spot) = static_cast<uint32_t>(c.yard);
        word(rdram, no_first_downs_code) = c.first_downs_off;
        word(rdram, down) = 2;
        word(rdram, scrimmage_yard) = 20;
        word(rdram, first_down_yard) = 50;
        // The two sides differ on purpose: an offence of 0 afterwards shows that the ball went
        // back to the side that snapped it.
        word(rdram, offense_team) = 1;
        word(rdram, snap_offense_team) = 0;
        // Cleared so that a 1 found afterwards can come from this case alone.
        word(rdram, first_down_made) = 0;
        apply_series_result(rdram);
        EXPECT_EQ(at(ball_spot), c.result_yard);
        EXPECT_EQ(at(down), c.down);
        EXPECT_EQ(at(scrimmage_yard), c.scrimmage);
        EXPECT_EQ(at(first_down_yard), c.to_gain);
        EXPECT_EQ(word(rdram, offense_team), c.offence);
        EXPECT_EQ(word(rdram, first_down_made), c.first_down_made);
    }
}

TEST_F(SeriesWords, SeriesStartGivesGoalToGoFromThe70) {
    // The pairs stand on both sides of the limit: 69 + 30 is 99, 70 + 30 is just 100, and 80 + 30
    // would be 110 but stops at 100.
    const std::array<std::array<int32_t, 2>, 4> starts{{{20, 50}, {69, 99}, {70, 100}, {80, 100}}};
    for (const auto& [scrimmage, to_gain] : starts) {
        SCOPED_TRACE(scrimmage);
        word(rdram, scrimmage_yard) = static_cast<uint32_t>(scrimmage);
        // The same code makes apply_series_result put the line at 100, yet here a start on the 20
        // must still give 50.
        word(rdram, no_first_downs_code) = 1; // not asked at the start
        set_up_series_words(rdram, 0x80600000, 0x80600040, 1);
        EXPECT_EQ(at(first_down_yard), to_gain);
        EXPECT_EQ(at(line_to_gain_display), to_gain);
    }
    // Checked once after the loop, since the plays, the side and the phase are the same for each
    // start.
    EXPECT_EQ(word(rdram, side_play + 4), 0x80600000u) << "side 1 runs the first play";
    EXPECT_EQ(word(rdram, side_play), 0x80600040u);
    EXPECT_EQ(word(rdram, ball_carrier), 8u);
    EXPECT_EQ(word(rdram, period_index), 1u);
    EXPECT_EQ(word(rdram, play_state), static_cast<uint32_t>(phase_match_start));
}

TEST_F(SeriesWords, BallSnapsToTheYardGrid) {
    struct Case {
        float x;
        uint32_t offence;
        int32_t tenths; // whole yards from midfield, toward zero
        // The yard is 50 plus the whole yards for side 0 and 50 minus them for side 1: x = 250 is
        // 32 whole yards, which is yard 18 for side 1.
        int32_t yard;
    };
    // The yard of a whole yard's x is that yard itself: 1/7.8 rounded to
    // the nearest single.
    const Case cases[] = {
        {100.5f, 0, 12, 62}, {-100.5f, 1, -12, 62}, {-7.7f, 0, 0, 50},   {7.8f, 0, 0, 50},
        {78.0f, 0, 10, 60},  {-78.0f, 1, -10, 60},  {250.0f, 1, 32, 18}, {390.0f, 0, 50, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        word(rdram, offense_team) = c.offence;
        // Console RAM holds the spot as the bits of a single, so it is cast in both directions
        // rather than converted.
        word(rdram, ball_spot_x) = std::bit_cast<uint32_t>(c.x);
        EXPECT_EQ(snap_ball_to_yard(rdram), c.yard);
        // The ball itself moves too: 100.5 is 12.88 yards, cut to 12, so x becomes 12 * 7.8 =
        // 93.6.
        EXPECT_EQ(std::bit_cast<float>(word(rdram, ball_spot_x)), static_cast<float>(c.tenths) * 7.8f);
    }
}

TEST_F(SeriesWords, HumanSlotsTakeTheFlaggedPlayers) {
    constexpr uint32_t play = 0x80600000;
    constexpr uint32_t entries = 0x80600100;
    word(rdram, side_play) = play;
    // The play's first word points to its table of entries, 20 bytes each; the entry's index is
    // the player number expected in a slot.
    word(rdram, play) = entries;
    // Entry 2 is the first human's, entry 5 the second's; the flags are
    // the low byte of the entry's word at +0x10.
    word(rdram, entries + 20 * 2 + 0x10) = 0x08;
    word(rdram, entries + 20 * 5 + 0x10) = 0x10;
    word(rdram, offense_team) = 1; // the lead is the default teammate
    struct Case {
        const char* name;
        uint32_t four_players;
        uint32_t humans;
        uint32_t default_lead;
        std::array<uint32_t, 4> slots;
    };
    // With four players, bit n of the mask is slot n: mask 3 fills slots 0 and 1, and the default
    // lead says which of them gets player 2. Mask 0xC names slots 2 and 3, which get nobody. With
    // two players, slot 0 takes player 2 for either mask.
    const Case cases[] = {
        {"two players", 0, 1, 0, {2, none, none, none}},
        {"two players, no human on side 0", 0, 2, 0, {2, none, none, none}},
        {"four players, first slot", 1, 1, 0, {2, none, none, none}},
        {"four players, second slot", 1, 2, 0, {none, 2, none, none}},
        {"two humans, first leads", 1, 3, 0, {2, 5, none, none}},
        {"two humans, second leads", 1, 3, 1, {5, 2, none, none}},
        {"four players, nobody on side 0", 1, 0xC, 0, {none, none, none, none}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        word(rdram, four_player_mode) = c.four_players;
        word(rdram, human_slots) = c.humans;
        word(rdram, default_lead_teammate) = c.default_lead;
        word(rdram, last_ball_holder) = untouched;
        // Filled with a player number that no case expects, so an empty slot passes when the
        // routine has written none to it, not when it was merely skipped.
        for (uint32_t slot = 0; slot < 4; ++slot)
            word(rdram, controlled_player + 4 * slot) = 9;
        assign_series_slots(rdram, &ctx);
        for (uint32_t slot = 0; slot < 4; ++slot)
            EXPECT_EQ(word(rdram, controlled_player + 4 * slot), c.slots[slot]) << "slot " << slot;
        // A slot index of -1 would land on this word.
        EXPECT_EQ(word(rdram, last_ball_holder), untouched) << "the word before the slot table";
    }
}

} // namespace
