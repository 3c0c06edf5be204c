// The hit handlers on crafted console RAM: their guards, the late-hit
// count, tackles of the ball holder, and the scripts each gives attacker
// and victim, with the random draws steered by seeding the game's state.
#include "contact_fakes.hpp"
#include "contact_fixture.hpp"
#include "main_console.hpp"
#include "seeded_draws.hpp"
#include "started_processes.hpp"

#include <ovl_a/contact_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <boot/console_library_names.hpp>
#include <boot/functions.hpp>
#include <boot/names.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <functional>

namespace {

using namespace ovl_a;
using contact_test::contact_fakes;
using dideve::memory::word;
using game_code::read_float;
using game_code::write_float;

// Each test runs one or more hit handlers on prepared console RAM and reads the result back from
// that RAM. SetUp puts one player of each team 4 apart on a live play without a ball holder; a
// test then changes the few words its case turns on, makes the call and checks scripts, counters,
// links and noted calls. Where a handler draws at random, the state is seeded for the wanted
// answer, so nothing else may draw between the seeding and the hit.
const uint32_t a = player_at(0); // the attacker, team 0
const uint32_t b = player_at(7); // the victim, team 1

constexpr uint32_t late_hit_flag = 0x80364B24;
constexpr uint32_t rattle_cue_used = 0x80367D9C;
constexpr uint32_t camera_subject = 0x8036687C;
// An offset into a team's stats record, added to team_stats_at, unlike the absolute addresses
// above.
constexpr uint32_t tackles = 0x2C;

class HitHandlers : public testing::Test {
protected:
    // Also called by hand between the cases of the paired tackle test, so it has to restore
    // whatever an earlier hit may have changed there, not just fill empty RAM.
    void SetUp() override {
        contact_test::reset_contact_fakes();
        console.console().load_section(ovl_a::section());
        word(rdram, player_count) = 14;
        contact_test::place(rdram, 0, {0.0f, 0.0f, 0.0f});
        contact_test::place(rdram, 7, {4.0f, 0.0f, 0.0f});
        // The hit words start non-zero, 3 and 9, so that a handler clearing them can be told from
        // one that leaves them alone. Neither player has a controller until a test gives him one.
        for (uint32_t record : {a, b}) {
            word(rdram, record + player::controller) = 0xFFFFFFFF;
            word(rdram, record + player::hit_kind) = 3;
            word(rdram, record + player::hit_aux) = 9;
            write_float(rdram, record + player::draw_lift, 5.0f); // standing: the model's origin is lifted
        }
        word(rdram, play_state) = phase_live;
        word(rdram, offense_team) = 0;
        // Nobody holds the ball, so b is an ordinary victim until a test names player 7 here.
        word(rdram, ball_carrier) = 0xFFFFFFFF;
        word(rdram, ball_mode) = ball_punt;
        word(rdram, no_fumbles_option) = 1; // a tackle never loses the ball here
        word(rdram, team_stats_at(0) + stats::possessions) = 5;
        word(rdram, team_stats_at(1) + stats::streak_player) = 0xFFFFFFFF;
    }
    // Seeds the game's random state so that the first draws answer `chosen`.
    void seed(std::function<bool(uint32_t, uint32_t)> chosen) {
        // The predicate gets the first two draws unreduced and takes the remainder itself, as in
        // first % 100 == 39. A hit that draws moves the state on, so a steered outcome needs a new
        // seed before each hit.
        word(rdram, boot::rand_state) = match_test::seed_where(chosen);
    }
    // Passes attacker, victim, quadrant and a fixed 4 as the four arguments. The quadrant picks
    // the row in the script tables that some tests fill, so those tests must fill the row they
    // pass.
    void hit(dideve_func_t* handler, uint32_t quadrant = 2) { console.call(handler, {a, b, quadrant, 4}); }
    uint32_t script_of(uint32_t record) { return word(rdram, record + player::anim_script); }
    // True only when both words are zero, so an expected false shows that at least one of them is
    // still set.
    bool reset(uint32_t record) {
        return word(rdram, record + player::hit_kind) == 0 && word(rdram, record + player::hit_aux) == 0;
    }

