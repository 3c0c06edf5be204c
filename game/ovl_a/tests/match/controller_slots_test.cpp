// Controller slots and the team lead on crafted console RAM: the offence's
// lead teammate from the pause menu's requests, and the slot table applied
// to the players for one to four humans.
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <velmor_test/console_ram.hpp>
#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace ovl_a;
using dideve::memory::word;

// All ones, the word for no player in the slot table, no controller on a player and no lead for a
// team.
constexpr uint32_t none = 0xFFFFFFFF;
// A marker that is neither none nor a valid index, so a word the function never wrote can be told
// from one it set to none.
constexpr uint32_t untouched = 0x5A5A5A5A;

class ControllerSlots : public testing::Test {
protected:
    // Returns the teammate number, 0 or 1, from r2. The call can also rewrite the two request
    // masks in console RAM, so tests that care about them read them afterwards.
    uint32_t lead_teammate() {
        ctx = velmor_test::make_call_context({});
        ovl_a_func_803268EC(rdram, &ctx);
        return static_cast<uint32_t>(ctx.r2);
    }
    // Writes the mode, the human mask, the side on offence and the slot table, then applies the
    // table. The requests, the default teammate, player_count and the players' old controllers are
    // left to the caller, who must set them first where they matter.
    void apply(uint32_t four_players, uint32_t humans, uint32_t offence, std::array<uint32_t, 4> slots) {
        word(rdram, four_player_mode) = four_players;
        word(rdram, human_slots) = humans;
        word(rdram, offense_team) = offence;
        for (uint32_t slot = 0; slot < 4; ++slot)
            word(rdram, controlled_player + 4 * slot) = slots[slot];
        ctx = velmor_test::make_call_context({});
        ovl_a_func_803266E4(rdram, &ctx);
    }
    // The slot number that steers this player, or none.
    uint32_t steered_by(uint32_t index) { return word(rdram, player_at(index) + player::controller); }
    uint32_t lead(uint32_t team) { return word(rdram, team_lead_player + 4 * team); }

    // Must stay declared before rdram, which is initialised from it; members are built in
    // declaration order.
    velmor_test::ConsoleRam ram;
    uint8_t* rdram = ram.rdram();
    dideve_context ctx{};
};

// A teammate found in both masks has withdrawn and loses both bits; then two equal requests cancel
// each other. With leads 0x3 and seconds 0x1, slot 0 drops out, leaving leads 0x2 and seconds 0,
// so the second teammate leads and the result is 1. A single request to be second hands the lead
// to the other teammate.
TEST_F(ControllerSlots, LeadTeammateFromTheRequests) {
    // Bits of team 1's teammates are 4 (slot 2) and 8 (slot 3); team 0's
    // are 1 and 2.
    struct Case {
        const char* name;
        uint32_t offence;
        uint32_t four_players;
        uint32_t humans;
        uint32_t leads;
        uint32_t seconds;
        // Where a request decides the case, the default is the opposite of the expected answer, so
        // falling back to it by mistake fails the test.
        uint32_t fallback;
        uint32_t expected;
        // The masks are checked as well as the result, because withdrawn and cancelled requests
        // must be gone from RAM while the other team's bits, and all bits in two-player mode, must
        // survive.
        uint32_t leads_after;
        uint32_t seconds_after;
    };
    const Case cases[] = {
        {"two-player mode: the default, masks kept", 0, 0, 0x3, 0x1, 0x2, 1, 1, 0x1, 0x2},
        {"one human on the offence: the default", 1, 1, 0x4, 0x8, 0x0, 0, 0, 0x8, 0x0},
        {"the first asks to lead", 0, 1, 0x3, 0x1, 0x0, 1, 0, 0x1, 0x0},
        {"the second asks to be second", 0, 1, 0x3, 0x0, 0x2, 1, 0, 0x0, 0x2},
        {"the second asks to lead", 1, 1, 0xC, 0x8, 0x0, 0, 1, 0x8, 0x0},
        {"the first asks to be second", 1, 1, 0xC, 0x0, 0x4, 0, 1, 0x0, 0x4},
        {"no requests: the default", 1, 1, 0xF, 0x0, 0x0, 1, 1, 0x0, 0x0},
        {"both ask to lead: cancelled, the default", 0, 1, 0x3, 0x3, 0x0, 1, 1, 0x0, 0x0},
        {"both ask to lead, the first is second too", 0, 1, 0x3, 0x3, 0x1, 0, 1, 0x2, 0x0},
        {"both ask to be second: cancelled", 1, 1, 0xC, 0x0, 0xC, 1, 1, 0x0, 0x0},
        {"the first withdrew, the second asks to be second", 0, 1, 0x3, 0x1, 0x3, 1, 0, 0x0, 0x2},
        {"both withdrew: the default", 1, 1, 0xF, 0xC, 0xC, 0, 0, 0x0, 0x0},
        {"the other team's requests are left", 0, 1, 0xF, 0xC, 0xC, 1, 1, 0xC, 0xC},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        word(rdram, offense_team) = test.offence;
        word(rdram, four_player_mode) = test.four_players;
        word(rdram, human_slots) = test.humans;
        word(rdram, lead_request_slots) = test.leads;
        word(rdram, second_request_slots) = test.seconds;
        word(rdram, default_lead_teammate) = test.fallback;
        // Has to run before the two mask checks, since this call is what rewrites them.
        EXPECT_EQ(lead_teammate(), test.expected);
        EXPECT_EQ(word(rdram, lead_request_slots), test.leads_after);
        EXPECT_EQ(word(rdram, second_request_slots), test.seconds_after);
    }
}

