// The players' action sounds on the real sound layer: which table each cue
// argument draws from, how loud and on which priority, by who the player
// is; the effect kept quiet by a near opponent; and the punt gauge's random
// arrows.
#include "cue_console.hpp"

#include <boot/names.hpp>
#include <ovl_a/contact_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/kick_names.hpp>
#include <ovl_a/names.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using namespace ovl_a;
using boot_test::EffectStart;
using dideve::memory::word;
using match_test::entry_cue;

// A zero cue argument starts nothing: the call with 7, none, 9 below starts two effects, not
// three.
constexpr uint32_t none = 0;
// Minus one asks most cue arguments for a draw from their table, yet in some routines the last
// argument stays silent on it; each test states which.
constexpr uint32_t draw_one = 0xFFFFFFFF; // -1
constexpr uint32_t player = 2;            // side 0
constexpr uint32_t partner = 5;
constexpr uint32_t opponent = 9; // side 1

// Gives a console address, not an index. The partner word holds such an address, while the ball's
// target holds a plain index.
uint32_t record(uint32_t index) { return player_at(index); }

// Starts each test from a neutral field and predicts random cues with a generator that keeps step
// with the game's. Every draw a routine makes must be matched by one here, in the same order, or
// later predictions slip.
class ActionSounds : public match_test::CueTest {
protected:
    ActionSounds() {
        for (uint32_t table :
             {0x803342F4u, 0x80334308u, 0x80334320u, 0x8033432Cu, 0x803342B0u, 0x803378E0u, 0x80337920u, 0x80337998u,
              0x803378F4u, 0x80337950u, 0x8033795Cu, 0x8033796Cu, 0x80337934u, 0x803379ACu, 0x80333E60u})
            plant_table(table, 11);
        word(rdram, player_count) = 14;
        // Indices 0 to 6 form side 0 and 7 to 13 side 1. Everyone starts computer-steered
        // (controller -1), without a partner and with the marker bit 0x2 set, so a test changes
        // only what it is about.
        for (uint32_t index = 0; index < 14; ++index) {
            const uint32_t at = record(index);
            word(rdram, at + player::index) = index;
            word(rdram, at + player::team) = index < 7 ? 0 : 1;
            word(rdram, at + player::controller) = 0xFFFFFFFF;
            word(rdram, at + player::partner) = 0;
            word(rdram, at + player::mode) = 0;
            word(rdram, at + player::draw_flags) = 0x2;
            // At the game's factor of about 0.128 yards a unit, 500 units is some 64 yards, so
            // nobody is near until a test moves him.
            for (uint32_t other = 0; other < 14; ++other)
                set_distance(index, other, 500.0f);
        }
        // Minus one matches no player index, so nobody carries the ball or is its target.
        word(rdram, ball_carrier) = 0xFFFFFFFF;
        word(rdram, ball_target) = 0xFFFFFFFF;
    }
    void set_distance(uint32_t from, uint32_t to, float units) {
        // A row holds 14 floats, 56 bytes: from player 2 to player 9 is offset 56 * 2 + 4 * 9 =
        // 148. Only this direction is written; the opposite entry keeps its value.
        word(rdram, player_distance + 56 * from + 4 * to) = std::bit_cast<uint32_t>(units);
    }
    // The cue drawn from a table, foreseen.
    uint32_t drawn(uint32_t table, uint32_t choices) { return entry_cue(table, generator.draw(choices)); }
};

