// The line-up on the console thread with the overlay loaded: each player's
// per-play reset, both sides placed at the line of scrimmage by their
// plays' entries for either side with the ball and a mirrored play, the end
// lines, defenders covering and paired with receivers or mirrored to the
// strong side, the kickoff's offence-only mode, and the kickoff's uniforms.
#include "match_fakes.hpp"
#include "overlay_console.hpp"

#include <ovl_a/ai_names.hpp>
#include <ovl_a/contact_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

using namespace ovl_a;
using dideve::memory::byte;
using dideve::memory::single;
using dideve::memory::word;

constexpr uint32_t plays = 0x806F2000;
// The sides' tables start 0x100 apart, and seven entries take 140 bytes, so they cannot overlap.
constexpr uint32_t entries = 0x806F2100; // seven of 20 bytes a play
constexpr uint32_t scripts = 0x806F2400; // a halting script an entry
constexpr uint8_t halt_command = 0x82;
constexpr uint32_t halt_handler = 0x8027DC84;
constexpr uint32_t empty_roster = 0x806F2600;
constexpr float spot_z = 5.0f;
// A marker for positions that were not written; it lies far outside the coordinates these tests
// expect.
constexpr float untouched = 1234.0f;

// The members are stored at +0x00, +0x04 and +0x10 of an entry. The words between them, the
// script's address and the role, are planted by the fixture and survive set_entry.
struct Entry {
    float depth;
    float lateral;
    uint32_t flags;
};

// The line-up takes its input from console memory and not from arguments, so each test must write
// its entries, possession and scrimmage yard before it calls line_up().
class LineupPlacement : public match_test::OverlayTest {
protected:
    LineupPlacement() {
        match_test::reset_fakes();
        // The table is indexed by the command without its top bit: 0x82 gives 2, so the handler's
        // address goes 8 bytes into the table. Each entry's script consists of this one command.
        word(rdram(), main_segment::command_table + 4 * (halt_command & 0x7F)) = halt_handler;
        for (uint32_t side = 0; side < 2; ++side) {
            word(rdram(), plays + 0x40 * side) = entries + 0x100 * side;
            for (uint32_t index = 0; index < players_per_team; ++index) {
                byte(rdram(), script(side, index)) = halt_command;
                word(rdram(), entry(side, index) + 0x08) = script(side, index);
                // The role is 40 plus the player's index over both sides, so each player's is
                // different: side 1's entry 3 belongs to player 10 and holds 50.
                word(rdram(), entry(side, index) + 0x0C) = 40 + 7 * side + index;
            }
        }
        for (uint32_t index = 0; index < 2 * players_per_team; ++index) {
            word(rdram(), player_at(index) + player::team) = index / players_per_team;
            word(rdram(), player_at(index) + player::index) = index;
            single(rdram(), player_at(index) + player::pos_x) = untouched;
            single(rdram(), player_at(index) + player::pos_z) = untouched;
        }
        word(rdram(), player_count) = 2 * players_per_team;
        single(rdram(), ball_spot_z) = spot_z;
        word(rdram(), play_mirrored) = 0;
        word(rdram(), game_phase) = mode_playing;
        // Both teams point at the same block, to which the fixture writes nothing.
        for (uint32_t side = 0; side < 2; ++side)
            word(rdram(), main_segment::match_teams + 100 * side) = empty_roster;
    }
    // Side s's play is plays + 0x40 s; its offence or defence role is set by
    // the side with the ball.
    void set_offence(uint32_t side) {
        word(rdram(), offense_team) = side;
        word(rdram(), side_play + 4 * side) = plays + 0x40 * side;
        word(rdram(), side_play + 4 * (1 - side)) = plays + 0x40 * (1 - side);
    }
    uint32_t entry(uint32_t side, uint32_t index) { return entries + 0x100 * side + 20 * index; }
    uint32_t script(uint32_t side, uint32_t index) { return scripts + 8 * (players_per_team * side + index); }
    // Entries belong to a side and not to a role, so a test that changes the side with the ball
    // must write both sides' entries again.
    void set_entry(uint32_t side, uint32_t index, Entry values) {
        single(rdram(), entry(side, index)) = values.depth;
        single(rdram(), entry(side, index) + 4) = values.lateral;
        word(rdram(), entry(side, index) + 0x10) = values.flags;
    }
    float x(uint32_t player) { return single(rdram(), player_at(player) + player::pos_x); }
    float z(uint32_t player) { return single(rdram(), player_at(player) + player::pos_z); }
    void line_up() { console.call_on_console_thread(ovl_a_func_803028EC, {}); }
};