TEST_F(ControllerSlots, SlotTableForOneToFourHumans) {
    // Players 0-6 are team 0's, 7-13 team 1's. The first teammate asks to
    // be second, so when its team is on offence the second teammate leads;
    // the default names the first.
    struct Case {
        const char* name;
        uint32_t four_players;
        uint32_t humans;
        uint32_t offence;
        std::array<uint32_t, 4> slots;
        // The expected lead player of each team, by player index. Two-player mode doesn't write
        // these words, so they stay untouched; a team without a player in its slots gets none.
        std::array<uint32_t, 2> leads;
        // The table turned round: entry p is the slot steering player p. Slots {1, 2, 10, none}
        // give 0 at player 1, 1 at player 2 and 2 at player 10.
        std::array<uint32_t, 14> steered;
    };
    constexpr uint32_t n = none;
    const Case cases[] = {
        {"one human, two-player mode",
         0,
         0x1,
         0,
         {3, n, 5, 9},
         {untouched, untouched},
         {n, n, n, 0, n, n, n, n, n, n, n, n, n, n}},
        {"two humans, two-player mode",
         0,
         0x3,
         1,
         {2, 8, n, n},
         {untouched, untouched},
         {n, n, 0, n, n, n, n, n, 1, n, n, n, n, n}},
        {"three humans: team 0 on offence",
         1,
         0x7,
         0,
         {1, 2, 10, n},
         {2, 10},
         {n, 0, 1, n, n, n, n, n, n, n, 2, n, n, n}},
        {"three humans: team 1 on offence",
         1,
         0xB,
         1,
         {1, n, 10, 12},
         {1, 12},
         {n, 0, n, n, n, n, n, n, n, n, 2, n, 3, n}},
        {"four humans: team 0 on defence",
         1,
         0xF,
         1,
         {1, 2, 10, 12},
         {1, 12},
         {n, 0, 1, n, n, n, n, n, n, n, 2, n, 3, n}},
        {"only the second slot of each team",
         1,
         0xA,
         0,
         {n, 4, n, 11},
         {4, 11},
         {n, n, n, n, 1, n, n, n, n, n, n, 3, n, n}},
        {"a later slot wins a shared player",
         1,
         0x3,
         0,
         {6, 6, n, n},
         {6, n},
         {n, n, n, n, n, n, 1, n, n, n, n, n, n, n}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        word(rdram, player_count) = 14;
        // Marking the controllers first makes each expected none a proof that the function reset
        // that player, not that the word happened to hold it.
        for (uint32_t index = 0; index < 14; ++index)
            word(rdram, player_at(index) + player::controller) = untouched;
        for (uint32_t team = 0; team < 2; ++team)
            word(rdram, team_lead_player + 4 * team) = untouched;
        word(rdram, lead_request_slots) = 0;
        // Bits 0 and 2, the first teammate of each team. With slots {1, 2, 10, 12} and team 1 on
        // offence, team 1 is led by its second teammate, player 12, while team 0 on defence keeps
        // its first, player 1.
        word(rdram, second_request_slots) = 0x5;
        word(rdram, default_lead_teammate) = 0;
        apply(test.four_players, test.humans, test.offence, test.slots);
        for (uint32_t index = 0; index < 14; ++index)
            EXPECT_EQ(steered_by(index), test.steered[index]) << "player " << index;
        EXPECT_EQ(lead(0), test.leads[0]);
        EXPECT_EQ(lead(1), test.leads[1]);
    }
}

TEST_F(ControllerSlots, OneHumanLeadsWhateverTheRequests) {
    // Slot 0 asked for both roles; only slot 1 plays team 0, on offence.
    word(rdram, player_count) = 14;
    word(rdram, lead_request_slots) = 0x1;
    word(rdram, second_request_slots) = 0x1;
    // The default names the first teammate, whose slot is empty in the first call, so following it
    // would give none instead of player 5.
    word(rdram, default_lead_teammate) = 0;
    apply(1, 0x2, 0, {none, 5, none, none});
    EXPECT_EQ(lead(0), 5u);
    EXPECT_EQ(lead(1), none);
    // With one human the requests stand; a second human cleans them, and
    // the default then names the first teammate.
    EXPECT_EQ(word(rdram, lead_request_slots), 0x1u);
    // Slot 0 now counts as a human and is in both masks, so it has withdrawn: both bits go, no
    // request is left and default 0 picks slot 0's player 3.
    apply(1, 0x3, 0, {3, 5, none, none});
    EXPECT_EQ(lead(0), 3u);
    EXPECT_EQ(word(rdram, lead_request_slots), 0u);
    EXPECT_EQ(word(rdram, second_request_slots), 0u);
}

// The reset runs up to player_count, not over the whole table of 14: players 10 to 13 must keep
// their marker.
TEST_F(ControllerSlots, OnlyThePlayersInUseAreReset) {
    word(rdram, player_count) = 10;
    for (uint32_t index = 0; index < 14; ++index)
        word(rdram, player_at(index) + player::controller) = untouched;
    // An empty slot table makes the reset the only thing that can change a controller word here.
    apply(0, 0x1, 0, {none, none, none, none});
    for (uint32_t index = 0; index < 14; ++index)
        EXPECT_EQ(steered_by(index), index < 10 ? none : untouched) << "player " << index;
}

} // namespace
