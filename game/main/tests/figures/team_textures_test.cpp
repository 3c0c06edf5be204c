// A side's uniform textures with their painted jersey numbers, a match's
// textures, the face images, the texture segments and the display-list pair
// routine, on crafted RAM.
#include "figure_console.hpp"

#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using namespace figure_test;
using dideve::memory::byte;
using dideve::memory::half;

constexpr uint32_t rosters = 0x80560000;
constexpr uint32_t team_rosters = 0x80561000;
constexpr uint32_t side_0_area = 0x802BE4B0;
constexpr uint32_t side_1_area = 0x802C4590;
constexpr uint32_t home_table = 0x80720E80;
constexpr uint32_t second_table = 0x80721380;

// Uniform image id of position p of a team's entry, distinct per table.
uint32_t uniform_id(uint32_t table, uint32_t team, uint32_t position) {
    return 0x0A000000 | (table == home_table ? 0x100 : 0x200) | team << 4 | position;
}

// The digit strip (uniform position 9): CI4, 128 x 16, the digits 1-9 and
// then 0 in cells 12 texels wide. Every texel of cell k holds colour 4 + k,
// and every colour is opaque.
boot_test::ImageFile digit_strip() {
    std::vector<uint8_t> body(128 * 16 / 2 + 0x20);
    for (uint32_t row = 0; row < 16; ++row) {
        for (uint32_t column = 0; column < 128; column += 2) {
            const auto colour = [](uint32_t c) { return c < 120 ? 4 + c / 12 : 0; };
            body[row * 64 + column / 2] = static_cast<uint8_t>(colour(column) << 4 | colour(column + 1));
        }
    }
    for (uint32_t i = 0; i < 16; ++i) {
        body[1024 + 2 * i] = static_cast<uint8_t>(0x40 + i);
        body[1025 + 2 * i] = static_cast<uint8_t>(2 * i + 1);
    }
    return {.format = 16, .width = 128, .height = 16, .body = body};
}

// The match's own textures: skin banks and the shared block.
constexpr uint32_t match_texture_ids[] = {0x0A0001A5, 0x0A00005C, 0x0A000257, 0x0A0001A6,
                                          0x0A00005D, 0x0A000253, 0x0A000230, 0x0A00007F};

class TeamTextures : public testing::Test {
protected:
    void SetUp() override {
        std::map<uint32_t, boot_test::ImageFile> files;
        for (uint32_t table : {home_table, second_table}) {
            for (uint32_t team = 0; team < 8; ++team) {
                for (uint32_t position = 0; position < 10; ++position) {
                    const uint32_t id = uniform_id(table, team, position);
                    f.word(table + 40 * team + 4 * position) = id;
                    files[file_of(id)] = position == 9 ? digit_strip() : coded_image(id);
                }
            }
        }
        for (uint32_t id : match_texture_ids)
            files[file_of(id)] = coded_image(id);
        for (uint32_t face = 0; face < 8; ++face)
            files[file_of(0x0A000400 + face)] = coded_image(0x0A000400 + face);
        f.image_files(files);
        // The paste's remap table: every colour to itself (but 1-3).
        for (uint32_t i = 0; i < 16; ++i)
            byte(f.rdram(), 0x8002E550 + i) = static_cast<uint8_t>(i);
    }

    // Roster at `base` with the numbers of its first slots; the others 0x99.
    void plant_roster(uint32_t base, std::vector<uint32_t> numbers) {
        for (uint32_t slot = 0; slot < 15; ++slot)
            f.word(base + 60 * slot + 0x0C) = slot < numbers.size() ? numbers[slot] : 0x99;
    }

    // The digit painted at column x of row 8 of a slot's 40 x 40 CI4 body
    // texture, by the strip cell's colour; -1 where none was.
    int painted_digit(uint32_t area, uint32_t slot, uint32_t x) {
        const uint8_t pair = byte(f.rdram(), area + 0x400 * slot + 8 * 40 / 2 + x / 2);
        const uint32_t colour = x % 2 == 0 ? pair >> 4 : pair & 15u;
        if (colour < 4 || colour > 13)
            return -1;
        return colour == 13 ? 0 : static_cast<int>(colour - 3);
    }

    // The uniform loads of a side: positions 0-2 raw, the others pixels and
    // a palette, position 9 the digit strip.
    void expect_uniform(uint32_t area, uint32_t table, uint32_t team) {
        const auto id = [&](uint32_t position) { return uniform_id(table, team, position); };
        f.expect_loaded(id(0), area + 0x54E0);
        f.expect_loaded(id(1), area + 0x5CE0);
        f.expect_loaded(id(2), area + 0x5EE0);
        f.expect_loaded(id(3), area + 0x4CA0, area + 0x54A0);
        f.expect_loaded(id(4), area + 0x4000, area + 0x4C40);
        f.expect_loaded(id(6), area + 0x3C00, area + 0x4C20);
        f.expect_loaded(id(7), area + 0x4400, area + 0x4C60);
        f.expect_loaded(id(8), area + 0x4800, area + 0x4C80);
        EXPECT_EQ(f.word(area + 0x50A0), 0x44444444u) << "the strip's first digit";
        EXPECT_EQ(half(f.rdram(), area + 0x54C0), 0x4001u) << "the strip's palette";
        for (uint32_t slot = 0; slot < 15; ++slot)
            EXPECT_EQ(f.word(area + 0x400 * slot), id(5)) << "body texture of slot " << slot;
    }

