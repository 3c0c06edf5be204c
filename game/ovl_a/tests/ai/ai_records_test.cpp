// The AI records' set-up on crafted console RAM: the per-play reset with its
// seeded rolls foreseen from the draw order, the defence's set-up with its
// role routines and plan, and the small setters.
#include "main_console.hpp"
#include "seeded_draws.hpp"

#include <ovl_a/ai_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <boot/console_library_names.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::single;
using dideve::memory::word;
using match_test::Generator;

// Both the console's random state and the Generator in the expectations start from this value, so
// the tests can foresee each roll exactly, provided they draw in the same order and with the same
// ranges.
constexpr uint32_t seed = 0x5EED1234;
constexpr uint32_t plays = 0x806F1000;   // two play records, 0x100 apart
constexpr uint32_t entries = 0x806F1200; // their slot entries, 0x100 apart
constexpr uint32_t none = 0xFFFFFFFF;

// The role routines the defence's set-up calls: each call's player record
// and the AI record current at the time.
std::vector<std::pair<uint32_t, uint32_t>>& role_calls() {
    // The list is static because role_routine is a plain function with no way to reach the
    // fixture. It therefore outlives each test, and has to be cleared before every run whose calls
    // are compared.
    static std::vector<std::pair<uint32_t, uint32_t>> calls;
    return calls;
}

extern "C" void role_routine(uint8_t* rdram, dideve_context* ctx) {
    role_calls().emplace_back(static_cast<uint32_t>(ctx->r4), word(rdram, current_ai_record));
}

// The per-skill tables: skill 1 is side 0's, skill 2 side 1's.
struct Skill {
    // The base of the reaction delay. The other five members are chances out of 100: a flag is
    // given when a draw of 100 falls below the chance.
    int32_t delay;
    int32_t human_alert;
    int32_t defence_alert;
    int32_t defence_keen;
    int32_t kick_keen;
    int32_t player_flag;
};
// Rows 1 and 2 differ in every column, so a roll made with the wrong side's skill uses another
// limit. Row 0 belongs to neither side.
constexpr Skill skills[] = {{9, 0, 0, 0, 0, 0}, {6, 50, 40, 30, 60, 45}, {4, 55, 65, 35, 70, 50}};

// Sets up two sides of seven players, with a play, slot entries and a skill for each side. The
// tests then override only the words their case depends on, call one routine by its address and
// read the records back through at().
class AiRecords : public testing::Test {
protected:
    // The recorder is registered with the console here, which is what lets address_of give it a
    // console address for the role table further down.
    AiRecords() : console({role_routine}, {ovl_a::section()}) {
        console.console().load_section(ovl_a::section());
        role_calls().clear();
        for (uint32_t skill = 0; skill < std::size(skills); ++skill) {
            const Skill& s = skills[skill];
            word(rdram(), base_reaction_delays + 4 * skill) = static_cast<uint32_t>(s.delay);
            word(rdram(), human_side_alert_chances + 4 * skill) = static_cast<uint32_t>(s.human_alert);
            word(rdram(), defence_alert_chances + 4 * skill) = static_cast<uint32_t>(s.defence_alert);
            word(rdram(), defence_keen_chances + 4 * skill) = static_cast<uint32_t>(s.defence_keen);
            word(rdram(), kick_keen_chances + 4 * skill) = static_cast<uint32_t>(s.kick_keen);
            word(rdram(), player_flag_chances + 4 * skill) = static_cast<uint32_t>(s.player_flag);
        }
        word(rdram(), team_skill) = 1;
        word(rdram(), team_skill + 4) = 2;
        for (uint32_t side = 0; side < 2; ++side) {
            const uint32_t play = plays + 0x100 * side;
            word(rdram(), side_play + 4 * side) = play;
            word(rdram(), play + play_record::entries) = entries + 0x100 * side;
            word(rdram(), play + play_record::kick_flags) = 0;
            // Slot entries are 20 bytes apart with their flag word at 0x10. Slot 5 of side 1 thus
            // has its word at 0x806F1300 + 100 + 0x10 = 0x806F1374.
            for (uint32_t slot = 0; slot < 7; ++slot) {
                word(rdram(), play + play_record::scripts + 4 * slot) = script(side, slot);
                // Slots 2 and 5 of each side are marked.
                word(rdram(), entries + 0x100 * side + 20 * slot + 0x10) = slot % 3 == 2 ? 0x1100 : 0x1000;
            }
        }
        // Players 0-6 form side 0 and 7-13 side 1. The modes cycle through 0, 1 and 2, and the
        // draw flags start with one bit set so that a test can see it survive.
        for (uint32_t index = 0; index < 14; ++index) {
            word(rdram(), player_at(index) + player::team) = index / 7;
            word(rdram(), player_at(index) + player::mode) = index % 3;
            word(rdram(), player_at(index) + player::draw_flags) = 0x1;
        }
        // All three roles lead to the same recorder, so the tests see which players are visited
        // and in what order, but not which role was picked.
        for (uint32_t role = 0; role < 3; ++role)
            word(rdram(), role_routines + 4 * role) = console.address_of(role_routine);
        word(rdram(), player_count) = 14;
        word(rdram(), four_player_mode) = 0;
        word(rdram(), human_slots) = 0x1; // side 0's human
        word(rdram(), offense_team) = 0;
        word(rdram(), play_kind) = kind_scrimmage;
        word(rdram(), period_index) = 0;
        word(rdram(), boot::rand_state) = seed;
    }
    uint8_t* rdram() { return console.rdram(); }
    // Gives every slot its own script address, so a script taken from the wrong side or slot shows
    // up: side 1, slot 3 is 0x8061010C.
    static uint32_t script(uint32_t side, uint32_t slot) { return 0x80610000 + 0x100 * side + 4 * slot; }
    uint32_t at(uint32_t index, uint32_t field) { return word(rdram(), ai_record_at(index) + field); }

