// Route programs walked into polylines, and the called play read from
// crafted console RAM into ribbons placed where the receivers stand.
#include "play_ram.hpp"
#include "play_records.hpp"

#include <presentation/play_art.hpp>

#include <divederirid/context.hpp>
#include <ovl_a/play_menu_names.hpp>
#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

namespace {

using playart::Point;
using presentation_test::PlayRam;

constexpr uint32_t route_at = dideve::memory::console_base + 0x200000;

// A route program laid out word by word from route_at; other addresses are
// unreadable.
playart::Reader program(const std::vector<int32_t>& words) {
    // The lambda holds its own copy of the words, so the reader stays usable after the caller's
    // temporary vector is gone. A failed read returns false and leaves value as it was.
    return [words](uint32_t address, int32_t& value) {
        if (address < route_at || address >= route_at + 4 * words.size() || address % 4 != 0)
            return false;
        value = words[(address - route_at) / 4];
        return true;
    };
}

// A full turn is 1024 heading steps, so 256 is a quarter turn and 64 is 22.5 degrees. The walk
// subtracts the sine, which is why heading 256 leads to negative y; mirroring turns the sign
// round.
float heading_cos(int h) { return std::cos(static_cast<float>(h) * 2 * std::numbers::pi_v<float> / 1024); }
float heading_sin(int h) { return std::sin(static_cast<float>(h) * 2 * std::numbers::pi_v<float> / 1024); }

TEST(RouteWalk, ProgramsBecomePolylines) {
    struct Case {
        const char* name;
        // A command kind followed by its operands: 2 sets the heading, 4 runs a distance and 3
        // runs to an x.
        std::vector<int32_t> words;
        Point start;
        bool mirrored;
        playart::Cut cut;
        std::vector<Point> points;
    };
    // A hundred runs of one unit. The limit of 14 points is reached at x = 13, well before the 40
    // units of a full walk.
    std::vector<int32_t> long_program;
    for (int i = 0; i < 100; ++i)
        long_program.insert(long_program.end(), {4, 1});
    std::vector<Point> fourteen;
    for (int i = 0; i < 14; ++i)
        fourteen.push_back({static_cast<float>(i), 0});
    const float c64 = heading_cos(64);
    const float s64 = heading_sin(64);
    const float c40 = heading_cos(40);
    const float s40 = heading_sin(40);
    // Expected points follow from the limits. In the first case 10 units go out, the turn to 256
    // is the break, and the 20 that follow are clipped to 5. In the gentle turn, heading 40 is no
    // break, so after 12 units only 3 remain of the 15. The commands that draw nothing have 4s
    // among their operands, so skipping too few words would show up as an extra run.
    const Case cases[] = {
        {"first break: 10 out, then 5 after the cut",
         {2, 0, 4, 10, 2, 256, 4, 20},
         {0, 0},
         false,
         playart::cut_first_break,
         {{0, 0}, {10, 0}, {10, -5}}},
        {"full: clipped at exactly 40", {4, 50}, {0, 0}, false, playart::cut_full, {{0, 0}, {40, 0}}},
        {"run to an x along heading 256 is skipped",
         {2, 256, 3, 10, 4, 5},
         {0, 0},
         false,
         playart::cut_full,
         {{0, 0}, {0, -5}}},
        {"run to an x from the start's x", {3, 10}, {2, 1}, false, playart::cut_full, {{2, 1}, {10, 1}}},
        {"heading 64", {2, 64, 4, 10}, {0, 0}, false, playart::cut_full, {{0, 0}, {10 * c64, -10 * s64}}},
        {"mirrored heading 64", {2, 64, 4, 10}, {0, 0}, true, playart::cut_full, {{0, 0}, {10 * c64, 10 * s64}}},
        {"a block first", {8, 4, 10}, {3, 4}, false, playart::cut_full, {{3, 4}}},
        {"an unknown kind ends the route", {4, 3, 77, 4, 3}, {0, 0}, false, playart::cut_full, {{0, 0}, {3, 0}}},
        {"improvise ends the route", {4, 3, 5, 4, 3}, {0, 0}, false, playart::cut_full, {{0, 0}, {3, 0}}},
        {"commands without drawing take their words",
         {10, 4, 4, 4, 15, 4, 4, 16, 4, 1, 4, 2},
         {0, 0},
         false,
         playart::cut_full,
         {{0, 0}, {2, 0}}},
        {"tiny runs draw nothing", {4, 0, 4, 2}, {0, 0}, false, playart::cut_full, {{0, 0}, {2, 0}}},
        {"a walk keeps at most 14 points", long_program, {0, 0}, false, playart::cut_full, fourteen},
        {"a turn past the cut's heading stops undrawn",
         {4, 10, 2, 256, 4, 2, 2, 512, 4, 2},
         {0, 0},
         false,
         playart::cut_first_break,
         {{0, 0}, {10, 0}, {10, -2}}},
        {"a gentle turn is no cut; 15 in all",
         {4, 12, 2, 40, 4, 10},
         {0, 0},
         false,
         playart::cut_first_break,
         {{0, 0}, {12, 0}, {12 + 3 * c40, -3 * s40}}},
        {"the program runs off readable memory", {4, 3, 2}, {0, 0}, false, playart::cut_full, {{0, 0}, {3, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Point> walked = playart::walk(program(c.words), route_at, c.start, c.mirrored, c.cut);
        // The sizes have to match before the loop below indexes both vectors; a mismatch ends the
        // test here.
        ASSERT_EQ(walked.size(), c.points.size());
        for (std::size_t i = 0; i < walked.size(); ++i) {
            EXPECT_NEAR(walked[i].x, c.points[i].x, 1e-4) << i;
            EXPECT_NEAR(walked[i].y, c.points[i].y, 1e-4) << i;
        }
    }
    // A program that cannot be read at its first word still yields the start point, so the result
    // holds one point and is not empty.
    EXPECT_EQ(playart::walk(program({4, 3}), 0x80000000, {1, 1}, false, playart::cut_full).size(), 1u);
}

// One colour per receiver, matched by the same index as art.legs; distinct values show which route
// a primitive belongs to.
const uint32_t colours[3] = {0x11111111, 0x22222222, 0x33333333};

TEST(RouteArt, ReceiversRoutesArePlacedWhereTheyStandLeftToRight) {
    PlayRam ram;
    std::vector<playart::Prim> prims;
    const playart::ArtResult art =
        playart::build_art(ram.reader(), 0, playart::cut_full, playart::Style{}, colours, prims);
    ASSERT_EQ(art.reason, nullptr);
    EXPECT_EQ(art.play, PlayRam::play);
    EXPECT_EQ(art.flags, 0x40u);
    EXPECT_EQ(art.legs[0], 1);
    EXPECT_EQ(art.legs[1], 1);
    EXPECT_EQ(art.legs[2], 0) << "the right receiver's route is unreadable";
    // One quad and one head per single-leg route.
    ASSERT_EQ(prims.size(), 4u);
    // Primitives come receiver by receiver, quad then head: 0 and 1 belong to the first, 2 and 3
    // to the second.
    EXPECT_EQ(prims[0].vertices[0].rgba, colours[0]);
    EXPECT_EQ(prims[2].vertices[0].rgba, colours[1]);

    // Player 6 stands at (57.8, 35.6) with his spot below the formation's
    // middle: his heading 64 is mirrored, and the formation's y runs
    // against the field's z. The arrow's tip is where the walk ends.
    const playart::Vertex& tip6 = prims[1].vertices[2];
    // One route unit is 7.8 field units here, so 10 units along heading 64 move the tip by about
    // 72.1 in x and 29.8 in z, to roughly (129.9, 5.8).
    EXPECT_NEAR(tip6.x, 57.8f + 7.8f * 10 * heading_cos(64), 1e-3);
    EXPECT_NEAR(tip6.z, 35.6f - 7.8f * 10 * heading_sin(64), 1e-3);
    EXPECT_NEAR(tip6.y, 0.8f, 1e-6);
    // Player 4 stands at (42.2, 4.4) and runs 10 route units along x.
    const playart::Vertex& tip4 = prims[3].vertices[2];
    EXPECT_NEAR(tip4.x, 42.2f + 78, 1e-3);
    EXPECT_NEAR(tip4.z, 4.4f, 1e-3);
}

TEST(RouteArt, UnusableGameDataEndsWithItsReason) {
    struct Case {
        const char* name;
        // Changes one thing in otherwise usable memory; a lambda without captures converts to this
        // plain pointer.
        void (*spoil)(PlayRam&);
        // Null means the play is still expected to be drawn.
        const char* reason;
    };
    // The two kick cases differ only in bit 0x10: 0x02 is refused as a kick, while 0x12 goes
    // through.
    const Case cases[] = {
        {"no play record", [](PlayRam& r) { r.write_word(main_segment::side_play, 0x00001000); }, "no play record"},
        {"a field goal", [](PlayRam& r) { r.write_word(PlayRam::play + 4, 0x02); }, "a kick"},
        {"a fake kick", [](PlayRam& r) { r.write_word(PlayRam::play + 4, 0x12); }, nullptr},
        {"a NaN position",
         [](PlayRam& r) { r.put_float(playart::player_record(0, 3), std::numeric_limits<float>::quiet_NaN()); },
         "can't read the players or the formation"},
        {"every spot on one x",
         [](PlayRam& r) {
             // The seven spots lie 20 bytes apart. With the same x in all of them the formation
             // has no extent along x, and build_art gives a reason instead of ribbons.
             for (uint32_t i = 0; i < 7; ++i)
                 r.put_float(PlayRam::formation + 20 * i, 1.0f);
         },
         "can't place the formation"},
        {"every receiver blocks",
         [](PlayRam& r) {
             // Command 8 as the first word ends a route at its start. Two routes are enough, since
             // the third receiver's is unreadable already.
             r.write_word(PlayRam::routes + 0, 8);
             r.write_word(PlayRam::routes + 0x100, 8);
         },
         "no routes (blocks only)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh memory for each case, so what one spoils does not reach the next.
        PlayRam ram;
        c.spoil(ram);
        std::vector<playart::Prim> prims;
        const playart::ArtResult art =
            playart::build_art(ram.reader(), 0, playart::cut_full, playart::Style{}, colours, prims);
        if (c.reason == nullptr)
            EXPECT_EQ(art.reason, nullptr);
        else
            EXPECT_STREQ(art.reason, c.reason);
    }
}

TEST(RouteArt, PlaysAreNamedFromTheBookAndHumansBySteering) {
    velmor_test::ConsoleRam ram;
    // The formation table's entry 7 points at the play, and the name table is read at the same
    // index. The name is cut after 24 characters, which ends it at "DEE".
    ram.write_word(main_segment::match_formation_table + 4 * 7, 0x80250000);
    ram.write_word(ovl_a::mirrored_offense_names + 4 * 7, 0x80260000);
    ram.write_string(0x80260000, "SLANT RIGHT CROSSING DEEP AND LONG");
    EXPECT_EQ(playart::play_name(ram.rdram(), 0x80250000), "7 'SLANT RIGHT CROSSING DEE'");
    ram.write_word(ovl_a::mirrored_offense_names + 4 * 7, 0x00000010);
    EXPECT_EQ(playart::play_name(ram.rdram(), 0x80250000), "7 ''") << "a name pointer outside RAM";
    // An address that no table entry holds, even 4 bytes past one that does, is not a play from
    // the book.
    EXPECT_EQ(playart::play_name(ram.rdram(), 0x80250004), "custom");

    // All 14 player records, 0xB98 bytes apart, get -1 in the word at 0xB20, which counts as
    // nobody steering. One record with another value then makes its own side human and leaves the
    // other side as it was.
    for (uint32_t i = 0; i < 14; ++i)
        ram.write_word(playart::player_record(0, 0) + 0xB98 * i + 0xB20, 0xFFFFFFFF);
    EXPECT_FALSE(playart::human_side(ram.rdram(), 0));
    ram.write_word(playart::player_record(1, 6) + 0xB20, 3);
    EXPECT_FALSE(playart::human_side(ram.rdram(), 0));
    EXPECT_TRUE(playart::human_side(ram.rdram(), 1));
}

} // namespace
