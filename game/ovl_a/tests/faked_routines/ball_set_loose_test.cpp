// The ball set loose from a player's hands on crafted console RAM: a tip or
// bat that sends it up or down with its scatter drawn across, along and up,
// and a knock-out by a hit after its cues; where each comes down, who let it
// go and what is counted.
#include "control_console.hpp"
#include "seeded_draws.hpp"

#include <ovl_a/result_names.hpp>

#include <boot/console_library_names.hpp>

#include <bit>
#include <cmath>

namespace {

using namespace ovl_a;
using dideve::memory::single;
using dideve::memory::word;
using match_test::ControlConsole;
using match_test::Generator;

// Drives two ball-loosening routines on crafted console RAM and compares the memory they leave
// with values worked out here. A fixture puts the ball in player 9's hands and fills the ball's
// words with leftovers of an earlier pass, so that a word left unwritten shows up. Each scatter
// test seeds the console's random state and runs a Generator from the same seed, taking the draws
// in the routine's own order; velocities, landing place and final random state must then agree.
// Cases in a loop begin with prepare(), because each call changes the ball, the flags and the
// counts.
constexpr uint32_t none = 0xFFFFFFFF;
constexpr uint32_t holder = 9; // team 1
constexpr uint32_t stats = 0x802CA7D0;
constexpr uint32_t stats_size = 0x90;
constexpr uint32_t fumble_x = 0x802EA51C;
constexpr float hand_x = 12.0f;
constexpr float hand_y = 5.0f;
constexpr float hand_z = -3.0f;

// The console calls take whole words, so a velocity goes in as the bit pattern of its float; a
// plain 0 argument is the same as 0.0f.
uint32_t bits(float value) { return std::bit_cast<uint32_t>(value); }

// The later time a ball from height y0 rising at vy is back on the ground
// under the match's gravity (0.04 a tick squared).
double landing_after(double vy, double y0) { return (vy + std::sqrt(vy * vy + 0.16 * y0)) / 0.08; }

class BallSetLoose : public ControlConsole {
protected:
    BallSetLoose() { prepare(); }
    // The holder's right hand (bone 7) and left hand (bone 4) apart; the
    // ball his, a pass in the air before.
    void prepare() {
        arrange();
        // Both teams' blocks start at zero, so the tests can ask for a count of exactly 1 on team
        // 1 and 0 on team 0.
        game_code::clear_bytes(rdram, stats, 2 * stats_size);
        const uint32_t right = bone_at(record(holder), 7);
        single(rdram, right) = hand_x;
        single(rdram, right + 4) = hand_y;
        single(rdram, right + 8) = hand_z;
        // The left hand is far off in x, so a ball let go from the wrong hand fails the check
        // against hand_x.
        single(rdram, bone_at(record(holder), 4)) = -50.0f;
        // The body stands at x 11 while the hand is at 12, which lets the knock-out test tell
        // whose x is stored as the place of the loss.
        real_at(holder, player::pos_x) = 11.0f;
        give_ball(holder);
        // Written after give_ball so that these values stand whatever it sets. Ticks 40, target 5
        // and thrower 3 all differ from what expect_loose wants: 0, none and the holder.
        word(rdram, ball_mode) = ball_pass;
        word(rdram, ball_ticks) = 40;
        word(rdram, ball_target) = 5;
        word(rdram, ball_thrower) = 3;
    }
    float ball_real(uint32_t offset) { return single(rdram, ball + offset); }
    uint32_t stat(uint32_t team, uint32_t field) { return word(rdram, stats + stats_size * team + field); }