TEST_F(LineupPlacement, BothSidesLineUpByTheirEntriesForEitherSideWithTheBall) {
    struct Case {
        uint32_t offence;
        int32_t scrimmage;
        uint32_t mirrored;
        float line; // 7.8 yards from side 0's goal line, less 390
        float offence_x;
        float offence_z;
        float defence_x;
        float defence_z;
    };
    // Offence entry 3: 10 back, 12 across; defence entry 3: 5 deep, 8 across.
    const Case cases[] = {
        {0, 20, 0, -234.0f, -244.0f, 17.0f, -239.0f, 13.0f},
        {0, 20, 1, -234.0f, -244.0f, -7.0f, -239.0f, 13.0f},
        {1, 20, 0, 234.0f, 244.0f, -7.0f, 239.0f, -3.0f},
        {1, 20, 1, 234.0f, 244.0f, 17.0f, 239.0f, -3.0f},
        // Near an end line the entry's depth would put a player beyond it.
        {0, 1, 0, -382.2f, -460.2f, 17.0f, -387.2f, 13.0f},
        {1, 1, 0, 382.2f, 460.2f, -7.0f, 387.2f, -3.0f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.offence << " " << test.scrimmage << " " << test.mirrored);
        set_offence(test.offence);
        const uint32_t defence = 1 - test.offence;
        // A depth of -100 from -382.2 would give -482.2, beyond the end line at -460.2, so the
        // player is held there. The defender's 5 leaves him inside, at -387.2.
        set_entry(test.offence, 3, {test.scrimmage == 1 ? -100.0f : -10.0f, 12.0f, 0});
        set_entry(defence, 3, {5.0f, 8.0f, 0});
        word(rdram(), scrimmage_yard) = static_cast<uint32_t>(test.scrimmage);
        word(rdram(), play_mirrored) = test.mirrored;
        line_up();
        const uint32_t attacker = players_per_team * test.offence + 3;
        const uint32_t defender = players_per_team * defence + 3;
        // The line comes from a multiple of 7.8, which a float can't hold exactly, so x is
        // compared within rounding. The z values are whole numbers and must match exactly.
        EXPECT_FLOAT_EQ(x(attacker), test.offence_x);
        if (test.scrimmage == 1) {
            EXPECT_EQ(x(attacker), test.offence_x) << "exactly on the end line";
        }
        EXPECT_EQ(z(attacker), test.offence_z);
        EXPECT_FLOAT_EQ(x(defender), test.defence_x);
        EXPECT_EQ(z(defender), test.defence_z);
        for (uint32_t player : {attacker, defender}) {
            const uint32_t record = player_at(player);
            EXPECT_EQ(single(rdram(), record + player::pos_y), 0.0f);
            EXPECT_EQ(word(rdram(), record + player::mode), 40 + player) << "the entry's role";
            EXPECT_EQ(word(rdram(), record + player::anim_flags + 0x08), script(player / 7, 3))
                << "the entry's animation started";
        }
    }
}

TEST_F(LineupPlacement, CoveringDefendersTakeTheirReceiversPlaceAndArePaired) {
    set_offence(0);
    word(rdram(), scrimmage_yard) = 30;
    // The receivers carry codes 1-3 and stand two below the ball's line and
    // one above: a defender flagged to mirror goes to the other side.
    set_entry(0, 4, {0.0f, -12.0f, 0x1});
    set_entry(0, 5, {0.0f, -20.0f, 0x2});
    set_entry(0, 6, {0.0f, 30.0f, 0x3});
    // The low bits of a defender's flags name the receiver code he covers, 0x40 keeps his own
    // lateral place, and 0x80 mirrors him when the strong side is the other one. Player 7 has only
    // code 2, so he gives up his own 5 + 8 = 13 for receiver 5's place at -15.
    set_entry(1, 0, {5.0f, 8.0f, 0x2});
    set_entry(1, 1, {5.0f, 9.0f, 0x40 | 0x1});
    set_entry(1, 2, {5.0f, 10.0f, 0x80});
    set_entry(1, 3, {5.0f, 11.0f, 0x80 | 0x40 | 0x3});
    line_up();
    EXPECT_EQ(z(7), z(5)) << "covers receiver 5";
    EXPECT_EQ(z(5), spot_z - 20.0f);
    EXPECT_EQ(z(8), spot_z + 9.0f) << "keeps its own lateral place";
    // With side 0 on offence a defender's lateral counts up, so 10 would put him at 15. Two of the
    // three receivers stand below the ball, so he is turned to -5.
    EXPECT_EQ(z(9), spot_z - 10.0f) << "mirrored to the strong side";
    EXPECT_EQ(z(10), spot_z - 11.0f) << "keeps its own place, then mirrors";
    // Player 9 carries no receiver code, so he is not in the list. Player 8 is paired although he
    // keeps his own place: 0x40 changes where he stands, not whom he covers.
    const struct {
        uint32_t defender;
        uint32_t receiver;
    } pairs[] = {{7, 5}, {8, 4}, {10, 6}};
    for (const auto& pair : pairs) {
        // The link is checked from both ends, since each partner's record holds the other's index.
        EXPECT_EQ(word(rdram(), ai_record_at(pair.defender) + ai::partner), pair.receiver) << pair.defender;
        EXPECT_EQ(word(rdram(), ai_record_at(pair.receiver) + ai::partner), pair.defender) << pair.receiver;
    }
}