    main_test::MainConsole console;
};

struct Rolled {
    uint32_t delay;
    uint32_t flags;
};

// The delays and flags the reset gives, foreseen from its rules and the
// order of its draws.
std::vector<Rolled> foresee(uint32_t humans, uint32_t offence, uint32_t kind, int32_t period,
                            std::array<bool, 2> kick_play) {
    // Every draw moves the state on, so one draw too many, too few or out of place changes all the
    // rolls after it. The conditions below decide whether a draw is made as well as what it means.
    Generator generator{seed};
    const auto draw = [&](int32_t n) {
        // A range of zero or less yields 0 without moving the generator.
        return n <= 0 ? 0 : static_cast<int32_t>(generator.draw(static_cast<uint32_t>(n)));
    };
    // Both sides' delays are based on the skill of the side without the ball: 4 when side 0 has
    // it, 6 when side 1 has it.
    const int32_t d = skills[offence == 0 ? 2 : 1].delay;
    std::vector<Rolled> rolled;
    for (uint32_t index = 0; index < 14; ++index) {
        const uint32_t side = index / 7;
        const Skill& skill = skills[1 + side];
        const bool human = ((humans >> side) & 1) != 0;
        const bool kick = kick_play[side];
        Rolled r{0, 0};
        // A human side with the ball, or any human side at a kickoff, keeps a delay of 0 and makes
        // no delay draw at all.
        if (!((side == offence || kind == kind_kickoff) && human)) {
            // With a base of 4 this is 12 plus a draw of 12. A kick play replaces the result
            // below, but this draw must still be made first, so a kick play costs two delay draws.
            r.delay = static_cast<uint32_t>(3 * d + draw(3 * d));
            // In the first period (index 0) the base of 4 gives 20 plus a draw of 24; in later
            // ones just 1 plus a draw of 4.
            if (kick)
                r.delay = static_cast<uint32_t>(period != 0 ? 1 + draw(d) : 20 + draw(d + 20));
        }
        // Matches the slot entries marked in the fixture: players 2 and 5 on side 0, 9 and 12 on
        // side 1.
        if (index % 7 % 3 == 2)
            r.flags |= ai::flag_slot_marked;
        if (draw(2) != 0)
            r.flags |= ai::flag_coin;
        // The test for a kick stands first so that other plays make no draw here.
        if (kick && draw(100) < skill.kick_keen)
            r.flags |= ai::flag_keen;
        // A human side rolls for alertness whether it attacks or defends. A computer side rolls
        // only when defending, so a computer attacker on a plain play makes just two draws, the
        // delay and the coin.
        if (human) {
            if (draw(100) < skill.human_alert)
                r.flags |= ai::flag_alert;
        } else if (side != offence) {
            if (draw(100) < skill.defence_alert)
                r.flags |= ai::flag_alert;
            // On a kick play the keen flag was already rolled above with the kick chance, so a
            // computer defender never rolls for it twice.
            if (!kick && draw(100) < skill.defence_keen)
                r.flags |= ai::flag_keen;
        }
        rolled.push_back(r);
    }
    // Makes sure the generator really moved; a stuck one could agree with the console without
    // proving anything.
    EXPECT_NE(generator.state, seed);
    return rolled;
}