TEST_F(ActionSounds, ContactsByTheBallSoundByWhetherThePlayerHasIt) {
    // Without the marker bit nothing at all, whatever the arguments.
    word(rdram, record(player) + player::draw_flags) = 0;
    // Cue 9 is given outright and sounds for the ball's target further down, so the silence here
    // comes from the cleared bit.
    m.call(ovl_a_func_803061A8, {record(player), draw_one, draw_one, 9});
    EXPECT_TRUE(effects().empty());
    word(rdram, record(player) + player::draw_flags) = 0x2;

    // The ball's target: a1 drawn loud and first, a2 drawn soft, a negative
    // a3 silent.
    word(rdram, ball_target) = player;
    {
        // Predicted in the order the routine draws: a1's table, then a2's. The silent a3 takes no
        // draw, so none is predicted for it.
        const uint32_t first = drawn(0x80337920, 5);
        const uint32_t second = drawn(0x80337998, 5);
        m.call(ovl_a_func_803061A8, {record(player), draw_one, draw_one, draw_one});
        EXPECT_EQ(effects(), (std::vector<EffectStart>{start(effects_bank, first, 255, 26),
                                                       start(effects_bank, second, 180, 20)}));
        // Given cues take no draw. Reading the effects also clears them, so the list below holds
        // this call's starts alone.
        m.call(ovl_a_func_803061A8, {record(player), 7, none, 9});
        EXPECT_EQ(effects(),
                  (std::vector<EffectStart>{start(effects_bank, 7, 255, 26), start(effects_bank, 9, 255, 20)}));
    }
    // Anyone else, locked lineman with lineman: the grunt first.
    word(rdram, ball_target) = 0xFFFFFFFF;
    // The pair needs mode 3 on both players and the link from this player's record; the opponent's
    // own partner word stays zero.
    word(rdram, record(player) + player::mode) = 3;
    word(rdram, record(player) + player::partner) = record(opponent);
    word(rdram, record(opponent) + player::mode) = 3;
    {
        // The grunt takes its draw before the contact cues, so it must be predicted first.
        const uint32_t grunt = drawn(0x803378E0, 5);
        const uint32_t first = drawn(0x803378F4, 11);
        const uint32_t second = drawn(0x80337998, 5);
        m.call(ovl_a_func_803061A8, {record(player), draw_one, draw_one, 12});
        EXPECT_EQ(effects(),
                  (std::vector<EffectStart>{start(effects_bank, grunt, 180, 15), start(effects_bank, first, 225, 20),
                                            start(effects_bank, second, 180, 15), start(effects_bank, 12, 255, 15)}));
        m.call(ovl_a_func_803061A8, {record(player), 7, none, draw_one});
        // Predicting after the call works because the generator has its own place in the sequence,
        // and this call made exactly one draw, the grunt's.
        const uint32_t next_grunt = drawn(0x803378E0, 5);
        EXPECT_EQ(effects(), (std::vector<EffectStart>{start(effects_bank, next_grunt, 180, 15),
                                                       start(effects_bank, 7, 225, 24)}));
    }
    // A lineman locked with nobody is no lineman pair.
    word(rdram, record(player) + player::partner) = 0;
    // Mode 3 is still set on both, so the missing link alone removes the grunt.
    m.call(ovl_a_func_803061A8, {record(player), 7, none, none});
    EXPECT_EQ(effects(), (std::vector<EffectStart>{start(effects_bank, 7, 225, 24)}));
}