    // What every ball set loose shares: at his right hand, free, let go by
    // him, and down at its landing after `t` ticks.
    void expect_loose(float vx, float vy, float vz, double t) {
        // The position must be the hand's exact value, while the landing is worked out here in
        // double precision and gets a tolerance of 1e-3.
        EXPECT_EQ(ball_real(ball_field::pos_x), hand_x);
        EXPECT_EQ(ball_real(ball_field::pos_y), hand_y);
        EXPECT_EQ(ball_real(ball_field::pos_z), hand_z);
        EXPECT_FLOAT_EQ(ball_real(ball_field::vel_x), vx);
        EXPECT_FLOAT_EQ(ball_real(ball_field::vel_y), vy);
        EXPECT_FLOAT_EQ(ball_real(ball_field::vel_z), vz);
        EXPECT_NEAR(ball_real(ball_field::land_x), hand_x + t * vx, 1e-3);
        EXPECT_EQ(ball_real(ball_field::land_y), 0.0f);
        EXPECT_NEAR(ball_real(ball_field::land_z), hand_z + t * vz, 1e-3);
        EXPECT_EQ(word(rdram, ball_ticks), 0u);
        EXPECT_EQ(word(rdram, ball_target), none);
        EXPECT_EQ(word(rdram, ball_carrier), none);
        EXPECT_EQ(word(rdram, ball_thrower), holder);
    }
};

// Only a pass or an already deflected ball ends as deflected; the other modes listed end as a
// pop-up. The mode is written after prepare(), which would otherwise put it back to a pass.
TEST_F(BallSetLoose, ATipOfAPassOrOfATipStaysATip) {
    struct Case {
        uint32_t before;
        uint32_t after;
    };
    const Case cases[] = {{ball_pass, ball_deflected},      {ball_deflected, ball_deflected},
                          {ball_pop_up, ball_pop_up},       {ball_punt, ball_pop_up},
                          {ball_kickoff, ball_pop_up},      {ball_place_kick, ball_pop_up},
                          {ball_snap_or_pitch, ball_pop_up}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        prepare();
        word(rdram, ball_mode) = c.before;
        console.call(ovl_a_func_802FD494, {record(holder), 0, 0, 0});
        EXPECT_EQ(word(rdram, ball_mode), c.after);
    }
}

TEST_F(BallSetLoose, ATipScattersAcrossAlongAndUpInThatOrder) {
    struct Case {
        const char* name;
        float ux;
        float uy;
        float uz;
        // The bounds are the upward base plus 1.0 to 1.9: a draw of 0 gives (0 + 10) * 0.1 and a
        // draw of 9 gives (9 + 10) * 0.1. With a base of -2 that is -1.0 to -0.1.
        float low_vy;
        float high_vy;
    };
    // With no upward base it always rises, with -2 it always falls.
    const Case cases[] = {
        {"from rest", 0.0f, 0.0f, 0.0f, 1.0f, 1.9f},
        {"batted down", 0.0f, -2.0f, 0.0f, -1.0f, -0.1f},
        {"knocked on", 1.5f, 0.5f, -0.75f, 1.5f, 2.4f},
    };
    for (const Case& c : cases) {
        for (uint32_t seed : {1u, 77u, 0x2468ACEu, 0x7FFF1234u}) {
            SCOPED_TRACE(testing::Message() << c.name << " seed " << seed);
            prepare();
            // The flags start with one bit that must go (0x400) and one that must stay (0x1), so
            // the check for 0x11 covers clearing, setting and leaving alone at once.
            word(rdram, play_flags) = 0x400 | 0x1;
            word(rdram, ball_flags) = 0x1;
            word(rdram, boot::rand_state) = seed;
            Generator draws{seed};
            // Each draw is its own statement because the generator moves on with every call: x
            // first, then z, and y last. Swapping two of them gives other velocities from the same
            // seed.
            const float dx = static_cast<float>(draws.draw(12));
            const float dz = static_cast<float>(draws.draw(12));
            const float dy = static_cast<float>(draws.draw(10));
            console.call(ovl_a_func_802FD494, {record(holder), bits(c.ux), bits(c.uy), bits(c.uz)});
            EXPECT_EQ(word(rdram, boot::rand_state), draws.state) << "three draws";
            // Draws of 0 to 11 are centred on 6, so the sideways scatter runs from -0.6 to 0.5
            // around the base velocity.
            const float vx = c.ux + (dx - 6.0f) * 0.1f;
            const float vz = c.uz + (dz - 6.0f) * 0.1f;
            const float vy = c.uy + (dy + 10.0f) * 0.1f;
            EXPECT_GE(vy, c.low_vy - 1e-6f);
            EXPECT_LE(vy, c.high_vy + 1e-6f);
            expect_loose(vx, vy, vz, landing_after(vy, hand_y));
            EXPECT_EQ(word(rdram, play_flags), 0x10u | 0x1u);
            EXPECT_EQ(word(rdram, ball_flags), 0x10u | 0x1u);
            EXPECT_EQ(stat(1, 0x7C), 1u) << "tipped by his team";
            EXPECT_EQ(stat(0, 0x7C), 0u);
            // Field 0x40 is the one a knock-out counts in; a tip must leave it alone, and the
            // knock-out test checks the reverse for 0x7C.
            EXPECT_EQ(stat(1, 0x40), 0u);
        }
    }
}

// The routine takes only the two level velocities, as the rise comes wholly from a draw. Mode 5
// turns to 7 and the other modes listed are kept.
TEST_F(BallSetLoose, AKnockOutLeavesThePasserAndScattersAfterItsCues) {
    struct Case {
        const char* name;
        uint32_t mode;
        uint32_t mode_after;
        float ux;
        float uz;
    };
    const Case cases[] = {
        {"the passer plays on loose", 5, 7, 0.0f, 0.0f},
        {"a runner keeps his mode", 7, 7, 1.25f, -0.5f},
        {"so does a defender", 9, 9, -2.0f, 0.75f},
        {"and a snap's taker", 4, 4, 0.0f, 2.0f},
    };
    for (const Case& c : cases) {
        for (uint32_t seed : {3u, 0x13579u, 0x55AA55u}) {
            SCOPED_TRACE(testing::Message() << c.name << " seed " << seed);
            prepare();
            at(holder, player::mode) = c.mode;
            word(rdram, play_flags) = 0x400 | 0x2;
            // Every bit starts set so that each cleared one shows: 0xFFFFCFC3 is all ones without
            // 0x303C.
            word(rdram, ball_flags) = 0xFFFFFFFF;
            word(rdram, boot::rand_state) = seed;
            // The hit's call draws first, then across, along and up.
            Generator draws{seed};
            // The result is thrown away, but the draw has to be made: without it the three that
            // follow would each be one step behind the console's.
            draws.draw(3);
            const float dx = static_cast<float>(draws.draw(8));
            const float dz = static_cast<float>(draws.draw(8));
            // The rise is the draw itself, 0 to 3, with no scaling and no base, so the ball never
            // starts downward here.
            const float vy = static_cast<float>(draws.draw(4));
            console.call(ovl_a_func_802FD6C0, {record(holder), bits(c.ux), bits(c.uz)});
            EXPECT_EQ(word(rdram, boot::rand_state), draws.state) << "the call's draw and three";
            const float vx = c.ux + (dx - 4.0f) * 0.3f;
            const float vz = c.uz + (dz - 4.0f) * 0.3f;
            expect_loose(vx, vy, vz, landing_after(vy, hand_y));
            EXPECT_EQ(at(holder, player::mode), c.mode_after);
            EXPECT_EQ(word(rdram, ball_mode), ball_pop_up);
            EXPECT_EQ(word(rdram, ball_flags), 0xFFFFCFC3u);
            EXPECT_EQ(word(rdram, play_flags), 0x800u | 0x2u);
            EXPECT_EQ(single(rdram, fumble_x), 11.0f) << "where he lost it";
            EXPECT_EQ(stat(1, 0x40), 1u) << "knocked loose from his team";
            EXPECT_EQ(stat(0, 0x40), 0u);
            EXPECT_EQ(stat(1, 0x7C), 0u);
        }
    }
}

TEST_F(BallSetLoose, AKnockOutWithoutRiseFallsFromTheHand) {
    // A seed whose fourth draw, the rise, is 0.
    uint32_t seed = 1;
    // Tries seeds from 1 up, with a new generator each time, repeating the routine's draws in
    // number and range. The loop has no upper limit and ends at the first seed whose rise is 0.
    for (;; ++seed) {
        Generator draws{seed};
        draws.draw(3);
        draws.draw(8);
        draws.draw(8);
        if (draws.draw(4) == 0)
            break;
    }
    for (float height : {5.0f, 16.0f}) {
        SCOPED_TRACE(height);
        prepare();
        // Set after prepare(), which puts the hand back at 5.
        single(rdram, bone_at(record(holder), 7) + 4) = height;
        word(rdram, boot::rand_state) = seed;
        console.call(ovl_a_func_802FD6C0, {record(holder), 0, 0});
        EXPECT_EQ(ball_real(ball_field::vel_y), 0.0f);
        // With no rise the landing time comes down to sqrt(height / 0.04): about 11.18 ticks from
        // 5 and 20 ticks from 16.
        const double t = std::sqrt(height / 0.04);
        EXPECT_NEAR(ball_real(ball_field::land_x), hand_x + t * ball_real(ball_field::vel_x), 1e-3);
        EXPECT_NEAR(ball_real(ball_field::land_z), hand_z + t * ball_real(ball_field::vel_z), 1e-3);
    }
}

} // namespace
