// The tournament record's bracket on crafted RAM: the reset, the template
// copy, the bracket cut down to each entrant count, the seeding and the
// reshuffle.
#include "main_console.hpp"
#include "tournament_data.hpp"

#include <ovl_c/functions.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace tournament_test;

class TournamentRecord : public testing::Test {
protected:
    void SetUp() override { plant_overlay_data(ram()); }
    velmor_test::ConsoleView& ram() { return console.ram(); }
    void set_count(int16_t count) { ram().write_half(record + 6, static_cast<uint16_t>(count)); }

    main_test::MainConsole console{};
};

TEST_F(TournamentRecord, TheResetLeavesDefaultNamesNoStatisticsAndTheFullBracket) {
    ram().write_bytes(record, std::vector<uint8_t>(record_size, 0xAA));
    ram().write_word(state_word, 0x8000);
    ram().write_word(side_half, 0x12345678);
    console.call(ovl_c_func_802F2490);
    EXPECT_EQ(ram().read_word(state_word), 0u) << "no tournament in progress";
    EXPECT_EQ(ram().read_word(side_half), 0x00005678u) << "only the halfword is cleared";
    EXPECT_EQ(ram().read_half(record + 6), 0u);
    EXPECT_EQ(ram().read_byte(record + 8), 0u);
    for (uint32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(ram().read_string(participant(i)), "P" + std::to_string(i + 1));
        const std::vector<uint8_t> statistics = ram().read_bytes(participant(i) + 10, 50);
        EXPECT_TRUE(std::all_of(statistics.begin(), statistics.end(), [](uint8_t b) { return b == 0; })) << i;
    }
    EXPECT_EQ(ram().read_bytes(node_base, 75), ram().read_bytes(bracket_template, 75));
    EXPECT_EQ(ram().read_byte(record + 0x237), 0u);
}

TEST_F(TournamentRecord, TheTemplateCopiesToAnUnalignedPlaceAndNoFurther) {
    const uint32_t destination = 0x80600001;
    ram().write_bytes(destination - 1, std::vector<uint8_t>(80, 0x5A));
    console.call(ovl_c_func_802F2524, {destination});
    EXPECT_EQ(ram().read_bytes(destination, 75), ram().read_bytes(bracket_template, 75));
    EXPECT_EQ(ram().read_byte(destination - 1), 0x5A);
    EXPECT_EQ(ram().read_byte(destination + 75), 0x5A);
}

// With n entrants the games are the nodes below n - 1 (the bracket's top
// n - 1 nodes); every other node is a leaf slot, and a node keeps its
// parent only when that parent is still a game.
TEST_F(TournamentRecord, ABracketForEachCountKeepsOnlyItsGames) {
    for (int32_t count = 2; count <= 8; ++count) {
        ram().write_bytes(node_base, std::vector<uint8_t>(75, 0x77));
        console.call(ovl_c_func_802F263C, {node_base, static_cast<uint32_t>(count)});
        for (int32_t k = 0; k < 15; ++k) {
            const Node node = read_node(ram(), static_cast<uint32_t>(k));
            const bool game = k < count - 1;
            const int32_t parent = (k - 1) / 2;
            EXPECT_EQ(node.first, game ? 2 * k + 1 : -1) << count << " node " << k;
            EXPECT_EQ(node.second, game ? 2 * k + 2 : -1) << count << " node " << k;
            EXPECT_EQ(node.parent, k > 0 && parent < count - 1 ? parent : -1) << count << " node " << k;
            EXPECT_EQ(ram().read_byte(node_address(static_cast<uint32_t>(k))),
                      ram().read_byte(bracket_template + 5 * static_cast<uint32_t>(k)))
                << "the entrant byte is the template's";
        }
    }
}

TEST_F(TournamentRecord, SeedingFillsEveryNodeFromTheCountsRow) {
    for (int16_t count : {2, 4, 8}) {
        set_count(count);
        console.call(ovl_c_func_802F25FC, {record});
        EXPECT_EQ(occupants(ram()), seeding_row(static_cast<uint32_t>(count))) << count;
    }
}

TEST_F(TournamentRecord, TheReshuffleKeepsEveryEntrantInOneSlot) {
    for (int16_t count : {3, 4, 8}) {
        set_count(count);
        console.call(ovl_c_func_802F263C, {node_base, static_cast<uint32_t>(count)});
        console.call(ovl_c_func_802F25FC, {record});
        const std::array<int8_t, 15> before = occupants(ram());
        console.call(ovl_c_func_802F1F44, {record});
        const std::array<int8_t, 15> after = occupants(ram());
        for (uint32_t k = 0; k < 15; ++k)
            EXPECT_EQ(after[k] == -1, before[k] == -1) << count << " node " << k << ": only occupied slots change";
        std::vector<int8_t> seated;
        for (int8_t entrant : after)
            if (entrant != -1)
                seated.push_back(entrant);
        std::sort(seated.begin(), seated.end());
        std::vector<int8_t> everyone(static_cast<size_t>(count));
        for (int16_t i = 0; i < count; ++i)
            everyone[static_cast<size_t>(i)] = static_cast<int8_t>(i);
        EXPECT_EQ(seated, everyone) << count;
    }
}

// With three entrants the draw for entrant 0 can only be 1 and that for
// entrant 1 only 0, so their two trades undo each other; entrant 2's draw
// (0 or 1, never itself) makes the one trade that stays.
TEST_F(TournamentRecord, WithThreeEntrantsTheLastOneTradesWithOneOfTheOthers) {
    set_count(3);
    console.call(ovl_c_func_802F263C, {node_base, 3});
    console.call(ovl_c_func_802F25FC, {record});
    const std::array<int8_t, 15> before = occupants(ram()); // nodes 2, 3, 4 hold 2, 1, 0
    console.call(ovl_c_func_802F1F44, {record});
    const std::array<int8_t, 15> after = occupants(ram());
    EXPECT_NE(after[2], 2) << "entrant 2 has moved";
    const uint32_t partner_node = after[2] == 1 ? 3 : 4;
    EXPECT_EQ(after[partner_node], 2);
    const uint32_t untouched = partner_node == 3 ? 4 : 3;
    EXPECT_EQ(after[untouched], before[untouched]);
}

// Two entrants have nobody else to trade with; a damaged record's count of
// one or less would have the draw go on for ever.
TEST_F(TournamentRecord, TheReshuffleLeavesTwoOrFewerEntrantsAlone) {
    for (int16_t count : {2, 1, 0, -3}) {
        set_count(2);
        console.call(ovl_c_func_802F25FC, {record});
        set_count(count);
        const std::array<int8_t, 15> before = occupants(ram());
        console.call(ovl_c_func_802F1F44, {record});
        EXPECT_EQ(occupants(ram()), before) << count;
    }
}

} // namespace
