// The selection's small routines on crafted RAM: the count of human players,
// team select's camera, the CPU's opponent from the preference rows, and the
// match's team copies with the uniform clash flag.
#include "main_console.hpp"
#include "selection_hooks_fake.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/selection_names.hpp>

#include <boot/console_library_names.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

namespace {

using dideve::memory::byte;
using dideve::memory::word;

constexpr uint32_t preference_rows = 0x802AB0E0;
// A row is five words of four bytes. A shorter row ends at a -1 word, while a row of five teams
// has no room for an end mark; the tests below fill nine such rows.
constexpr uint32_t row_bytes = 20;
constexpr uint32_t fallback_teams = 0x80338C28;

// The game's rand, then rand_mod: the draw a routine gets from `seed`.
uint32_t draw_from(uint32_t seed, uint32_t n) {
    // Unsigned arithmetic keeps the product to 32 bits. For seed 1 the sum is 0x41C67EA7, its
    // upper half 0x41C6 is 16838, and a draw below 4 therefore gives 2.
    const uint32_t m = seed * 0x41C64E6Du;
    return (((m + 0x303Au) >> 16) & 0x7FFF) % n;
}

// Each test gets a console of its own, but the cases looped over inside one test share its RAM. A
// case therefore has to write again whatever an earlier case may have left in the words its
// routine reads.
class SelectionState : public testing::Test {
protected:
    void SetUp() override { selection_test::reset_hooks(); }
    uint8_t* rdram() { return console.rdram(); }

