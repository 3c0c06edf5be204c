// A side's uniform textures with their painted jersey numbers, a match's
// textures, the face images, the texture segments and the display-list pair
// routine, on crafted RAM.
#include "figure_console.hpp"

#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace figure_test;

// A planted roster takes 15 * 60 = 900 bytes, so two of them 0x1000 apart do not overlap.
constexpr uint32_t rosters = 0x80560000;
constexpr uint32_t team_rosters = 0x80561000;
// The two areas lie 0x60E0 bytes apart. Within an area the fifteen slot images of 0x400 bytes fill
// the offsets up to 0x3C00, where the image of position 6 begins.
constexpr uint32_t side_0_area = 0x802BE4B0;
constexpr uint32_t side_1_area = 0x802C4590;

// Uniform image id of position p of a team's entry, distinct per table.
uint32_t uniform_id(uint32_t table, uint32_t team, uint32_t position) {
    // Team and position take one hex digit each: team 5, position 5 of the first table gives
    // 0x0A000155.
    return 0x0A000000 | (table == 0x80720E80 ? 0x100 : 0x200) | team << 4 | position;
}

class TeamTextures : public testing::Test {
protected:
    void SetUp() override {
        // Both tables are filled before each test, so an image id in a recorded load tells the
        // table, team and position it was read from.
        for (uint32_t table : {0x80720E80u, 0x80721380u})
            for (uint32_t team = 0; team < 8; ++team)
                for (uint32_t position = 0; position < 10; ++position)
                    f.word(table + 40 * team + 4 * position) = uniform_id(table, team, position);
    }

    // Roster at `base` with the numbers of its first slots; the others 0x99.
    void plant_roster(uint32_t base, std::vector<uint32_t> numbers) {
        // All fifteen slots are written, so a second call for the same base leaves none of the
        // first call's numbers. Numbers are packed decimal, one digit a nibble: 0x23 is 23.
        for (uint32_t slot = 0; slot < 15; ++slot)
            f.word(base + 60 * slot + 0x0C) = slot < numbers.size() ? numbers[slot] : 0x99;
    }

    FigureConsole f;
};

// The paste of one digit (1-9, or 0 last in the strip) into slot s at x.
Paste digit(uint32_t area, uint32_t slot, uint32_t value, uint32_t x) {
    // Digits are 12 columns wide: 7 lies at 72 to 84, and 0 follows 9 at 108 to 120.
    const uint32_t column = value == 0 ? 108 : (value - 1) * 12;
    // The target is the slot's 40 by 40 image; the source is the 128 by 16 strip that
    // uniform_loads puts at 0x50A0 from position 9.
    return {area + 0x400 * slot, area + 0x4C00, 40,     40, x, 8, area + 0x50A0, area + 0x54C0, 128, 16,
            column,              0,             column + 12, 16};
}

// Position 5 is left out here because it is loaded once for each slot, after these nine. A split
// load has two target addresses; a raw load has one and leaves the other 0.
std::vector<Load> uniform_loads(uint32_t area, uint32_t table, uint32_t team) {
    const auto id = [&](uint32_t position) { return uniform_id(table, team, position); };
    return {
        {LoadKind::raw, id(0), area + 0x54E0, 0},          {LoadKind::raw, id(1), area + 0x5CE0, 0},
        {LoadKind::raw, id(2), area + 0x5EE0, 0},          {LoadKind::split, id(3), area + 0x4CA0, area + 0x54A0},
        {LoadKind::split, id(4), area + 0x4000, area + 0x4C40}, {LoadKind::split, id(6), area + 0x3C00, area + 0x4C20},
        {LoadKind::split, id(7), area + 0x4400, area + 0x4C60}, {LoadKind::split, id(8), area + 0x4800, area + 0x4C80},
        {LoadKind::split, id(9), area + 0x50A0, area + 0x54C0},
    };
}

