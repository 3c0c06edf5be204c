// What the cells of a play menu hold, on crafted console RAM: the play
// records, names and pictures from a slot's lists, the kicks at fixed cells
// of page 0, the first defined custom play of a page, and the slot that
// leads each side's menu.
#include <ovl_a/functions.hpp>
#include <ovl_a/play_menu_names.hpp>

#include <velmor_test/console_ram.hpp>
#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace ovl_a;
using dideve::memory::byte;
using dideve::memory::word;

constexpr uint32_t profile_record = 0x80600000;
constexpr uint32_t picture_word = 0x806F0000;
constexpr uint32_t slot = 1;
constexpr uint32_t stack = 0x806F1000;

// Each table entry says which table and number it is.
uint32_t play_of(bool defence, uint32_t number) { return (defence ? 0x81000000 : 0x80000000) | number; }
uint32_t name_of(uint32_t table, uint32_t number) { return table | number; }

class PlayMenuContents : public testing::Test {
protected:
    void SetUp() override {
        word(rdram, slot_profile + 4 * slot) = profile_record;
        // Offence list byte of page p, cell c: 10 + 9p + c; defence: the
        // offset from the defence list's start. The offence's tables hold 45
        // entries, the defence's 18.
        for (uint32_t n = 0; n < 27; ++n)
            byte(rdram, profile_record + profile::offense_list + n) = static_cast<uint8_t>(10 + n);
        for (uint32_t n = 0; n < 18; ++n)
            byte(rdram, profile_record + profile::defense_list + n) = static_cast<uint8_t>(n);
        for (uint32_t number = 0; number < 45; ++number) {
            word(rdram, match_formation_table + 4 * number) = play_of(false, number);
            word(rdram, formation_choices + 4 * number) = name_of(0x10000, number);
            word(rdram, mirrored_offense_names + 4 * number) = name_of(0x20000, number);
            word(rdram, offense_menu_pictures + 4 * number) = name_of(0x40000, number);
        }
        for (uint32_t number = 0; number < 18; ++number) {
            word(rdram, match_play_table + 4 * number) = play_of(true, number);
            word(rdram, play_choices + 4 * number) = name_of(0x30000, number);
            word(rdram, defense_menu_pictures + 4 * number) = name_of(0x50000, number);
        }
    }

    uint32_t cell_play(uint32_t page, uint32_t cell, uint32_t side) {
        ctx = velmor_test::make_call_context({slot, page, cell, side});
        ovl_a_func_8032D590(rdram, &ctx);
        return static_cast<uint32_t>(ctx.r2);
    }
    // The cell's name and picture.
    std::pair<uint32_t, uint32_t> cell_name(uint32_t page, uint32_t cell, uint32_t side, uint32_t mirrored) {
        word(rdram, picture_word) = 0xDEADBEEF;
        ctx = velmor_test::make_call_context({slot, page, cell, side}, stack);
        word(rdram, stack + 0x10) = mirrored;
        word(rdram, stack + 0x14) = picture_word;
        ovl_a_func_8032D738(rdram, &ctx);
        return {static_cast<uint32_t>(ctx.r2), word(rdram, picture_word)};
    }

    velmor_test::ConsoleRam ram;
    uint8_t* rdram = ram.rdram();
    dideve_context ctx{};
};

TEST_F(PlayMenuContents, OrdinaryCellsComeFromTheSlotsLists) {
    word(rdram, kick_menu_mode) = 0;
    EXPECT_EQ(cell_play(0, 4, 0), play_of(false, 14));
    EXPECT_EQ(cell_play(2, 8, 0), play_of(false, 36));
    EXPECT_EQ(cell_play(3, 8, 0), play_of(false, 36)) << "offence page 3 is page 2";
    EXPECT_EQ(cell_play(0, 8, 1), play_of(true, 8));
    // Defence page 1 reads the six bytes after the defence list for cells
    // 0-5 and the bytes after those for cells 6-8.
    EXPECT_EQ(cell_play(1, 0, 1), play_of(true, 9));
    EXPECT_EQ(cell_play(1, 8, 1), play_of(true, 17));
    EXPECT_EQ(cell_name(1, 2, 0, 0), std::make_pair(name_of(0x10000, 21), name_of(0x40000, 21)));
    EXPECT_EQ(cell_name(1, 2, 0, 1), std::make_pair(name_of(0x20000, 21), name_of(0x40000, 21)));
    EXPECT_EQ(cell_name(0, 3, 1, 1), std::make_pair(name_of(0x30000, 3), name_of(0x50000, 3)));
}