TEST_F(ActionSounds, ContactsAreLouderWhenAHumanSteersEitherPlayer) {
    struct Case {
        const char* name;
        uint32_t controller;
        uint32_t partner_at;
        uint32_t partner_controller;
        bool loud;
    };
    // Only a controller of -1 means the computer, and a zero partner address means no partner. One
    // human in the pair is enough to make the contact loud.
    const Case cases[] = {
        {"computer alone", 0xFFFFFFFF, 0, 0xFFFFFFFF, false},
        {"human", 1, 0, 0xFFFFFFFF, true},
        {"computer with a human's partner", 0xFFFFFFFF, record(partner), 3, true},
        {"computer with a computer's partner", 0xFFFFFFFF, record(partner), 0xFFFFFFFF, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        word(rdram, record(player) + player::controller) = test.controller;
        word(rdram, record(player) + player::partner) = test.partner_at;
        // Written in every case, even without a partner, so that port 3 from the third case does
        // not carry into the fourth.
        word(rdram, record(partner) + player::controller) = test.partner_controller;
        // Steering moves the first two priorities as well, from 20 to 26 and 24; the third cue
        // stays at 15 and changes only in volume.
        const uint32_t volume = test.loud ? 255 : 180;
        // A negative third argument draws here too.
        const uint32_t first = drawn(0x80337950, 3);
        const uint32_t second = drawn(0x8033795C, 4);
        const uint32_t third = drawn(0x8033796C, 11);
        m.call(ovl_a_func_80306434, {record(player), draw_one, draw_one, draw_one});
        EXPECT_EQ(effects(), (std::vector<EffectStart>{start(effects_bank, first, volume, test.loud ? 26 : 20),
                                                       start(effects_bank, second, volume, test.loud ? 24 : 20),
                                                       start(effects_bank, third, volume, 15)}));
        m.call(ovl_a_func_80306434, {record(player), none, 8, none});
        EXPECT_EQ(effects(), (std::vector<EffectStart>{start(effects_bank, 8, volume, test.loud ? 24 : 20)}));
    }
}

TEST_F(ActionSounds, AnActionsCuesFollowWhoSteersThePlayer) {
    // Controller 0 is a port like any other, so this player counts as human.
    word(rdram, record(player) + player::controller) = 0;
    // One draw only: the second cue is given and this routine's third is silent on -1.
    const uint32_t first = drawn(0x80337934, 7);
    m.call(ovl_a_func_803065CC, {record(player), draw_one, 5, draw_one});
    EXPECT_EQ(effects(),
              (std::vector<EffectStart>{start(effects_bank, first, 180, 24), start(effects_bank, 5, 180, 24)}));
    word(rdram, record(player) + player::controller) = 0xFFFFFFFF;
    m.call(ovl_a_func_803065CC, {record(player), 4, none, 6});
    EXPECT_EQ(effects(), (std::vector<EffectStart>{start(effects_bank, 4, 225, 20), start(effects_bank, 6, 180, 20)}));
}

TEST_F(ActionSounds, AVoiceCueDrawsFromItsTableOrSoundsOneTimeInTen) {
    struct Case {
        int32_t selector;
        uint32_t table;
        uint32_t choices;
    };
    for (const Case& test : {Case{-1, 0x803342F4, 5}, Case{-2, 0x80334308, 6}, Case{-3, 0x80334320, 3}}) {
        SCOPED_TRACE(test.selector);
        const uint32_t cue = drawn(test.table, test.choices);
        m.call(ovl_a_func_80303E9C, {0, static_cast<uint32_t>(test.selector)});
        EXPECT_EQ(effects(), (std::vector<EffectStart>{start(crowd_bank, cue, 255, 24)}));
    }
    m.call(ovl_a_func_80303E9C, {0, 17});
    EXPECT_EQ(effects(), (std::vector<EffectStart>{start(crowd_bank, 17, 255, 24)}));
    // Both selectors roll 0 to 99 and sound on 0 to 9, ten chances in a hundred. The loop runs
    // until each outcome has occurred.
    for (const int32_t selector : {-4, -5}) {
        SCOPED_TRACE(selector);
        bool heard = false;
        bool quiet = false;
        while (!heard || !quiet) {
            const uint32_t chance = generator.draw(100);
            // Selector -4 takes a second draw for its cue, only when the roll succeeds; -5 sounds
            // the fixed cue 11 without one. Predicting a draw in any other case would put the
            // generator out of step.
            std::vector<EffectStart> expected;
            if (chance <= 9)
                expected.push_back(selector == -4 ? start(crowd_bank, drawn(0x8033432C, 3), 255, 26)
                                                  : start(crowd_bank, 11, 255, 24));
            m.call(ovl_a_func_80303E9C, {0, static_cast<uint32_t>(selector)});
            ASSERT_EQ(effects(), expected) << "chance " << chance;
            (chance <= 9 ? heard : quiet) = true;
        }
    }
}

TEST_F(ActionSounds, APlainEffectDrawsForMinusOneAndMinusTwo) {
    const uint32_t first = drawn(0x803379AC, 2);
    m.call(ovl_a_func_803066AC, {0, draw_one});
    const uint32_t second = drawn(0x80333E60, 4);
    m.call(ovl_a_func_803066AC, {0, 0xFFFFFFFE});
    m.call(ovl_a_func_803066AC, {0, 12});
    // The three calls are read together, so the list also checks their order.
    EXPECT_EQ(effects(),
              (std::vector<EffectStart>{start(effects_bank, first, 180, 15), start(effects_bank, second, 180, 15),
                                        start(effects_bank, 12, 180, 15)}));
}

TEST_F(ActionSounds, AnOpponentNearerThanFourYardsKeepsTheEffectQuiet) {
    // The distance that is exactly four yards in the game's own factor.
    const float factor = std::bit_cast<float>(0x3E034835u);
    // The quotient, about 31.2 units, is rounded, so its product may miss 4. The loops step to the
    // smallest float whose product still reaches 4, which makes the next float down the first one
    // too near.
    float four_yards = 4.0f / factor;
    while (four_yards * factor < 4.0f)
        four_yards = std::nextafter(four_yards, 100.0f);
    while (std::nextafter(four_yards, 0.0f) * factor >= 4.0f)
        four_yards = std::nextafter(four_yards, 0.0f);
    ASSERT_EQ(four_yards * factor, 4.0f);
    // Team-mates and the player himself never count.
    set_distance(player, player, 0.0f);
    set_distance(player, partner, 0.0f);

    // Exactly four yards is still far enough: the limit itself does not silence the effect.
    set_distance(player, opponent, four_yards);
    const uint32_t cue = drawn(0x803342B0, 9);
    const uint32_t result = m.call(ovl_a_func_80304038, {record(player), draw_one});
    EXPECT_NE(result, 0xFFFFFFFFu);
    EXPECT_EQ(effects(), (std::vector<EffectStart>{start(effects_bank, cue, 225, 24)}));

    // One float step nearer silences even a given cue, and the routine returns -1 instead of
    // starting it.
    set_distance(player, opponent, std::nextafter(four_yards, 0.0f));
    EXPECT_EQ(m.call(ovl_a_func_80304038, {record(player), 21}), 0xFFFFFFFFu);
    EXPECT_TRUE(effects().empty());
    // An opponent beyond the player count is not on the field.
    word(rdram, player_count) = opponent;
    // With a count of 9 the players are 0 to 8, so opponent 9 is passed over though his distance
    // is still too short.
    m.call(ovl_a_func_80304038, {record(player), 21});
    EXPECT_EQ(effects(), (std::vector<EffectStart>{start(effects_bank, 21, 225, 24)}));
}

TEST_F(ActionSounds, ThePuntArrowsAreATableMaskOrOneAcrossAndOneAlong) {
    constexpr uint32_t masks = 0x80337B04;
    // Values from 0x100 up cannot be mistaken for a combined mask, which stays below 16.
    for (uint32_t k = 0; k < 5; ++k)
        word(rdram, masks + 4 * k) = 0x100 + k;
    std::vector<bool> seen(16, false);
    uint32_t table_picks = 0;
    // Runs until five table picks, not necessarily different ones, and all four combinations have
    // come up: 4|2 = 6, 4|8 = 12, 1|2 = 3 and 1|8 = 9.
    while (table_picks < 5 || !seen[6] || !seen[12] || !seen[3] || !seen[9]) {
        const uint32_t pick = generator.draw(6);
        uint32_t expected = 0;
        if (pick < 5) {
            expected = 0x100 + pick;
            ++table_picks;
        } else {
            // A pick of 5 takes two more draws, in this order. Draws of 0 then 1 give 4 and 2, so
            // the mask is 6.
            expected = generator.draw(2) == 0 ? 4 : 1;
            expected |= generator.draw(2) != 0 ? 2 : 8;
            seen[expected] = true;
        }
        // The mask is both returned and stored, and the two must agree.
        ASSERT_EQ(m.call(ovl_a_func_80306760), expected);
        ASSERT_EQ(word(rdram, punt_arrow_mask), expected);
    }
}

} // namespace