TEST_F(TeamTextures, SideLoadsItsUniformAndPaintsEverySlotsNumber) {
    f.word(0x802E9460 + 100 * 1) = rosters;
    plant_roster(rosters, {0x07, 0x10, 0x00, 0x23});
    f.call(func_80256580, {1, 5, 0});

    // The slots have an image each but share the second target, 0x4C00, so each of the fifteen
    // loads names it again.
    std::vector<Load> expected_loads = uniform_loads(side_1_area, 0x80720E80, 5);
    for (uint32_t slot = 0; slot < 15; ++slot)
        expected_loads.push_back({LoadKind::split, uniform_id(0x80720E80, 5, 5), side_1_area + 0x400 * slot,
                                  side_1_area + 0x4C00});
    EXPECT_EQ(figures().loads, expected_loads);

    // A number below 10 is one digit at x 13, midway between the 8 and 18 of a pair; 0x00 still
    // paints a single 0.
    std::vector<Paste> expected_pastes = {
        digit(side_1_area, 0, 7, 13),  digit(side_1_area, 1, 1, 8), digit(side_1_area, 1, 0, 18),
        digit(side_1_area, 2, 0, 13),  digit(side_1_area, 3, 2, 8), digit(side_1_area, 3, 3, 18),
    };
    for (uint32_t slot = 4; slot < 15; ++slot) {
        expected_pastes.push_back(digit(side_1_area, slot, 9, 8));
        expected_pastes.push_back(digit(side_1_area, slot, 9, 18));
    }
    EXPECT_EQ(figures().pastes, expected_pastes);
}

// Any set but 0 takes the second table; phases 1 and 7 take the numbers from
// the team table, every other phase from the match's side.
TEST_F(TeamTextures, UniformSetAndGamePhaseChooseTableAndRoster) {
    struct Case {
        uint32_t set;
        uint32_t phase;
        uint32_t table;
        bool team_roster;
    };
    // 0xFFFFFFFF is a set that would be negative as a signed number, and it still takes the second
    // table.
    const Case cases[] = {{0, 0, 0x80720E80, false}, {1, 0, 0x80721380, false}, {0xFFFFFFFF, 2, 0x80721380, false},
                          {0, 1, 0x80720E80, true},  {2, 7, 0x80721380, true}};
    // The first numbers differ, 1 for the match's side and 2 for the team, so the first paste
    // shows which roster was read.
    f.word(0x802E9460) = rosters;
    f.word(0x80720058 + 100 * 3) = team_rosters;
    plant_roster(rosters, {0x01});
    plant_roster(team_rosters, {0x02});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        // The records pile up over calls; without the reset the count of 24 would hold for the
        // first case alone.
        reset_figures();
        f.word(0x802EA420) = c.phase;
        f.call(func_80256580, {0, 3, c.set});
        ASSERT_EQ(figures().loads.size(), 24u);
        EXPECT_EQ(figures().loads.front().image, uniform_id(c.table, 3, 0));
        EXPECT_EQ(figures().loads.back().image, uniform_id(c.table, 3, 5));
        EXPECT_EQ(figures().loads.front().pixels, side_0_area + 0x54E0);
        EXPECT_EQ(figures().pastes.front(), digit(side_0_area, 0, c.team_roster ? 2 : 1, 13));
    }
}