    main_test::MainConsole console;
};

TEST_F(SelectionState, HumanPlayersAreTheSetBitsAmongTheFourPorts) {
    // Bits above the fourth must not count: 0x1F still gives four humans and 0xF0 gives none.
    const struct {
        uint32_t ports;
        uint32_t humans;
    } cases[] = {{0x0, 0}, {0x1, 1}, {0x5, 2}, {0xE, 3}, {0xF, 4}, {0x1F, 4}, {0xF0, 0}};
    for (const auto& c : cases) {
        word(rdram(), main_segment::human_slots) = c.ports;
        EXPECT_EQ(console.call(ovl_b_func_802F5690), c.humans) << std::hex << c.ports;
    }
}

TEST_F(SelectionState, APortsPartnerCountsOnlyOnTeamSelectInFourPlayerMode) {
    // Ports pair up as 0 with 1 and 2 with 3, so a port's partner is the port number with its
    // lowest bit flipped. Port 2 with humans 0b1000 finds port 3 and answers 1; port 1 with humans
    // 0b0100 looks for port 0 and answers 0.
    const struct {
        uint16_t kind;
        uint32_t four_players;
        uint32_t humans;
        uint32_t port;
        uint32_t partner;
    } cases[] = {
        {1, 1, 0b0010, 0, 1}, {1, 1, 0b0001, 1, 1}, {1, 1, 0b1000, 2, 1},
        {1, 1, 0b0100, 3, 1}, {1, 1, 0b0001, 0, 0}, // the port itself is no partner
        {1, 1, 0b0100, 1, 0},                       // a human on the other side is no partner
        {1, 0, 0b0010, 0, 0},                       // two-player mode
        {2, 1, 0b0010, 0, 0},                       // the versus set-up's kind
    };
    for (const auto& c : cases) {
        dideve::memory::half(rdram(), main_segment::select_kind) = c.kind;
        word(rdram(), main_segment::four_player_mode) = c.four_players;
        word(rdram(), main_segment::human_slots) = c.humans;
        EXPECT_EQ(console.call(ovl_b_func_802F82F0, {c.port}), c.partner)
            << c.kind << " " << c.four_players << " " << c.humans << " " << c.port;
    }
}

TEST_F(SelectionState, TheCameraLooksFromBehindTheFigures) {
    // The record is filled with a marker first, so a word the routine fails to write shows up as
    // 0xDEADBEEF instead of passing as a leftover zero.
    constexpr uint32_t record = 0x80500000;
    for (uint32_t k = 0; k < 12; ++k)
        word(rdram(), record + 4 * k) = 0xDEADBEEF;
    console.call(ovl_b_func_802F8530, {record});
    const float floats[] = {0.0f, 12.0f, -5.0f, 0.0f, 10.0f, 65.0f, 0.0f, 1.0f, 0.0f};
    for (uint32_t k = 0; k < 9; ++k)
        EXPECT_EQ(word(rdram(), record + 4 * k), std::bit_cast<uint32_t>(floats[k])) << "word " << k;
    // These two words are plain integers between floats, so they are compared without a bit cast.
    EXPECT_EQ(word(rdram(), record + 0x24), 10u);
    EXPECT_EQ(word(rdram(), record + 0x28), 3000u);
    EXPECT_EQ(word(rdram(), record + 0x2C), std::bit_cast<uint32_t>(1.0f));
}

// Bit n of `excluded` takes team n out of the choice, and `seed` is the generator's state just
// before the call.
struct PickCase {
    const char* name;
    std::vector<std::vector<int32_t>> rows; // the first rows; the others empty
    uint32_t excluded;
    uint32_t seed;
    uint32_t expected;
};

TEST_F(SelectionState, TheCpuPicksFromTheFirstRowThatStillOffersATeam) {
    const uint32_t fallback[] = {20, 21, 22, 23};
    // The rows are tried in order, and the draw is made among what is left of the first row with a
    // free team. With rows {7, 8} and {3} and bits 7 and 8 excluded, the first row has nothing
    // left and 3 is the answer. Mask 0x1E takes out teams 1 to 4, which leaves 6 at the fifth and
    // last place of a row without an end. Seed 0x1234 draws 1 of 2, so with 9 excluded from {4, 9,
    // 11} the answer is 11.
    const PickCase cases[] = {
        {"a single team offered", {{7, -1}}, 0, 1, 7},
        {"a row of beaten teams is passed over", {{7, 8, -1}, {3, -1}}, 1u << 7 | 1u << 8, 1, 3},
        {"an empty row is passed over", {{-1}, {12, -1}}, 0, 1, 12},
        {"a team outside the slots is never offered", {{40, -1}, {5, -1}}, 0, 1, 5},
        {"a row without its end stops after five teams", {{1, 2, 3, 4, 6}}, 0x1E, 1, 6},
        {"the draw chooses among the row's free teams in row order",
         {{4, 9, 11, -1}},
         1u << 9,
         0x1234,
         draw_from(0x1234, 2) == 0 ? 4u : 11u},
        {"every row used up gives a fallback team",
         {{7, -1}, {8, -1}},
         1u << 7 | 1u << 8,
         99,
         fallback[draw_from(99, 4)]},
        {"every team beaten gives a fallback team", {{1, 2, -1}, {3, -1}}, 0xFFFFFFFF, 7, fallback[draw_from(7, 4)]},
    };
    for (const PickCase& c : cases) {
        // All nine rows are emptied before the case's own are written; otherwise rows of the case
        // before would still offer their teams.
        for (uint32_t row = 0; row < 9; ++row)
            for (uint32_t k = 0; k < 5; ++k)
                word(rdram(), preference_rows + row_bytes * row + 4 * k) = 0xFFFFFFFF;
        for (uint32_t row = 0; row < c.rows.size(); ++row)
            for (uint32_t k = 0; k < c.rows[row].size(); ++k)
                word(rdram(), preference_rows + row_bytes * row + 4 * k) = static_cast<uint32_t>(c.rows[row][k]);
        for (uint32_t k = 0; k < 4; ++k)
            word(rdram(), fallback_teams + 4 * k) = fallback[k];
        // The seed is set for every case because a draw moves the generator on.
        word(rdram(), boot::rand_state) = c.seed;
        EXPECT_EQ(console.call(ovl_b_func_802FA5F4, {c.excluded}), c.expected) << c.name;
    }
}

TEST_F(SelectionState, ADamagedFallbackEntryGivesSlotZero) {
    // A -1 in the first word is enough to make a row empty, so the choice falls through to the
    // fallback teams.
    for (uint32_t row = 0; row < 9; ++row)
        word(rdram(), preference_rows + row_bytes * row) = 0xFFFFFFFF;
    // All four entries hold the same value, far above the last slot, 31. Whichever one is drawn is
    // damaged, so the test needs no seed.
    for (uint32_t k = 0; k < 4; ++k)
        word(rdram(), fallback_teams + 4 * k) = 0x7FFF0000;
    EXPECT_EQ(console.call(ovl_b_func_802FA5F4, {0}), 0u);
}

// Team records of 100 bytes from 0x80720000, each naming its 960-byte player
// table at +0x58.
constexpr uint32_t team_table = 0x80720000;
// Tables stand 0x400 bytes apart while each holds 0x3C0, so neighbouring teams' players do not
// overlap.
constexpr uint32_t player_tables = 0x80540000;
uint32_t record_of(uint32_t slot) { return team_table + 100 * slot; }
uint32_t players_of(uint32_t slot) { return player_tables + 0x400 * slot; }

void plant_team(uint8_t* rdram, uint32_t slot) {
    // The factors 7 and 13 are odd, so at any one offset the 32 slots hold 32 different bytes, and
    // a copy of the wrong slot fails at its first byte. The table address goes in after this loop,
    // which would otherwise overwrite it.
    for (uint32_t i = 0; i < 100; ++i)
        byte(rdram, record_of(slot) + i) = static_cast<uint8_t>(slot * 7 + i);
    word(rdram, record_of(slot) + 0x58) = players_of(slot);
    for (uint32_t i = 0; i < 0x3C0; ++i)
        byte(rdram, players_of(slot) + i) = static_cast<uint8_t>(slot * 13 + i * 3);
}

// What a copy of slot `slot` must hold: the record with its table word
// repointed, and the team's players.
void expect_copy(uint8_t* rdram, uint32_t slot, uint32_t record_copy, uint32_t players_copy) {
    for (uint32_t i = 0; i < 100; ++i) {
        // These four bytes are the table address, which differs from the source on purpose and is
        // checked as a whole word below.
        if (i >= 0x58 && i < 0x5C)
            continue;
        ASSERT_EQ(byte(rdram, record_copy + i), byte(rdram, record_of(slot) + i)) << "record byte " << i;
    }
    EXPECT_EQ(word(rdram, record_copy + 0x58), players_copy);
    for (uint32_t i = 0; i < 0x3C0; ++i)
        ASSERT_EQ(byte(rdram, players_copy + i), byte(rdram, players_of(slot) + i)) << "player byte " << i;
}

TEST_F(SelectionState, TheMatchCopiesBothTeamsAndTheClashFlag) {
    const struct {
        int32_t left;
        int32_t right;
        uint32_t clash;     // the hook's answer
        uint32_t left_slot; // the slot copied
        uint32_t right_slot;
        uint32_t flag;
    } cases[] = {
        {3, 17, 1, 3, 17, 1},        {5, 5, 0, 5, 5, 0}, // one team on both sides
        {9, 31, 0x1FF, 9, 31, 0xFF},                     // the flag is the answer's low byte
        {40, 2, 0, 0, 2, 0},                             // a damaged slot reads as slot 0
        {-1, 12, 1, 0, 12, 1},
    };
    // Every slot is planted, slot 0 included, because the damaged values 40 and -1 are expected to
    // copy slot 0's data.
    for (uint32_t slot = 0; slot < 32; ++slot)
        plant_team(rdram(), slot);
    for (const auto& c : cases) {
        selection_test::hooks().clash = c.clash;
        word(rdram(), main_segment::team_id) = static_cast<uint32_t>(c.left);
        word(rdram(), main_segment::team_b) = static_cast<uint32_t>(c.right);
        EXPECT_EQ(console.call(ovl_b_func_802F5360), c.flag) << c.left << " " << c.right;
        // The flag is both returned and stored, and the two must agree. The copies lie back to
        // back, the records 100 bytes apart and the player tables 0x3C0 apart, so both sides are
        // checked after the one call that writes them.
        EXPECT_EQ(byte(rdram(), 0x802E2182), c.flag);
        expect_copy(rdram(), c.left_slot, 0x802E9408, 0x802E2190);
        expect_copy(rdram(), c.right_slot, 0x802E946C, 0x802E2550);
    }
}

TEST_F(SelectionState, APlayerTableOutsideConsoleRamLeavesTheCopyCleared) {
    plant_team(rdram(), 4);
    plant_team(rdram(), 6);
    // From here 0x100 bytes remain below 0x80800000, the end of 8 MB of console RAM, so a table of
    // 0x3C0 bytes would run past it.
    word(rdram(), record_of(6) + 0x58) = 0x807FFF00;
    word(rdram(), main_segment::team_id) = 4;
    word(rdram(), main_segment::team_b) = 6;
    // The destination starts out as 0x55 so that a cleared copy can be told from one that was
    // never written.
    for (uint32_t i = 0; i < 0x3C0; ++i)
        byte(rdram(), 0x802E2550 + i) = 0x55;
    console.call(ovl_b_func_802F5360);
    expect_copy(rdram(), 4, 0x802E9408, 0x802E2190);
    for (uint32_t i = 0; i < 0x3C0; ++i)
        ASSERT_EQ(byte(rdram(), 0x802E2550 + i), 0) << i;
    // This is the right record copy's word at +0x58, which is repointed even though the players
    // could not be copied.
    EXPECT_EQ(word(rdram(), 0x802E94C4), 0x802E2550u);
}

} // namespace