TEST_F(PlayMenuContents, KicksTakeFixedCellsOfPageZero) {
    struct Case {
        uint32_t mode;
        uint32_t cell;
        uint32_t side;
        uint32_t play; // 0: an ordinary cell
        uint32_t picture;
        uint32_t name;
    };
    const Case cases[] = {
        {1, 0, 0, 0x802917F4, 0, 0x8033A088},
        {1, 0, 1, 0, 0, 0},
        {1, 6, 0, 0, 0, 0},
        {2, 6, 0, 0x80291764, 0x0A000510, 0x8033A0B4},
        {2, 6, 1, 0x8029195C, 0x0A0000AC, 0x8033A0BC},
        {2, 7, 0, 0x80291788, 0x0A0001A8, 0x8033A0D0},
        {2, 7, 1, 0x802919A4, 0x0A00050A, 0x8033A0C8},
        {3, 6, 0, 0x802917AC, 0x0A0001E3, 0x8033A094},
        {3, 6, 1, 0x80291980, 0x0A0000A9, 0x8033A0A0},
        {3, 7, 0, 0x802917D0, 0x0A0001A7, 0x8033A0AC},
        {3, 7, 1, 0, 0, 0},
        {3, 5, 0, 0, 0, 0},
        {4, 6, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " cell " << c.cell << " side " << c.side);
        word(rdram, kick_menu_mode) = c.mode;
        const uint32_t number = c.side == 0 ? 10 + c.cell : c.cell;
        if (c.play == 0) {
            EXPECT_EQ(cell_play(0, c.cell, c.side), play_of(c.side != 0, number));
            EXPECT_EQ(cell_name(0, c.cell, c.side, 0).second, name_of(c.side == 0 ? 0x40000 : 0x50000, number));
        } else {
            EXPECT_EQ(cell_play(0, c.cell, c.side), c.play);
            EXPECT_EQ(cell_name(0, c.cell, c.side, 0), std::make_pair(c.name, c.picture));
            EXPECT_NE(cell_play(1, c.cell, c.side), c.play) << "only on page 0";
        }
    }
}

TEST_F(PlayMenuContents, ACustomPageHasAPlayWhenOneOfItsNineIsDefined) {
    const auto first_defined = [this](uint32_t page) {
        ctx = velmor_test::make_call_context({slot, page});
        ovl_a_func_8032DABC(rdram, &ctx);
        return std::make_tuple(static_cast<uint32_t>(ctx.r2), static_cast<uint32_t>(ctx.r5),
                               static_cast<uint32_t>(ctx.r3));
    };
    // Record 13 (page 1, cell 4) is defined; page 0 has none until its last
    // record, 8, is.
    byte(rdram, profile_record + 274 * 13 + 0x1D) = 0x81;
    byte(rdram, profile_record + 274 * 5 + 0x1D) = 0xFE; // bit 0 clear: not defined
    EXPECT_EQ(first_defined(1), std::make_tuple(1u, 4u, 13u));
    EXPECT_EQ(first_defined(0), std::make_tuple(0u, 9u, 9u));
    byte(rdram, profile_record + 274 * 8 + 0x1D) = 1;
    EXPECT_EQ(first_defined(0), std::make_tuple(1u, 8u, 8u));
}

TEST_F(PlayMenuContents, TheMenuIsLedByTheSidesHumanSlot) {
    struct Case {
        uint32_t humans;
        uint32_t side;
        uint32_t offence;
        uint32_t default_lead;
        int32_t lead;
    };
    // The side not on offence falls back on the default lead teammate.
    const Case cases[] = {
        {0x0, 0, 1, 1, -1}, {0x0, 1, 0, 0, -1}, {0x3, 1, 0, 1, -1}, {0x1, 0, 1, 1, 0},
        {0x2, 0, 1, 0, 1},  {0x3, 0, 1, 0, 0},  {0x3, 0, 1, 1, 1},  {0x4, 1, 0, 1, 2},
        {0x8, 1, 0, 0, 3},  {0xC, 1, 0, 0, 2},  {0xC, 1, 0, 1, 3},  {0xF, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "humans " << c.humans << " side " << c.side);
        word(rdram, human_slots) = c.humans;
        word(rdram, offense_team) = c.offence;
        word(rdram, default_lead_teammate) = c.default_lead;
        ctx = velmor_test::make_call_context({c.side});
        ovl_a_func_8032D9B4(rdram, &ctx);
        EXPECT_EQ(static_cast<int32_t>(ctx.r2), c.lead);
    }
}

} // namespace