TEST_F(TeamTextures, MatchLoadsBothSidesTheSkinBanksTheSharedBlockAndTheFaces) {
    f.word(0x802E9460) = rosters;
    f.word(0x802E9460 + 100) = rosters;
    plant_roster(rosters, {});
    // 0xFFFFFFFF leaves the second face buffer alone, while 0 is a face like the others.
    const uint32_t faces[] = {4, 0xFFFFFFFF, 0, 2};
    for (uint32_t i = 0; i < 4; ++i)
        f.word(0x802EA568 + 4 * i) = faces[i];
    for (uint32_t face = 0; face < 8; ++face)
        f.word(0x8029DFCC + 4 * face) = 0x0A000400 + face;

    f.call(func_80256850, {2, 0, 6, 1});
    const std::vector<Load>& loads = figures().loads;
    ASSERT_EQ(loads.size(), 24u + 24u + 8u + 3u);
    EXPECT_EQ(loads[0], (Load{LoadKind::raw, uniform_id(0x80720E80, 2, 0), side_0_area + 0x54E0, 0}));
    EXPECT_EQ(loads[24], (Load{LoadKind::raw, uniform_id(0x80721380, 6, 0), side_1_area + 0x54E0, 0}));
    const std::vector<Load> rest(loads.begin() + 48, loads.end());
    // The eight fixed images come first. The faces keep the buffer of their place in the list,
    // 0x1000 bytes apart: with the second skipped, face 0 still goes to 0x802ED6A0 and not to
    // 0x802EC6A0.
    const std::vector<Load> expected = {
        {LoadKind::split, 0x0A0001A5, 0x802DBC00, 0x802DC000}, {LoadKind::split, 0x0A00005C, 0x802DB7E0, 0x802DBBE0},
        {LoadKind::raw, 0x0A000257, 0x802DC020, 0},           {LoadKind::split, 0x0A0001A6, 0x802DD440, 0x802DD840},
        {LoadKind::split, 0x0A00005D, 0x802DD020, 0x802DD420}, {LoadKind::raw, 0x0A000253, 0x802DD860, 0},
        {LoadKind::split, 0x0A000230, 0x802DE860, 0x802DEC60}, {LoadKind::split, 0x0A00007F, 0x802DEC80, 0x802DF080},
        {LoadKind::raw, 0x0A000404, 0x802EB6A0, 0},           {LoadKind::raw, 0x0A000400, 0x802ED6A0, 0},
        {LoadKind::raw, 0x0A000402, 0x802EE6A0, 0},
    };
    EXPECT_EQ(rest, expected);
}

TEST_F(TeamTextures, FaceLoaderSkipsBuffersGivenMinusOne) {
    for (uint32_t face = 0; face < 8; ++face)
        f.word(0x8029DFCC + 4 * face) = 0x0A000500 + face;
    f.call(func_802710F8, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
    EXPECT_TRUE(figures().loads.empty());
    f.call(func_802710F8, {7, 0xFFFFFFFF, 3, 3});
    const std::vector<Load> expected = {{LoadKind::raw, 0x0A000507, 0x802EB6A0, 0},
                                        {LoadKind::raw, 0x0A000503, 0x802ED6A0, 0},
                                        {LoadKind::raw, 0x0A000503, 0x802EE6A0, 0}};
    EXPECT_EQ(figures().loads, expected);
}

TEST_F(TeamTextures, TextureSegmentsTakePhysicalAddresses) {
    // The commands set segments 12, 13 and 14, at four bytes a segment in the offset: 0x30 / 4 =
    // 12. The address loses its top bits, so 0x802C4590 of side 1 becomes 0x002C4590.
    f.call(func_80256970, {1, 1});
    EXPECT_EQ(appended(f.rdram()),
              (List{{0xDB060030, 0x002C4590}, {0xDB060034, 0x002DD020}, {0xDB060038, 0x002DE860}}));
}

TEST(DisplayListPair, ModeAndOptionChooseTheTwoLists) {
    struct Case {
        uint32_t mode;
        uint32_t option;
        List expected;
    };
    // 0xDE000000 calls a display list. The option matters in mode 1 for the second list and in
    // mode 2 for the first; the modes above 2 tried here append nothing.
    const Case cases[] = {
        {0, 0, {{0xDE000000, 0x80294AD8}, {0xDE000000, 0x80294B18}}},
        {0, 1, {{0xDE000000, 0x80294AD8}, {0xDE000000, 0x80294B18}}},
        {1, 0, {{0xDE000000, 0x80294AD8}, {0xDE000000, 0x80294B58}}},
        {1, 5, {{0xDE000000, 0x80294AD8}, {0xDE000000, 0x80294DD0}}},
        {2, 0, {{0xDE000000, 0x80294C08}, {0xDE000000, 0x80294B18}}},
        {2, 1, {{0xDE000000, 0x80294CB8}, {0xDE000000, 0x80294B18}}},
        {3, 1, {}},
        {0xFFFFFFFF, 0, {}},
    };
    FigureConsole f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        start_list(f.rdram());
        f.word(0x80282E88) = c.option;
        f.call(func_80270F60, {c.mode});
        EXPECT_EQ(appended(f.rdram()), c.expected);
    }
}

} // namespace