    // Has to stay declared before rdram, whose initializer calls it; members are initialized in
    // declaration order.
    main_test::MainConsole console{{}, {ovl_a::section()}};
    uint8_t* rdram = console.rdram();
};

TEST_F(HitHandlers, AVictimOnTheGroundIsLeftAlone) {
    // Everything a handler could react to is switched on: the play is over, the attacker has a
    // controller and rumble is enabled. Only the victim's height of 1.0 over a lift of 0.5 differs
    // from a standing player, so that alone must stop all three effects.
    for (dideve_func_t* handler :
         {ovl_a_func_8031F4A8, ovl_a_func_8031FAC4, ovl_a_func_803205CC, ovl_a_func_80320AE8, ovl_a_func_803213FC}) {
        word(rdram, play_state) = phase_over;
        write_float(rdram, b + player::pos_y, 1.0f);
        write_float(rdram, b + player::draw_lift, 0.5f);
        word(rdram, a + player::controller) = 0;
        word(rdram, boot::rumble_enabled) = 1;
        hit(handler);
        EXPECT_EQ(script_of(b), 0u);
        EXPECT_EQ(word(rdram, late_hit_count), 0u) << "no late hit";
        EXPECT_EQ(word(rdram, boot::rumble_start_records), 0u) << "no rumble";
    }
}

TEST_F(HitHandlers, LateHitsAreCountedAfterTheWhistle) {
    word(rdram, play_state) = phase_over;
    // The count carries over between the three calls: 1 leaves the flag down, 2 raises it, and
    // with the option set the third hit leaves the count at 2.
    hit(ovl_a_func_803209AC);
    EXPECT_EQ(word(rdram, late_hit_count), 1u);
    EXPECT_EQ(word(rdram, late_hit_flag), 0u);
    hit(ovl_a_func_803209AC);
    EXPECT_EQ(word(rdram, late_hit_count), 2u);
    EXPECT_EQ(word(rdram, late_hit_flag), 1u) << "the second late hit";
    word(rdram, late_hits_off) = 1;
    hit(ovl_a_func_803209AC);
    EXPECT_EQ(word(rdram, late_hit_count), 2u) << "not counted with the option";
}

TEST_F(HitHandlers, APlainHitResetsBothAndAnswersSomeMoves) {
    for (const auto& [move, script] :
         {std::pair{0x86u, 0x8026BBF1u}, std::pair{0x87u, 0x8026BC68u}, std::pair{0x88u, 0u}}) {
        word(rdram, b + player::anim_move) = move;
        // Cleared each round, or the script given for move 0x87 would still be there when 0x88
        // expects none.
        word(rdram, b + player::anim_script) = 0;
        hit(ovl_a_func_803209AC);
        EXPECT_TRUE(reset(a));
        EXPECT_TRUE(reset(b));
        EXPECT_EQ(script_of(b), script) << move;
    }
    // One noted call per round, whatever the move. The parentheses matter: they build three copies
    // of the address, where braces would build a list of 3 and the address.
    EXPECT_EQ(contact_fakes().called, (std::vector<uint32_t>(3, 0x80304BE4)));
    // Team-mates do not hit each other.
    contact_test::place(rdram, 1, {4.0f, 0.0f, 0.0f});
    word(rdram, player_at(1) + player::hit_kind) = 3;
    console.call(ovl_a_func_803209AC, {a, player_at(1), 2, 4});
    EXPECT_EQ(word(rdram, player_at(1) + player::hit_kind), 3u);
}

TEST_F(HitHandlers, ATackleOfTheHolderEndsHisRun) {
    word(rdram, ball_carrier) = 7;
    write_float(rdram, b + player::pos_z, -12.0f);
    write_float(rdram, a + player::vel_x, 3.0f);
    hit(ovl_a_func_803205CC);
    // The tackle is credited to the attacker's team, 0, while the spot checked next is the
    // victim's own x of 4 and z of -12.
    EXPECT_EQ(word(rdram, team_stats_at(0) + tackles), 1u);
    EXPECT_EQ(read_float(rdram, ball_spot_x), 4.0f);
    EXPECT_EQ(read_float(rdram, dead_ball_z), -12.0f);
    EXPECT_EQ(word(rdram, play_flags) & 0x400, 0x400u);
    EXPECT_EQ(word(rdram, camera_subject), b);
    // Four records 0x3C bytes apart, each expected to have its lowest bit set.
    for (uint32_t track = 0; track < 4; ++track)
        EXPECT_EQ(word(rdram, 0x80368658 + 0x3C * track) & 1, 1u);
    EXPECT_EQ(read_float(rdram, a + player::vel_x), 1.5f) << "the hit slows the attacker";
    EXPECT_EQ(script_of(b), 0x8026C723u) << "the slowing hit's script comes last";
    // A second tackle on the same play is no tackle, and asks no fumble.
    word(rdram, force_fumble) = 1;
    // Nothing is restored before this hit, so it meets the state the first tackle left. The
    // force_fumble word still being 1 shows that the fumble question did not use it up.
    hit(ovl_a_func_803205CC);
    EXPECT_EQ(word(rdram, team_stats_at(0) + tackles), 1u);
    EXPECT_EQ(word(rdram, force_fumble), 1u);
}

TEST_F(HitHandlers, AHitOnAMove37VictimMayBeIgnored) {
    word(rdram, b + player::anim_move) = 0x37;
    word(rdram, team_count_a + 4) = 5;    // a long streak: row 3
    word(rdram, 0x80335128 + 4 * 3) = 40; // ignored below 40 percent away from the goal
    // The other table's row holds 90 so that the two can be told apart: read by mistake, it would
    // make a draw of 40 ignored as well.
    word(rdram, 0x80335138 + 4 * 3) = 90;
    for (const auto& [draw, ignored] : {std::pair{39u, true}, std::pair{40u, false}}) {
        word(rdram, b + player::anim_script) = 0;
        // Lowered each round, so the 1 expected below was set by this hit, including the one that
        // is ignored.
        word(rdram, hot_team_flag) = 0;
        seed([draw = draw](uint32_t first, uint32_t) { return first % 100 == draw; });
        hit(ovl_a_func_803205CC);
        EXPECT_EQ(script_of(b), ignored ? 0u : 0x8026C723u) << draw;
        EXPECT_EQ(word(rdram, hot_team_flag), 1u);
    }
    word(rdram, b + player::anim_move) = 0x36;
    hit(ovl_a_func_803205CC);
    EXPECT_EQ(word(rdram, hot_team_flag), 0u) << "any other move clears it";
}

TEST_F(HitHandlers, AKnockdownTakesTheQuadrantsScriptOrALightOne) {
    for (uint32_t q = 0; q < 4; ++q)
        word(rdram, 0x80338988 + 4 * q) = 0x80601000 + 0x10 * q;
    for (uint32_t n = 0; n < 3; ++n)
        word(rdram, 0x80334D48 + 4 * n) = 0x80602000 + 0x10 * n;
    // The second draw decides: from 50 up the victim gets the quadrant's script, below 50 a light
    // one. Quadrant 1 therefore gives 0x80601000 + 0x10.
    seed([](uint32_t, uint32_t second) { return second % 100 == 50; });
    hit(ovl_a_func_8031F4A8, 1);
    EXPECT_EQ(script_of(b), 0x80601010u);
    EXPECT_TRUE(reset(a));
    EXPECT_TRUE(reset(b));
    // Replays the handler's draws to learn which light script it will take: two are passed over
    // and the third, reduced to 0..2, is the index. An index of 2 would give 0x80602020.
    match_test::Generator generator{0};
    word(rdram, boot::rand_state) =
        match_test::seed_where([](uint32_t, uint32_t second) { return second % 100 == 49; });
    generator.state = word(rdram, boot::rand_state);
    generator.next();
    generator.next();
    const uint32_t light = generator.draw(3);
    hit(ovl_a_func_8031F4A8, 1);
    EXPECT_EQ(script_of(b), 0x80602000u + 0x10 * light);
}

TEST_F(HitHandlers, APairedTackleByHeightAndDirection) {
    struct Case {
        const char* name;
        float attacker_y;
        uint32_t angle;
        uint32_t draw_modulus;
        uint32_t draw;
        uint32_t attacker_script;
        uint32_t victim_script;
        bool linked;
    };
    // The angle splits front from behind between 179 and 180. In front, a first draw of 65 of 100
    // gives the high pair and 64 the low one; from behind the draw is one of 8, counted from 0, so
    // 0 is outcome 1 and 6 is outcome 7. The ground case leaves the attacker without script or
    // link.
    const Case cases[] = {
        {"in the air, in front, high", 6.0f, 100, 100, 65, 0x8026E778, 0x8026E7A8, true},
        {"in the air, in front, low", 6.0f, 179, 100, 64, 0x8026FE8F, 0x8026FEF6, true},
        {"in the air from behind, outcome 7 leaves outcome 8", 6.0f, 180, 8, 6, 0x8026E3D7, 0x8026E44F, true},
        {"in the air from behind, outcome 1", 6.0f, 300, 8, 0, 0x8026E603, 0x8026E683, true},
        {"on the ground in front", 0.0f, 100, 100, 0, 0, 0x8026C238, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetUp();
        for (uint32_t record : {a, b}) {
            // Cleared so that a script or link from the previous case cannot pass for this one's;
            // the ground case expects zeros.
            word(rdram, record + player::anim_script) = 0;
            word(rdram, record + player::linked) = 0;
        }
        write_float(rdram, a + player::pos_y, test.attacker_y);
        word(rdram, b + player::facing) = test.angle; // the victim turned from his attacker
        seed([&](uint32_t first, uint32_t) { return first % test.draw_modulus == test.draw; });
        hit(ovl_a_func_8031FAC4);
        EXPECT_EQ(script_of(a), test.attacker_script);
        EXPECT_EQ(script_of(b), test.victim_script);
        EXPECT_EQ(word(rdram, a + player::linked), test.linked ? b : 0u);
        EXPECT_EQ(word(rdram, b + player::linked), test.linked ? a : 0u);
    }
}

TEST_F(HitHandlers, AGroundTackleFromBehindLinksThePair) {
    word(rdram, b + player::facing) = 200;
    // Here the second draw is the one held fixed, where the paired cases above fix the first.
    // Unlike the ground tackle in front, this one gives both players a script and links them.
    seed([](uint32_t, uint32_t second) { return second % 100 == 50; });
    hit(ovl_a_func_8031FAC4);
    EXPECT_EQ(script_of(a), 0x8026F6FDu);
    EXPECT_EQ(script_of(b), 0x8026F74Fu);
    EXPECT_EQ(word(rdram, a + player::linked), b);
}

TEST_F(HitHandlers, AHardHitDrawsFromTheQuadrantsList) {
    const uint32_t list = 0x80603000;
    word(rdram, 0x803350F4 + 4 * 3) = list;
    // The list ends at a zero word, so it has two scripts; an odd first draw picks index 1, which
    // is 0x80604010.
    console.ram().write_words(list, std::vector<uint32_t>{0x80604000, 0x80604010, 0});
    write_float(rdram, a + player::vel_z, 1.0f);
    seed([](uint32_t first, uint32_t) { return first % 2 == 1; });
    hit(ovl_a_func_80320AE8, 3);
    EXPECT_EQ(script_of(b), 0x80604010u);
    // The bit pattern is 0.7 as a float, so the attacker's speed of 1.0 is scaled by 0.7, compared
    // bit for bit.
    EXPECT_EQ(read_float(rdram, a + player::vel_z), std::bit_cast<float>(0x3F333333u));
    EXPECT_EQ(contact_fakes().called, (std::vector<uint32_t>{0x802FC83C})) << "the knock-off check";
    // A pass in the air to the victim gets its cue; an empty list no script.
    word(rdram, 0x803350F4 + 4 * 3) = list + 8;
    word(rdram, ball_target) = 7;
    word(rdram, ball_mode) = ball_pass;
    word(rdram, b + player::anim_script) = 0;
    hit(ovl_a_func_80320AE8, 3);
    EXPECT_EQ(script_of(b), 0u);
    // The notes add up over both hits: the first address is from the earlier one, the last two
    // from this one.
    EXPECT_EQ(contact_fakes().called, (std::vector<uint32_t>{0x802FC83C, 0x802FC83C, 0x80304614}));
}

TEST_F(HitHandlers, ARattlingHitPlaysItsCueOnce) {
    const uint32_t mate = player_at(1);
    contact_test::place(rdram, 1, {4.0f, 0.0f, 0.0f});
    // SetUp lifts only a and b, so the team-mate has to be made a standing player here.
    write_float(rdram, mate + player::draw_lift, 5.0f);
    word(rdram, 0x803389C0 + 4 * 2) = 0x80605000;
    for (int round = 0; round < 2; ++round) {
        seed([](uint32_t first, uint32_t) { return first % 100 == 55; });
        console.call(ovl_a_func_803213FC, {a, mate, 2, 4});
        EXPECT_EQ(word(rdram, mate + player::anim_script), 0x80605000u) << "team-mates are rattled too";
    }
    EXPECT_EQ(word(rdram, rattle_cue_used), 1u);
    // Both rounds rattle the victim, but the used mark left by the first keeps the second from
    // starting another cue, so a single process with this entry may exist.
    size_t delayed_cues = 0;
    for (uint32_t record : main_test::process_records(rdram))
        delayed_cues += word(rdram, record + main_segment::process::entry) == 0x803234BC ? 1 : 0;
    EXPECT_EQ(delayed_cues, 1u);
}

TEST_F(HitHandlers, ControllersRumbleForTheHumanPlayers) {
    word(rdram, boot::rumble_enabled) = 1;
    word(rdram, a + player::controller) = 0;
    // The game's own routine says which channel belongs to controller 0; the start records are 12
    // bytes each, holding request, channel and pattern.
    const uint32_t channel = console.call(func_80000D20, {0});
    hit(ovl_a_func_80321620);
    const uint32_t record = boot::rumble_start_records + 12 * channel;
    EXPECT_EQ(word(rdram, record), 2u) << "a start request";
    EXPECT_EQ(word(rdram, record + 4), channel);
    EXPECT_EQ(word(rdram, record + 8), 0u) << "pattern 0";
    EXPECT_FALSE(reset(a)) << "nothing else";
}

TEST_F(HitHandlers, TheEmptyHandlerDoesNothing) {
    // The 3 and 9 from SetUp must survive, which a handler that resets the players would not
    // allow.
    hit(ovl_a_func_803213F4);
    EXPECT_FALSE(reset(a));
    EXPECT_FALSE(reset(b));
}

} // namespace
