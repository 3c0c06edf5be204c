// The body routine and the size rule on crafted console RAM: the body entry
// a selector picks, the team look it asks for, and the size options.
#include "script_console.hpp"

#include <bit>

namespace {

using namespace ovl_a;
using namespace match_test;
using dideve::memory::single;
using dideve::memory::word;

// Builds one table of bodies per team, lets the body routine pick an entry for a player, and
// compares the player's fields with that entry. The scale passes through two stages: the entry
// gives a base, then the size rule multiplies it according to the option words. Tests of these two
// call ready() first, which rebuilds the tables and clears the options, and only then set the
// options they need. The last test leaves the bodies aside and checks which script and mode a
// player gets around the snap.
constexpr uint32_t body_tables[2] = {0x80630000, 0x80631000};
constexpr uint32_t team_looks = 0x80368588;
constexpr uint32_t small_option = 0x80282E84;
constexpr uint32_t scale_field = 0x30;

class BodyRoutines : public ScriptConsole {
protected:
    // Body k of team t: scale 1 + k / 16 (team 1 twice that), look word 1
    // for even bodies.
    void ready() {
        arrange();
        for (uint32_t team = 0; team < 2; ++team) {
            // Each team's record is 100 bytes long and starts with the pointer to its body table;
            // the routine finds the entries through this pointer.
            word(rdram, main_segment::match_teams + 100 * team) = body_tables[team];
            for (uint32_t k = 0; k < 16; ++k) {
                // Sixteenths are exact in binary and no two bodies of a team share a scale, so the
                // tests can compare with plain equality and a wrong entry shows up.
                single(rdram, body_tables[team] + 60 * k) = (1.0f + k / 16.0f) * (team + 1);
                word(rdram, body_tables[team] + 60 * k + 8) = k % 2 == 0 ? 1 : 2;
            }
        }
        word(rdram, small_option) = 0;
        word(rdram, wide_catch) = 0;
        word(rdram, four_player_mode) = 0;
    }
    float scale(uint32_t i) { return real_at(i, scale_field); }
};

// Only the low four bits of the selector count: 35 = 2 * 16 + 3 picks body 3. The look address
// moves by 0x50 for team 1 and by 0x28 when the entry's look word is 2, so player 9 with body 3
// gets both offsets.
TEST_F(BodyRoutines, TheSelectorPicksOneOfSixteenBodies) {
    struct Case {
        uint32_t player;
        uint32_t selector;
        uint32_t body;
        uint32_t look;
    };
    const Case cases[] = {
        {2, 17, 1, team_looks + 0x28},        {2, 16, 0, team_looks},       {2, 4, 4, team_looks},
        {9, 35, 3, team_looks + 0x50 + 0x28}, {9, 0, 0, team_looks + 0x50},
    };
    for (const Case& test : cases) {
        ready();
        console.call(ovl_a_func_802F0B9C, {test.player, test.selector});
        const uint32_t team = test.player / 7;
        EXPECT_EQ(at(test.player, 0xB94), test.body) << test.selector;
        EXPECT_EQ(at(test.player, player::body_entry), body_tables[team] + 60 * test.body) << test.selector;
        EXPECT_EQ(at(test.player, player::team_look_ptr), test.look) << test.selector;
        EXPECT_EQ(scale(test.player), (1.0f + test.body / 16.0f) * (team + 1)) << test.selector;
    }
}

// Normally bit 0 of an option word stands for team 0 and bit 1 for team 1. With four ports the low
// two bits both belong to team 0, so 0x3 leaves player 9 unchanged while 0x8 shrinks him. The
// factors are the exact bits of 0.8 and 1.2; when both options are set the result is 0.8, not
// their product.
TEST_F(BodyRoutines, TheSizeOptionsOfTheTeam) {
    struct Case {
        const char* name;
        uint32_t player;
        uint32_t small;
        uint32_t wide;
        uint32_t four_ports;
        float factor;
    };
    const Case cases[] = {
        {"no option", 2, 0, 0, 0, 1.0f},
        {"small for team 0", 2, 0x1, 0, 0, std::bit_cast<float>(0x3F4CCCCDu)},
        {"small for team 1 only", 2, 0x2, 0, 0, 1.0f},
        {"wide for team 1", 9, 0, 0x2, 0, std::bit_cast<float>(0x3F99999Au)},
        {"both: small wins", 9, 0x2, 0x2, 0, std::bit_cast<float>(0x3F4CCCCDu)},
        {"four ports: team 1's second port", 9, 0x8, 0, 1, std::bit_cast<float>(0x3F4CCCCDu)},
        {"four ports: team 0's ports only", 9, 0x3, 0x3, 1, 1.0f},
    };
    for (const Case& test : cases) {
        ready();
        // The options must come after ready(), which sets all three words to 0.
        word(rdram, small_option) = test.small;
        word(rdram, wide_catch) = test.wide;
        word(rdram, four_player_mode) = test.four_ports;
        console.call(ovl_a_func_802F0B9C, {test.player, 5});
        const float base = single(rdram, body_tables[test.player / 7] + 60 * 5);
        EXPECT_EQ(scale(test.player), base * test.factor) << test.name;
    }
}

// The rule changes a scale only while it still equals the body's own. Body 5 has 1.3125, which the
// option makes 1.05; a second call must leave 1.05 rather than shrink it again to 0.84. Putting
// the base value back makes the rule apply once more.
TEST_F(BodyRoutines, TheSizeRuleLeavesAChangedScaleAlone) {
    ready();
    word(rdram, small_option) = 0x1;
    console.call(ovl_a_func_802F0B9C, {2, 5});
    const float once = scale(2);
    console.call(ovl_a_func_802EFE70, {record(2)});
    EXPECT_EQ(scale(2), once) << "applied once only";
    real_at(2, scale_field) = 0.5f;
    console.call(ovl_a_func_802EFE70, {record(2)});
    EXPECT_EQ(scale(2), 0.5f) << "a shrunk player stays";
    real_at(2, scale_field) = single(rdram, body_tables[0] + 60 * 5);
    console.call(ovl_a_func_802EFE70, {record(2)});
    EXPECT_EQ(scale(2), once) << "the base scale gets the option";
}

// Script 0 means that none was started. In live play the snapper in slot 1 gets mode 3 like the
// others but no script, and before the snap a defender gets neither the script nor mode 3.
TEST_F(BodyRoutines, TheLivePlayRoutineStartsTheSnapScripts) {
    struct Case {
        const char* name;
        uint32_t player;
        uint32_t slot;
        uint32_t phase;
        uint32_t script;
        uint32_t mode;
    };
    const Case cases[] = {
        {"a defender", 9, 3, phase_live, 0x8026E107, 3},
        {"an offence player", 2, 3, phase_live, 0x8026DFB6, 3},
        {"the snapper", 2, 1, phase_live, 0, 3},
        {"before the snap", 9, 3, phase_set_up, 0, 7},
    };
    for (const Case& test : cases) {
        arrange();
        word(rdram, play_state) = test.phase;
        at(test.player, player::formation_slot) = test.slot;
        EXPECT_EQ(run(ovl_a_func_802F0E00, test.player), 0u) << test.name;
        EXPECT_EQ(script_a(test.player), test.script) << test.name;
        EXPECT_EQ(at(test.player, player::mode), test.mode) << test.name;
    }
    EXPECT_EQ(run(ovl_a_func_802F0DF0, 2), 0u);
    EXPECT_EQ(run(ovl_a_func_802F0DF8, 2), 0u);
}

} // namespace