    FigureConsole f;
};

TEST_F(TeamTextures, SideLoadsItsUniformAndPaintsEverySlotsNumber) {
    f.word(0x802E9460 + 100 * 1) = rosters;
    plant_roster(rosters, {0x07, 0x10, 0x00, 0x23});
    f.call(func_80256580, {1, 5, 0});
    expect_uniform(side_1_area, home_table, 5);

    // One digit centred at 13, two at 8 and 18.
    EXPECT_EQ(painted_digit(side_1_area, 0, 13), 7);
    EXPECT_EQ(painted_digit(side_1_area, 1, 8), 1);
    EXPECT_EQ(painted_digit(side_1_area, 1, 18), 0);
    EXPECT_EQ(painted_digit(side_1_area, 2, 13), 0);
    EXPECT_EQ(painted_digit(side_1_area, 3, 8), 2);
    EXPECT_EQ(painted_digit(side_1_area, 3, 18), 3);
    EXPECT_EQ(painted_digit(side_1_area, 3, 30), -1);
    for (uint32_t slot = 4; slot < 15; ++slot) {
        EXPECT_EQ(painted_digit(side_1_area, slot, 8), 9);
        EXPECT_EQ(painted_digit(side_1_area, slot, 18), 9);
    }
    // The shared body palette's colours 13-15 are the strip's 1-3.
    EXPECT_EQ(half(f.rdram(), side_1_area + 0x4C00 + 26), 0x4103u);
    EXPECT_EQ(half(f.rdram(), side_1_area + 0x4C00 + 30), 0x4307u);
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
    const Case cases[] = {{0, 0, home_table, false},
                          {1, 0, second_table, false},
                          {0xFFFFFFFF, 2, second_table, false},
                          {0, 1, home_table, true},
                          {2, 7, second_table, true}};
    f.word(0x802E9460) = rosters;
    f.word(0x80720058 + 100 * 3) = team_rosters;
    plant_roster(rosters, {0x01});
    plant_roster(team_rosters, {0x02});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        f.word(0x802EA420) = c.phase;
        f.call(func_80256580, {0, 3, c.set});
        expect_uniform(side_0_area, c.table, 3);
        EXPECT_EQ(painted_digit(side_0_area, 0, 13), c.team_roster ? 2 : 1);
    }
}

TEST_F(TeamTextures, MatchLoadsBothSidesTheSkinBanksTheSharedBlockAndTheFaces) {
    f.word(0x802E9460) = rosters;
    f.word(0x802E9460 + 100) = rosters;
    plant_roster(rosters, {});
    const uint32_t faces[] = {4, 0xFFFFFFFF, 0, 2};
    for (uint32_t i = 0; i < 4; ++i)
        f.word(0x802EA568 + 4 * i) = faces[i];
    for (uint32_t face = 0; face < 8; ++face)
        f.word(0x8029DFCC + 4 * face) = 0x0A000400 + face;

    f.call(func_80256850, {2, 0, 6, 1});
    expect_uniform(side_0_area, home_table, 2);
    expect_uniform(side_1_area, second_table, 6);
    f.expect_loaded(0x0A0001A5, 0x802DBC00, 0x802DC000);
    f.expect_loaded(0x0A00005C, 0x802DB7E0, 0x802DBBE0);
    f.expect_loaded(0x0A000257, 0x802DC020);
    f.expect_loaded(0x0A0001A6, 0x802DD440, 0x802DD840);
    f.expect_loaded(0x0A00005D, 0x802DD020, 0x802DD420);
    f.expect_loaded(0x0A000253, 0x802DD860);
    f.expect_loaded(0x0A000230, 0x802DE860, 0x802DEC60);
    f.expect_loaded(0x0A00007F, 0x802DEC80, 0x802DF080);
    f.expect_loaded(0x0A000404, 0x802EB6A0);
    f.expect_loaded(0x0A000400, 0x802ED6A0);
    f.expect_loaded(0x0A000402, 0x802EE6A0);
}

TEST_F(TeamTextures, FaceLoaderSkipsBuffersGivenMinusOne) {
    for (uint32_t face = 0; face < 8; ++face)
        f.word(0x8029DFCC + 4 * face) = 0x0A000400 + face;
    f.call(func_802710F8, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
    for (uint32_t buffer : {0x802EB6A0u, 0x802EC6A0u, 0x802ED6A0u, 0x802EE6A0u})
        EXPECT_EQ(f.word(buffer), 0u);
    f.call(func_802710F8, {7, 0xFFFFFFFF, 3, 3});
    f.expect_loaded(0x0A000407, 0x802EB6A0);
    EXPECT_EQ(f.word(0x802EC6A0), 0u);
    f.expect_loaded(0x0A000403, 0x802ED6A0);
    f.expect_loaded(0x0A000403, 0x802EE6A0);
}

TEST_F(TeamTextures, TextureSegmentsTakePhysicalAddresses) {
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
