// The streak check on crafted console RAM: a team's streak grows only with
// the same player counted again, three in a row make the team hot, and the
// other team's streak is its own.
#include "main_console.hpp"

#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace {

using dideve::memory::word;

// Each team has a block of 0x90 bytes, with the streak's length at 0x74 and its player at 0x78.
// Team 1's length is thus at 0x802CA7D0 + 0x90 + 0x74 = 0x802CA8D4.
constexpr uint32_t stats_base = 0x802CA7D0;
constexpr uint32_t stats_size = 0x90;
constexpr uint32_t last_counted = 0x80367D94;
constexpr uint32_t team_hot = 0x802EA540;

class StreakCounter : public testing::Test {
protected:
    StreakCounter() { console.console().load_section(ovl_a::section()); }

    uint8_t* rdram() { return console.rdram(); }
    uint32_t count(uint32_t team) { return word(rdram(), stats_base + stats_size * team + 0x74); }
    uint32_t streak_player(uint32_t team) { return word(rdram(), stats_base + stats_size * team + 0x78); }
    uint32_t hot(uint32_t team) { return word(rdram(), team_hot + 4 * team); }

    void count_player(uint32_t index) {
        const uint32_t record = ovl_a::player_at(index);
        word(rdram(), record + ovl_a::player::index) = index;
        // Seven players to a team: indices 3 and 4 fall to team 0, and 10 to team 1.
        word(rdram(), record + ovl_a::player::team) = index / 7;
        console.call(ovl_a_func_802FDC44, {record});
        // One word serves both teams, so it follows every count, even when the teams alternate.
        EXPECT_EQ(word(rdram(), last_counted), index);
    }

    main_test::MainConsole console;
};

TEST_F(StreakCounter, OnlyTheSamePlayerThreeTimesInARowMakesHisTeamHot) {
    struct Case {
        const char* name;
        std::vector<uint32_t> counted; // player indices, in order
        uint32_t team;
        uint32_t count;
        uint32_t player;
        uint32_t hot;
    };
    // In 3, 3, 4, 3 the length goes 1, 2, 1, 1, since player 4 takes over the streak and 3 must
    // begin anew. In 3, 10, 3, 10, 3 team 0 reaches 3 and is hot while team 1 stops at 2.
    const Case cases[] = {
        {"A once", {3}, 0, 1, 3, 0},
        {"A, A", {3, 3}, 0, 2, 3, 0},
        {"A, A, A", {3, 3, 3}, 0, 3, 3, 1},
        {"A four times stays hot", {3, 3, 3, 3}, 0, 4, 3, 1},
        {"A, A, B, A starts over", {3, 3, 4, 3}, 0, 1, 3, 0},
        {"the other team's count is its own", {3, 10, 3, 10, 3}, 0, 3, 3, 1},
        {"team 1 keeps its own streak", {3, 10, 3, 10, 3}, 1, 2, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (uint32_t team : {0u, 1u}) {
            word(rdram(), stats_base + stats_size * team + 0x74) = 0;
            // No player has this index, so the first count always begins a new streak. Without the
            // reset, the row "A, A" would continue the streak of "A once" and end at 3.
            word(rdram(), stats_base + stats_size * team + 0x78) = 0xFFFFFFFF;
            word(rdram(), team_hot + 4 * team) = 0;
        }
        for (uint32_t index : c.counted)
            count_player(index);
        EXPECT_EQ(count(c.team), c.count);
        EXPECT_EQ(streak_player(c.team), c.player);
        EXPECT_EQ(hot(c.team), c.hot);
    }
}

} // namespace