TEST_F(LineupPlacement, EveryPlayerIsResetAndTheOffenceOnlyModeLeavesTheDefenceWhereItIs) {
    set_offence(0);
    word(rdram(), scrimmage_yard) = 30;
    // This replaces the mode_playing set by the fixture: the defence must still be reset but not
    // placed.
    word(rdram(), game_phase) = mode_offence_only;
    const uint32_t cleared[] = {0xAF0, 0xAEC, 0xAF4, 0x24,  0x2C,  0x0C,  0x10, 0x14,
                                0xB30, 0xB6C, 0xB5C, 0xB84, 0xB88, 0xB10, 0xAF8};
    // The fields start with all bits set, so a zero afterwards must have been written. For the
    // fields that are only masked, the result shows exactly which bits were cleared: 0xFF3FFFFF
    // means 0x00C00000 was.
    for (uint32_t player = 0; player < 2 * players_per_team; ++player) {
        for (uint32_t field : cleared)
            word(rdram(), player_at(player) + field) = 0xFFFFFFFF;
        for (uint32_t field : {0x1A4u, 0x4Cu, 0xA0u, 0xB2Cu, 0x34u, 0x38u})
            word(rdram(), player_at(player) + field) = 0xFFFFFFFF;
    }
    for (uint32_t cleared_word : lineup_cleared_words)
        word(rdram(), cleared_word) = 0x77;
    line_up();
    for (uint32_t player = 0; player < 2 * players_per_team; ++player) {
        SCOPED_TRACE(player);
        const uint32_t record = player_at(player);
        for (uint32_t field : cleared)
            EXPECT_EQ(word(rdram(), record + field), 0u) << std::hex << field;
        EXPECT_EQ(word(rdram(), record + 0xB2C), 24u) << "stick centred";
        // The facing belongs to the reset and not to the placing, so it is expected on the defence
        // too, although that side is not lined up.
        const uint32_t facing = player < players_per_team ? 0x100u : 0x300u;
        EXPECT_EQ(word(rdram(), record + 0x34), facing);
        EXPECT_EQ(word(rdram(), record + 0x38), facing);
        if (player >= players_per_team) {
            // Not lined up: only the reset touched them.
            EXPECT_EQ(word(rdram(), record + 0x1A4), 0xFF0500C7u);
            EXPECT_EQ(word(rdram(), record + 0x4C), 0xFF3FFFFFu);
            EXPECT_EQ(word(rdram(), record + 0xA0), 0xFF3FFFFFu);
            EXPECT_EQ(x(player), untouched);
            EXPECT_EQ(z(player), untouched);
        } else {
            EXPECT_NE(x(player), untouched);
        }
    }
    for (uint32_t cleared_word : lineup_cleared_words)
        EXPECT_EQ(word(rdram(), cleared_word), 0u);
}

TEST_F(LineupPlacement, TheAwayTeamWearsItsAlternateUniformWhenTheOptionIsOn) {
    struct Case {
        uint8_t option;
        uint32_t home_side;
        const char* hook;
    };
    // The hook's numbers are team 0's id and alternate flag, then team 1's. With the option on,
    // the flag goes to the side that isn't home: home_side 0 marks team 1, and home_side 1 marks
    // team 0.
    const Case cases[] = {
        {0, 0, "uniform hook 12 0 5 0"},
        {0, 1, "uniform hook 12 0 5 0"},
        {1, 0, "uniform hook 12 0 5 1"},
        {1, 1, "uniform hook 12 1 5 0"},
    };
    word(rdram(), team_id) = 12;
    word(rdram(), team_id + 4) = 5;
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << int{test.option} << " " << test.home_side);
        // The calls are compared as a whole list below, so those of the previous case must be
        // dropped first. The comparison also proves that the hook ran exactly once.
        match_test::reset_fakes();
        byte(rdram(), alt_uniform_option) = test.option;
        word(rdram(), home_side) = test.home_side;
        console.call_on_console_thread(ovl_a_func_80302ED4, {});
        EXPECT_EQ(match_test::fakes().calls, std::vector<std::string>{test.hook});
    }
}

} // namespace
