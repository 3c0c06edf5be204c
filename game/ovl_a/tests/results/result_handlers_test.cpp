// The play-result handlers on crafted console RAM: each case sets the way
// the play ended and expects the result code (and the possession and ball
// spot) the handler's rule gives.
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <velmor_test/console_ram.hpp>
#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

namespace {

using namespace ovl_a;
using dideve::memory::single;
using dideve::memory::word;

// Planted in end_reason before each call, so a row that expects it passes only if the handler
// leaves the word as it was.
constexpr uint32_t unchanged = 8;      // a result no handler gives
// Differs from the release values in the table, so a spot moved to the release can't be mistaken
// for one left alone.
constexpr float spot_marker = 1234.0f; // ball_spot_x before the handler

// The rows fill this by position, so a field added or moved here shifts the values of every row.
// The fields up to release are inputs, and the last three are what the console RAM must hold after
// the call.
struct Case {
    const char* name;
    dideve_func_t* handler;
    uint32_t ball_mode;
    int32_t spot;
    // Some rows give raw bits to show what a single bit changes: with ovl_a_func_80325A10 at spot
    // 0, 0x9 gives 15 but 0xB, which adds only 0x2, gives 2.
    uint32_t flags;
    uint32_t possession;
    float release;
    uint32_t result;
    // Equals possession unless the handler hands the ball over: a punt dead at the 100 turns 0
    // into 1, while a loose ball at the 0 after a turnover also gives 15 but keeps 0.
    uint32_t possession_after;
    // Either spot_marker, for a spot that was not moved, or the release x. With team 0, spot 5 is
    // beyond release yard 0 and expects -390; with release yard 5 it is not beyond, and the marker
    // stays.
    float spot_x_after;
};

TEST(ResultHandlers, EachLeavesTheResultItsRuleGives) {
    // The same inputs can give different results in different handlers: spot 0 with flags 0x1 is 2
    // from ovl_a_func_80325A10 but 15 from ovl_a_func_80325C70.
    const Case cases[] = {
        {"turnover keeps a new series", ovl_a_func_803259B0, 0, 40, flag_possession_changed, 0, 0, 4, 0, spot_marker},
        {"ball dead in the field", ovl_a_func_803259E0, 0, 40, 0, 0, 0, 0, 0, spot_marker},
        {"turned over near the own goal: touchback", ovl_a_func_80325A10, 0, 0, 0x9, 0, 0, 15, 0, spot_marker},
        {"carried beyond the own goal: safety", ovl_a_func_80325A10, 0, 0, 0xB, 0, 0, 2, 0, spot_marker},
        {"near the goal without a turnover: safety", ovl_a_func_80325A10, 0, 0, 0x1, 0, 0, 2, 0, spot_marker},
        {"touchdown", ovl_a_func_80325A38, 0, 100, 0, 1, 0, 1, 1, spot_marker},
        {"touchdown, the second routine", ovl_a_func_80325C98, 0, 100, 0, 1, 0, 1, 1, spot_marker},
        {"good place kick", ovl_a_func_80325A48, ball_place_kick, 70, flag_kick_good, 0, 0, 7, 0, spot_marker},
        {"missed place kick", ovl_a_func_80325A48, ball_place_kick, 70, 0, 0, 0, 9, 0, spot_marker},
        {"punt downed at the 1", ovl_a_func_80325A48, ball_punt, 1, 0, 0, 0, 13, 0, spot_marker},
        {"punt downed at the 0", ovl_a_func_80325A48, ball_punt, 0, 0, 0, 0, 2, 0, spot_marker},
        {"pass in the air", ovl_a_func_80325A48, ball_pass, 30, 0, 0, 0, 5, 0, spot_marker},
        {"incomplete pass", ovl_a_func_80325AA8, ball_pass, 30, 0, 0, 0, 5, 0, spot_marker},
        {"deflected pass", ovl_a_func_80325AA8, ball_deflected, 30, 0, 0, 0, 5, 0, spot_marker},
        {"punt dead at the 99", ovl_a_func_80325AA8, ball_punt, 99, 0, 0, 0, 12, 0, spot_marker},
        {"punt dead at the 100", ovl_a_func_80325AA8, ball_punt, 100, 0, 0, 0, 15, 1, spot_marker},
        {"missed kick in the air", ovl_a_func_80325AA8, ball_place_kick, 30, 0, 1, 0, 9, 1, spot_marker},
        {"kickoff ball: no result", ovl_a_func_80325AA8, ball_kickoff, 30, 0, 0, 0, unchanged, 0, spot_marker},
        {"loose ball at the 100", ovl_a_func_80325AA8, ball_pop_up, 100, 0, 0, 0, 15, 1, spot_marker},
        {"loose ball at the 0 after a turnover", ovl_a_func_80325AA8, ball_pop_up, 0, 0x9, 0, 0, 15, 0, spot_marker},
        {"loose ball at the 0", ovl_a_func_80325AA8, ball_pop_up, 0, 0, 0, 0, 2, 0, spot_marker},
        // Released at x -390 by team 0: release yard 0, so the spot moves
        // back to the release.
        {"loose ball beyond its release", ovl_a_func_80325AA8, ball_pop_up, 5, 0, 0, -390.0f, 6, 0, -390.0f},
        {"recovered loose ball after a turnover", ovl_a_func_80325AA8, ball_snap_or_pitch, 5, flag_possession_changed,
         0, -390.0f, 4, 0, -390.0f},
        // Team 1's release x is mirrored: -390 is its yard 100.
        {"loose ball short of its mirrored release", ovl_a_func_80325AA8, ball_pop_up, 5, 0, 1, -390.0f, 6, 1,
         spot_marker},
        // x -350 is yard 5 for team 0: not beyond it.
        {"loose ball at its release yard", ovl_a_func_80325AA8, ball_pop_up, 5, 0, 0, -350.0f, 6, 0, spot_marker},
        {"new series", ovl_a_func_80325C50, 0, 30, 0, 0, 0, 4, 0, spot_marker},
        {"new series, second", ovl_a_func_80325C60, 0, 30, 0, 0, 0, 4, 0, spot_marker},
        {"new series, third", ovl_a_func_80325CA8, 0, 30, 0, 0, 0, 4, 0, spot_marker},
        {"near the own goal only: touchback", ovl_a_func_80325C70, 0, 0, 0x1, 0, 0, 15, 0, spot_marker},
        {"beyond the own goal: safety", ovl_a_func_80325C70, 0, 0, 0x3, 0, 0, 2, 0, spot_marker},
        {"kickoff ball dead in the air", ovl_a_func_80325CB8, ball_kickoff, 30, 0, 0, 0, 14, 0, spot_marker},
        {"kickoff pop-up recovered", ovl_a_func_80325CB8, ball_pop_up, 30, 0, 0, 300.0f, 4, 0, spot_marker},
        {"kickoff pass ball: no result", ovl_a_func_80325CB8, ball_pass, 30, 0, 0, 0, unchanged, 0, spot_marker},
        {"empty cell", ovl_a_func_80325E2C, 0, 30, 0, 0, 0, unchanged, 0, spot_marker},
        {"empty cell, last", ovl_a_func_80325E84, 0, 30, 0, 0, 0, unchanged, 0, spot_marker},
        {"kick try good", ovl_a_func_80325E8C, 0, 30, 0, 0, 0, 10, 0, spot_marker},
        {"kick try good, second", ovl_a_func_80325E9C, 0, 30, 0, 0, 0, 10, 0, spot_marker},
        {"try turned over near the goal", ovl_a_func_80325EAC, 0, 0, 0x9, 0, 0, 10, 0, spot_marker},
        {"try ended in a safety", ovl_a_func_80325EAC, 0, 0, 0, 0, 0, 3, 0, spot_marker},
        {"two-point try", ovl_a_func_80325ED4, 0, 100, 0, 0, 0, 11, 0, spot_marker},
    };
    // One RAM serves all rows, so a word the loop doesn't set carries over from one row to the
    // next.
    velmor_test::ConsoleRam ram;
    uint8_t* rdram = ram.rdram();
    for (const Case& test : cases) {
        word(rdram, ball_mode) = test.ball_mode;
        word(rdram, ball_spot) = static_cast<uint32_t>(test.spot);
        word(rdram, play_flags) = test.flags;
        // Set again for each row because a handler may change it: the loose ball at the 100 leaves
        // 1, and the next row must start from 0.
        word(rdram, offense_team) = test.possession;
        single(rdram, release_x) = test.release;
        // Without this reset, the -390 left by "loose ball beyond its release" would let the next
        // row pass even if its handler never moved the spot.
        single(rdram, ball_spot_x) = spot_marker;
        // Without this reset, "kickoff ball: no result" would find the 9 left by the missed kick
        // before it.
        word(rdram, end_reason) = unchanged;
        // The spot goes in as the second argument as well as in ball_spot, so both agree whichever
        // one a handler reads. A new context for each row keeps registers from carrying over.
        dideve_context ctx = velmor_test::make_call_context({play_result_handlers, static_cast<uint32_t>(test.spot)});
        test.handler(rdram, &ctx);
        // A failed expectation doesn't stop the loop, so the remaining rows still run, and the
        // name tells which row failed.
        EXPECT_EQ(word(rdram, end_reason), test.result) << test.name;
        EXPECT_EQ(word(rdram, offense_team), test.possession_after) << test.name;
        // Exact comparison works because the expected values are whole numbers that a single holds
        // without rounding.
        EXPECT_EQ(single(rdram, ball_spot_x), test.spot_x_after) << test.name;
    }
}

} // namespace