TEST_F(AiRecords, ThePerPlayResetClearsEveryRecordAndRollsDelaysAndFlags) {
    struct Case {
        const char* name;
        uint32_t humans;
        uint32_t offence;
        uint32_t kind;
        int32_t period;
        std::array<bool, 2> kick_play;
    };
    const Case cases[] = {
        {"the human side has the ball", 0x1, 0, kind_scrimmage, 0, {false, false}},
        {"the human side defends", 0x1, 1, kind_scrimmage, 2, {false, false}},
        {"a kickoff: the human side defends and reacts at once", 0x1, 1, kind_kickoff, 0, {false, false}},
        {"no humans", 0x0, 0, kind_scrimmage, 1, {false, false}},
        {"a kick play in the first period", 0x2, 0, kind_scrimmage, 0, {true, true}},
        {"a kick play later", 0x2, 1, kind_scrimmage, 3, {false, true}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        word(rdram(), human_slots) = test.humans;
        word(rdram(), offense_team) = test.offence;
        word(rdram(), play_kind) = test.kind;
        word(rdram(), period_index) = static_cast<uint32_t>(test.period);
        // Only bit 0 marks a kick play. Bit 1 is set in both values to show that it does not count
        // as one.
        for (uint32_t side = 0; side < 2; ++side)
            word(rdram(), plays + 0x100 * side + play_record::kick_flags) = test.kick_play[side] ? 0x3 : 0x2;
        word(rdram(), boot::rand_state) = seed;
        // Fills all fourteen records with a pattern, so a word the reset should clear but misses
        // is seen, and so is a word it should leave but writes.
        for (uint32_t address = ai_records; address < ai_record_at(14); address += 4)
            word(rdram(), address) = 0x5A5A5A5A;
        word(rdram(), defense_plan + plan::flags) = 0xFF;
        console.call(ovl_a_func_8030EE90);
        const std::vector<Rolled> expected = foresee(test.humans, test.offence, test.kind, test.period, test.kick_play);
        for (uint32_t index = 0; index < 14; ++index) {
            SCOPED_TRACE(index);
            EXPECT_EQ(at(index, ai::reaction_delay), expected[index].delay);
            EXPECT_EQ(at(index, ai::flags), expected[index].flags);
            EXPECT_EQ(at(index, ai::script), script(index / 7, index % 7));
            EXPECT_EQ(at(index, ai::wanted_stick), 24u);
            EXPECT_EQ(at(index, ai::stick), 24u);
            EXPECT_EQ(at(index, ai::stick_ticks), 1000u);
            EXPECT_EQ(at(index, ai::button_ticks), 1000u);
            EXPECT_EQ(at(index, ai::partner), none);
            for (uint32_t field : {ai::wanted_buttons, ai::buttons, ai::timer, ai::hold_ticks, 0x28u, 0x2Cu, 0x34u,
                                   0x4Cu, 0x54u, 0x64u, 0x70u})
                EXPECT_EQ(at(index, field), 0u) << std::hex << field;
            EXPECT_EQ(at(index, ai::catch_lead), 0x5A5A5A5Au) << "words the reset does not own are left";
        }
        EXPECT_EQ(word(rdram(), defense_plan + plan::flags), 0u);
    }
}

// With three players in use, record 2 is the last one reset and record 3 must keep its old flags.
TEST_F(AiRecords, TheResetTouchesOnlyThePlayersInUse) {
    word(rdram(), player_count) = 3;
    word(rdram(), ai_record_at(3) + ai::flags) = 0x77;
    console.call(ovl_a_func_8030EE90);
    EXPECT_EQ(at(2, ai::partner), none);
    EXPECT_EQ(at(3, ai::flags), 0x77u);
}

TEST_F(AiRecords, TheDefenceRunsItsRoleRoutinesRollsItsFlagsAndPlansThePlay) {
    struct Case {
        const char* name;
        uint32_t offence;
        uint32_t humans;
        int32_t down;
        int32_t scrimmage;
        int32_t first_down;
        uint32_t yards_per_down;
    };
    // The last column is the yards to go divided by 4 minus the down, plus 1, with a divisor of 1
    // on fourth down. The try has down -1, so 2 / 5 + 1 = 1. Division truncates towards zero, so
    // -5 / 3 + 1 is 0.
    const Case cases[] = {
        {"first and 10 from the 20", 0, 0x1, 1, 20, 30, 10 / 3 + 1},
        {"second and 10 from the 21", 0, 0x1, 2, 21, 31, 10 / 2 + 1},
        {"third down, no humans", 1, 0x0, 3, 50, 60, 10 + 1},
        {"fourth down, both human", 1, 0x3, 4, 40, 47, 7 + 1},
        {"the try", 0, 0x2, -1, 98, 100, 2 / 5 + 1},
        {"behind the line to gain", 0, 0x1, 1, 50, 45, -5 / 3 + 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        role_calls().clear();
        word(rdram(), offense_team) = test.offence;
        word(rdram(), human_slots) = test.humans;
        word(rdram(), down) = static_cast<uint32_t>(test.down);
        word(rdram(), scrimmage_yard) = static_cast<uint32_t>(test.scrimmage);
        word(rdram(), first_down_yard) = static_cast<uint32_t>(test.first_down);
        word(rdram(), defense_plan + plan::flags) = 0;
        // An earlier case may have left 0x20000 set on some players, so each case starts from the
        // plain flag again.
        for (uint32_t index = 0; index < 14; ++index)
            word(rdram(), player_at(index) + player::draw_flags) = 0x1;
        word(rdram(), boot::rand_state) = seed;
        console.call(ovl_a_func_8030F4B0);
        // The defenders in order, each with its own AI record current.
        const uint32_t first = test.offence == 0 ? 7 : 0;
        std::vector<std::pair<uint32_t, uint32_t>> expected_calls;
        for (uint32_t index = first; index < first + 7; ++index)
            expected_calls.emplace_back(player_at(index), ai_record_at(index));
        EXPECT_EQ(role_calls(), expected_calls);
        // The draws: one a player of a computer side, then the cover depth,
        // an unused one, and the plan's flag.
        Generator generator{seed};
        // Unlike the role routines, these rolls cover both sides. A human side makes no draw, so
        // there are 14 draws with no humans, 7 with one human side and none with two.
        for (uint32_t index = 0; index < 14; ++index) {
            const uint32_t side = index / 7;
            const bool human = ((test.humans >> side) & 1) != 0;
            const bool flagged = !human && static_cast<int32_t>(generator.draw(100)) < skills[1 + side].player_flag;
            EXPECT_EQ(word(rdram(), player_at(index) + player::draw_flags), flagged ? 0x20001u : 0x1u) << index;
        }
        // The draw stands before the yard test so that it is made even from the 20, where its
        // result cannot matter; swapped, the two draws below would go out of step.
        const bool deep = generator.draw(4) == 0 && test.scrimmage >= 21;
        generator.draw(3);
        const bool flag = generator.draw(3) == 0;
        // Equal end states show that the routine made the same number of draws, including the one
        // whose result is not used.
        EXPECT_EQ(word(rdram(), boot::rand_state), generator.state);
        EXPECT_EQ(single(rdram(), defense_plan + plan::cover_depth), deep ? 93.6f : 62.4f);
        EXPECT_EQ(word(rdram(), defense_plan + plan::pursuit_word), static_cast<uint32_t>(-2));
        EXPECT_EQ(word(rdram(), defense_plan + plan::active), 1u);
        EXPECT_EQ(word(rdram(), defense_plan + plan::yards_per_down), test.yards_per_down);
        EXPECT_EQ(word(rdram(), defense_plan + plan::flags), flag ? 1u : 0u);
    }
}

TEST_F(AiRecords, FromTheTwentyTheCoverIsAlwaysShallowAndFromTheTwentyFirstAQuarterGoDeep) {
    word(rdram(), human_slots) = 0x3; // no flag draws
    for (int32_t scrimmage : {20, 21}) {
        word(rdram(), scrimmage_yard) = static_cast<uint32_t>(scrimmage);
        word(rdram(), first_down_yard) = static_cast<uint32_t>(scrimmage + 10);
        word(rdram(), down) = 1;
        // The random state is not seeded again between calls, so the 400 plays continue one
        // sequence. A quarter of them is 100, and the limits below leave 40 either way.
        uint32_t deep = 0;
        for (uint32_t play = 0; play < 400; ++play) {
            console.call(ovl_a_func_8030F4B0);
            deep += single(rdram(), defense_plan + plan::cover_depth) == 93.6f ? 1 : 0;
        }
        if (scrimmage == 20) {
            EXPECT_EQ(deep, 0u);
        } else {
            EXPECT_GT(deep, 60u);
            EXPECT_LT(deep, 140u);
        }
    }
}

TEST_F(AiRecords, TheSettersWriteScriptsPairsAndCatches) {
    word(rdram(), offense_team) = 1;
    console.call(ovl_a_func_8030F7BC);
    // Side 1 has the ball, so players 0-6 are the defence and 7-13 the offence.
    for (uint32_t index = 0; index < 14; ++index)
        EXPECT_EQ(at(index, ai::script), index < 7 ? main_segment::spy_assignment : offence_wait_script) << index;

    for (uint32_t index = 0; index < 14; ++index) {
        word(rdram(), ai_record_at(index) + ai::script) = 0;
        // One player on each side carries the 0x100 bit, which shows that the next routine chooses
        // by the flag and not by the side.
        word(rdram(), ai_record_at(index) + ai::flags) = index == 4 || index == 11 ? 0x101u : 0x1u;
    }
    console.call(ovl_a_func_8030F9D4);
    for (uint32_t index = 0; index < 14; ++index)
        EXPECT_EQ(at(index, ai::script), index == 4 || index == 11 ? offence_wait_script : 0u) << index;

    // This routine takes no player argument: it works on the record that is current, and both
    // stores the script and returns it.
    word(rdram(), current_ai_record) = ai_record_at(6);
    EXPECT_EQ(console.call(ovl_a_func_8030F988), pushed_back_script);
    EXPECT_EQ(at(6, ai::script), pushed_back_script);

    // Starts with another bit set to show that the catch adds 0x20 to the flags and keeps the
    // rest: 0x8 becomes 0x28.
    word(rdram(), ai_record_at(3) + ai::flags) = 0x8;
    console.call(ovl_a_func_8030FA34, {3, 0x1234, 17});
    EXPECT_EQ(at(3, ai::catch_action), 0x1234u);
    EXPECT_EQ(at(3, ai::catch_lead), 17u);
    EXPECT_EQ(at(3, ai::flags), 0x28u);
}

// The pairing is written both ways, but only the pairing player can turn keen. That takes a
// computer side, a partner who is the offence's repeated player, and a repeat count of exactly 2.
TEST_F(AiRecords, APairingMakesAComputerPlayerKeenOnlyOnTheOffencesSecondRepeat) {
    struct Case {
        const char* name;
        uint32_t first;
        uint32_t repeat_player;
        uint32_t repeat_count;
        uint32_t humans;
        bool keen;
    };
    // Side 1 has the ball; player 2 (side 0) pairs with player 9.
    const Case cases[] = {
        {"the repeated player, twice, a computer side", 2, 9, 2, 0x2, true},
        {"another player repeated", 2, 10, 2, 0x2, false},
        {"once only", 2, 9, 1, 0x2, false},
        {"three times", 2, 9, 3, 0x2, false},
        {"the pairing side has a human", 2, 9, 2, 0x1, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        word(rdram(), offense_team) = 1;
        word(rdram(), human_slots) = test.humans;
        word(rdram(), side_repeat_player + side_repeat_stride) = test.repeat_player;
        word(rdram(), side_repeat_count + side_repeat_stride) = test.repeat_count;
        // These words would satisfy the rule by themselves, so the cases expecting no flag for the
        // wrong player or count would fail if the routine read the pairing player's own side.
        word(rdram(), side_repeat_player) = 9; // side 0's words do not count
        word(rdram(), side_repeat_count) = 2;
        word(rdram(), ai_record_at(test.first) + ai::flags) = 0;
        word(rdram(), ai_record_at(9) + ai::flags) = 0;
        console.call(ovl_a_func_8030F844, {test.first, 9});
        EXPECT_EQ(at(test.first, ai::partner), 9u);
        EXPECT_EQ(at(9, ai::partner), test.first);
        EXPECT_EQ(at(test.first, ai::flags), test.keen ? ai::flag_keen : 0u);
        EXPECT_EQ(at(9, ai::flags), 0u);
    }
}

} // namespace
