// The tournament bracket on crafted records: loading, the open-match list
// and its order by stage, the node lookups; the panel and the chooser
// headless on the process manager with scripted input.
#include "engine_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"
#include "menu_fakes.hpp"
#include "menu_scene.hpp"
#include "tournament_fixture.hpp"

#include <boot/names.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/mode_functions.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace main_test;
using namespace tournament_test;

constexpr uint32_t saved = 0x80690000;

class TournamentBracket : public testing::Test {
protected:
    velmor_test::ConsoleView& ram() { return console.ram(); }

    // The node indices of the open-match list's four words (-1 for 0).
    std::vector<int32_t> listed() {
        std::vector<int32_t> nodes;
        for (uint32_t slot = 0; slot < 4; ++slot) {
            const uint32_t address = ram().read_word(open_matches + 4 * slot);
            nodes.push_back(address == 0 ? -1 : static_cast<int32_t>((address - node_base) / 5));
        }
        return nodes;
    }
    uint32_t list(uint32_t include) { return console.call(func_8026120C, {include}); }

    MainConsole console{};
};

TEST_F(TournamentBracket, LoadingMakesTheRecordTheTournamentAndMarksItLoaded) {
    Bracket bracket;
    bracket.name = "CUP";
    bracket.write(ram(), saved);
    ram().write_word(state_word, 0x8123);
    console.call(func_802608DC, {saved});
    EXPECT_EQ(ram().read_word(state_word), 0x8000u) << "exactly the loaded bit";
    EXPECT_EQ(console.call(func_80260938), 0x8000u);
    EXPECT_EQ(ram().read_bytes(record, record_size), ram().read_bytes(saved, record_size));
    EXPECT_EQ(console.call(func_802608D0), record);
    EXPECT_EQ(ram().read_string(record), "CUP");
}

// A saved record is outside input: names without their terminator inside
// their field are cut at the field's end, nothing else changes.
TEST_F(TournamentBracket, LoadingCutsNamesThatRunOverTheirField) {
    Bracket bracket;
    bracket.name = "LONGNAMEX";
    bracket.names[3] = "ABCDEFGHIJKL";
    bracket.write(ram(), saved);
    console.call(func_802608DC, {saved});
    EXPECT_EQ(ram().read_string(record), "LONGNAM");
    EXPECT_EQ(ram().read_string(participant(3)), "ABCDEFGHI");
    EXPECT_EQ(ram().read_string(participant(2)), bracket.names[2]);
    EXPECT_EQ(ram().read_byte(record + 8), bracket.series) << "the series flag after the name";
}

TEST_F(TournamentBracket, OpenMatchesAreListedByStage) {
    struct Case {
        const char* what;
        std::vector<std::pair<uint32_t, int8_t>> results; // node, occupant
        uint32_t include;
        uint32_t count;
        std::vector<int32_t> expected;
    };
    const std::vector<Case> cases{
        {"a fresh bracket: the first round", {}, 0, 4, {3, 4, 5, 6}},
        {"a semi-final after the quarter-finals listed before it", {{3, 0}, {4, 3}}, 0, 3, {5, 6, 1, -1}},
        {"a complete first stage: both semi-finals", {{3, 0}, {4, 2}, {5, 5}, {6, 7}}, 0, 2, {1, 2, -1, -1}},
        {"only the final", {{3, 0}, {4, 2}, {5, 5}, {6, 7}, {1, 2}, {2, 5}}, 0, 1, {0, -1, -1, -1}},
        {"a complete bracket", {{3, 0}, {4, 2}, {5, 5}, {6, 7}, {1, 2}, {2, 5}, {0, 5}}, 0, 0, {-1, -1, -1, -1}},
        // Node 2's first side (node 5) is undecided, its second (node 6) is
        // known: listed only with the flag, even with its own occupant set;
        // so is the final, whose first side (node 1) is still open.
        {"waiting pairings without the flag", {{3, 0}, {4, 2}, {6, 7}, {2, 7}}, 0, 2, {5, 1, -1, -1}},
        {"waiting pairings with the flag", {{3, 0}, {4, 2}, {6, 7}, {2, 7}}, 1, 4, {5, 1, 2, 0}},
    };
    for (const Case& test : cases) {
        Bracket bracket;
        for (const auto& [node, occupant] : test.results)
            bracket.nodes[node].occupant = occupant;
        bracket.write(ram(), record);
        EXPECT_EQ(list(test.include), test.count) << test.what;
        EXPECT_EQ(listed(), test.expected) << test.what;
    }
}

// Bytes that name no node or no participant lead nowhere: such a child is
// no side, such an occupant is undecided, and a crafted bracket with more
// than four open pairings fills the list and no word after it.
TEST_F(TournamentBracket, CraftedNodeBytesStayInsideTheBracket) {
    Bracket bracket;
    bracket.nodes[3].first = 40;
    bracket.nodes[4].second = -7;
    bracket.nodes[11].occupant = 9; // node 5's first leaf
    bracket.write(ram(), record);
    EXPECT_EQ(list(0), 1u);
    EXPECT_EQ(listed(), (std::vector<int32_t>{6, -1, -1, -1}));
    EXPECT_EQ(list(1), 2u) << "node 5's first side counts as undecided";
    EXPECT_EQ(listed(), (std::vector<int32_t>{5, 6, -1, -1}));
    EXPECT_EQ(console.call(func_802614CC, {node_address(5)}), 1u);
    EXPECT_EQ(console.call(func_802614CC, {node_address(3)}), 1u);

    // Every node a pairing of two leaves that are all occupied.
    Bracket crowded;
    for (uint32_t i = 0; i < 7; ++i) {
        crowded.nodes[i].first = 13;
        crowded.nodes[i].second = 14;
    }
    crowded.write(ram(), record);
    ram().write_word(open_matches + 16, 0x5A5A5A5A);
    EXPECT_EQ(list(0), 4u);
    EXPECT_EQ(listed(), (std::vector<int32_t>{3, 1, 2, 0}));
    EXPECT_EQ(ram().read_word(open_matches + 16), 0x5A5A5A5Au);
}

TEST_F(TournamentBracket, NodeLookups) {
    Bracket bracket;
    bracket.nodes[3].occupant = 1;
    bracket.write(ram(), record);
    EXPECT_EQ(console.call(func_80261520, {1}), node_address(3)) << "the first node it occupies";
    EXPECT_EQ(console.call(func_80261520, {6}), node_address(13));
    EXPECT_EQ(console.call(func_80261520, {static_cast<uint32_t>(-1)}), node_address(0)) << "an undecided node";
    EXPECT_EQ(console.call(func_802614CC, {node_address(3)}), 0u) << "both leaves occupied";
    EXPECT_EQ(console.call(func_802614CC, {node_address(1)}), 1u);
    for (uint32_t i = 0; i < 7; ++i)
        bracket.nodes[i].occupant = 0;
    bracket.write(ram(), record);
    EXPECT_EQ(console.call(func_80261520, {static_cast<uint32_t>(-1)}), node_address(14)) << "nobody: node 14";

    list(0);
    ram().write_word(chosen_match, 2);
    EXPECT_EQ(console.call(func_80260944), ram().read_word(open_matches + 8));
}

} // namespace
