// The defence on crafted formations: the assignment scripts with their zone
// boxes and the flood test, the zone coverage's targets, and the defender's
// behaviour through the chase, the man coverage, the carrier rush and the
// reaction to a pass, with seeded draws foreseen from the rules' order.
#include "behaviour_fixture.hpp"
#include "seeded_draws.hpp"

#include <vector>

namespace {

using namespace ovl_a;
using behaviour_test::Formation;
using behaviour_test::none;
using behaviour_test::seed;
using match_test::Generator;

constexpr uint32_t script = behaviour_test::script_area;
// Fixed addresses the flood command jumps to. The flood test writes its own short scripts there.
constexpr uint32_t flood_left = 0x8028CDAC;
constexpr uint32_t flood_right = 0x8028CDCC;
constexpr uint32_t zone_flag = 0x1000000;

// Defender 9 is the current player and passer 3 holds the ball, so the tests read their results
// from the AI record of player 9.
class Defence : public Formation {
protected:
    Defence() {
        current(9);
        at(ball_carrier) = 3;
        player_word(3, player::mode) = role_passer;
    }
    // Reads a word of player 9's record as a float. The box is z from 0x74 to 0x78 and x from 0x7C
    // to 0x80; the target is x and z at 0x84 and 0x88, with its step at 0x8C and 0x90. The
    // countdown at 0x28 is a plain integer.
    float zone_float(uint32_t field) { return ai_float(9, field); }
    uint32_t rand_now() { return at(Formation::boot_rand_state()); }
};

TEST_F(Defence, AScriptRunsToTheCommandThatSetsTheBehaviour) {
    struct Case {
        const char* name;
        std::vector<int32_t> words;
        uint32_t behaviour, pointer_offset, flags;
    };
    // The pointer comes to rest on the command that set the behaviour, not after it: in {1, 1, 7}
    // two words are skipped and it stays at offset 8. Command 18 takes an operand and ORs it into
    // the flags, so 0x1 becomes 0x41. A 0 in the flags column means they stay at 0x1.
    const Case cases[] = {
        {"skips to a rush", {1, 1, 7}, behaviour_rush, 8, 0},
        {"man", {6}, behaviour_man, 0, 0},
        {"block", {8}, behaviour_block, 0, 0},
        {"a word outside the table", {0}, behaviour_idle, 0, 0},
        {"an unused command", {12}, behaviour_idle, 0, 0},
        {"flags, then man", {18, 0x40, 6}, behaviour_man, 8, 0x41},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        write_script(9, test.words);
        ai_word(9, ai::flags) = 0x1;
        player_word(9, player::role) = 9;
        call(ovl_a_func_80312664, {player_at(9)});
        EXPECT_EQ(player_word(9, player::role), test.behaviour);
        EXPECT_EQ(ai_word(9, ai::script), script + test.pointer_offset);
        EXPECT_EQ(ai_word(9, ai::flags), test.flags == 0 ? 0x1u : test.flags);
        EXPECT_EQ(ai_word(9, ai::wanted_stick), 24u);
        EXPECT_EQ(ai_word(9, ai::wanted_buttons), 0u);
    }
}

// The words are the command, a zone number, and the near and far yards past the line. For side 0,
// near 5 is yard 35, and 35 * 7.8 - 390 = -117; far 15 gives -39. Side 1 negates and swaps them to
// 39 and 117. A near yard of -12 is raised to -10, and a far yard not beyond it becomes one more,
// -9. With no far limit and the near edge past the goal, the box is the ten yards behind the goal
// line.
TEST_F(Defence, AZoneCommandSetsTheBoxFromTheLineOnce) {
    struct Case {
        const char* name;
        uint32_t offence;
        std::vector<int32_t> words;
        uint32_t z_min, z_max;
        float x_min, x_max;
        int32_t near_after, far_after;
    };
    // The line is at yard 30; 7.8 units a yard from -390.
    const Case cases[] = {
        {"middle, 5 to 15 yards", 0, {17, 1, 5, 15}, 0xC2898001u, 0x42898001u, -117.0f, -39.0f, 5, 15},
        {"side 1 mirrors", 1, {17, 0, 5, 15}, 0x4254999Bu, 0x433EA667u, 39.0f, 117.0f, 5, 15},
        {"too short a near yard, a far one not beyond",
         0,
         {17, 9, -12, -12},
         0x11111111u,
         0x22222222u,
         7.8f * 20.0f - 390.0f,
         123.0f,
         -10,
         -9},
        {"no far limit, the near beyond the goal",
         0,
         {17, 5, 80, -1},
         0xC33EA667u,
         0x433EA667u,
         390.0f,
         468.0f,
         80,
         -1},
        {"no far limit for side 1", 1, {17, 3, 80, -1}, 0xC0F9999Au, 0x433EA667u, -468.0f, -390.0f, 80, -1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        at(offense_team) = test.offence;
        write_script(9, test.words);
        // Earlier rows leave the role at behaviour_zone, and a defender already in that role keeps
        // his box, as the last check shows.
        player_word(9, player::role) = 0;
        // Marker values: zone number 9 must leave both z limits alone, and the far yard that had
        // to be corrected must leave 123 in the x limit.
        ai_word(9, 0x74) = 0x11111111;
        ai_word(9, 0x78) = 0x22222222;
        set_float(ai_record_at(9) + 0x80, 123.0f);
        call(ovl_a_func_80312664, {player_at(9)});
        EXPECT_EQ(player_word(9, player::role), behaviour_zone);
        EXPECT_EQ(ai_word(9, ai::script), script) << "the zone command is where the script rests";
        EXPECT_EQ(ai_word(9, 0x74), test.z_min);
        EXPECT_EQ(ai_word(9, 0x78), test.z_max);
        EXPECT_EQ(zone_float(0x7C), test.x_min);
        EXPECT_EQ(zone_float(0x80), test.x_max);
        // The corrected yards are written back into the script itself, so write_script has to
        // restore the words for each row.
        EXPECT_EQ(static_cast<int32_t>(at(script + 8)), test.near_after);
        EXPECT_EQ(static_cast<int32_t>(at(script + 12)), test.far_after);
    }
    set_float(ai_record_at(9) + 0x7C, 1.0f);
    call(ovl_a_func_80312664, {player_at(9)});
    EXPECT_EQ(zone_float(0x7C), 1.0f) << "a zone already set is left";
}

TEST_F(Defence, TheFloodCommandJumpsWhenTheBacksAllStandToOneSide) {
    struct Case {
        const char* name;
        float z4, z5, z6;
        uint32_t marked;
        uint32_t pointer;
    };
    // The backs are players 4 to 6, compared with the passer at z 0. A back level with him does
    // not break up a flood to -z, as the first row shows. In the last row back 5 stands at +20 but
    // is marked, so the other two decide.
    const Case cases[] = {
        {"all on -z", -10.0f, -20.0f, 0.0f, none, flood_left},
        {"all on +z", 10.0f, 20.0f, 5.0f, none, flood_right},
        {"split", -10.0f, 20.0f, 5.0f, none, script + 8},
        {"a marked back counts for both sides", -10.0f, 20.0f, -5.0f, 5, flood_left},
    };
    // Each target holds a lone block command, so a role of block proves that the jumped-to script
    // ran. write_script also moves player 9's pointer, which the loop sets back to his own script.
    write_script(9, {8}, flood_left);
    write_script(9, {8}, flood_right);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        write_script(9, {19, 6, 8});
        place(3, 0.0f, 0.0f);
        place(4, 0.0f, test.z4);
        place(5, 0.0f, test.z5);
        place(6, 0.0f, test.z6);
        for (uint32_t j = 4; j <= 6; ++j)
            ai_word(j, ai::flags) = j == test.marked ? ai::flag_slot_marked : 0;
        ai_word(9, ai::flags) = 0x40;
        call(ovl_a_func_80312664, {player_at(9)});
        // The script + 8 in the table only stands for no jump. The pointer then rests at script +
        // 4, on the man command after the flood command.
        const bool jumped = test.pointer != script + 8;
        EXPECT_EQ(ai_word(9, ai::script), jumped ? test.pointer : script + 4);
        // A jump replaces the flags, dropping the 0x40 set above, instead of adding to them.
        EXPECT_EQ(ai_word(9, ai::flags), jumped ? zone_flag : 0x40u) << "exactly the zone flag";
        EXPECT_EQ(player_word(9, player::role), jumped ? behaviour_block : behaviour_man);
    }
}

// Gives defender 9 a ready box, x from -100 to 100 and z from -50 to 50, without running a script.
// Side 1 has skill 1, which selects a countdown between 10 and 20, and the defender starts outside
// the box at z -100.
class ZoneCoverage : public Defence {
protected:
    ZoneCoverage() {
        set_float(ai_record_at(9) + 0x74, -50.0f);
        set_float(ai_record_at(9) + 0x78, 50.0f);
        set_float(ai_record_at(9) + 0x7C, -100.0f);
        set_float(ai_record_at(9) + 0x80, 100.0f);
        at(team_skill + 4) = 1;
        at(zone_refresh_least + 4) = 10;
        at(zone_refresh_most + 4) = 20;
        place(9, 0.0f, -100.0f);
    }
};

TEST_F(ZoneCoverage, ANewTargetLeadsTheBacksInTheBox) {
    struct Back {
        uint32_t index;
        float x, z, vx, vz;
    };
    struct Case {
        const char* name;
        float x_min, x_max;
        std::vector<Back> backs;
        float x, z, step_x, step_z;
        uint32_t marked;
    };
    // In the row with two backs, x is (10 + 50 + 50) / 3 + 31.2 = 67.87, and the velocities are
    // weighted alike into a step of 1 and 2. In the last row the same sum gives -33.33 + 31.2 =
    // -2.13, less than 15.6 past the deepest back at 0, so 15.6 wins. The deepest back is the one
    // marked, or the holder when the box is empty. Player 2 stands inside the box in one row and
    // still does not count.
    const Case cases[] = {
        {"an empty deep zone: 5 yards past its near edge", -100.0f, 100.0f, {}, -61.0f, 0.0f, 0.0f, 0.0f, 3},
        {"an empty shallow zone: its middle", -30.0f, 40.0f, {}, 5.0f, 0.0f, 0.0f, 0.0f, 3},
        {"one back: 31.2 ahead of him", -100.0f, 100.0f, {{4, 10.0f, 20.0f, 1.0f, 0.5f}}, 41.2f, 20.0f, 1.0f, 0.5f, 4},
        {"a back outside the box is not counted",
         -100.0f,
         100.0f,
         {{4, 10.0f, 20.0f, 1.0f, 0.5f}, {5, 10.0f, 60.0f, 0.0f, 0.0f}, {2, 0.0f, 0.0f, 0.0f, 0.0f}},
         41.2f,
         20.0f,
         1.0f,
         0.5f,
         4},
        {"two backs: the deepest counts twice",
         -100.0f,
         100.0f,
         {{4, 10.0f, 20.0f, 3.0f, 0.0f}, {5, 50.0f, -11.0f, 0.0f, 3.0f}},
         (10.0f + 50.0f + 50.0f) / 3.0f + 31.2f,
         (20.0f - 11.0f - 11.0f) / 3.0f,
         1.0f,
         2.0f,
         5},
        {"two backs far apart: at least 15.6 past the deepest",
         -100.0f,
         100.0f,
         {{4, -100.0f, 0.0f, 0.0f, 0.0f}, {6, 0.0f, 0.0f, 0.0f, 0.0f}},
         15.6f,
         0.0f,
         0.0f,
         0.0f,
         6},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Parks the whole offence beyond the box, the holder included, so only the backs of this
        // row can be found in it.
        for (uint32_t j = 0; j < 7; ++j)
            place(j, 1000.0f, 0.0f);
        for (const Back& b : test.backs)
            place(b.index, b.x, b.z, b.vx, b.vz);
        set_float(ai_record_at(9) + 0x7C, test.x_min);
        set_float(ai_record_at(9) + 0x80, test.x_max);
        // A countdown of 0 forces a new target; otherwise the old one would just move on.
        ai_word(9, 0x28) = 0;
        reseed();
        call(ovl_a_func_80314A3C, {player_at(9)});
        Generator generator{seed};
        EXPECT_NEAR(zone_float(0x84), test.x, 1e-4);
        EXPECT_NEAR(zone_float(0x88), test.z, 1e-4);
        EXPECT_NEAR(zone_float(0x8C), test.step_x, 1e-6);
        EXPECT_NEAR(zone_float(0x90), test.step_z, 1e-6);
        EXPECT_EQ(player_word(9, player::face_target), test.marked);
        // From 10 to 20 there are 20 - 10 + 1 = 11 values, hence draw(11).
        EXPECT_EQ(ai_word(9, 0x28), 10 + generator.draw(11)) << "the countdown by the defence's skill";
        EXPECT_EQ(player_word(9, player::draw_flags) & 0x800, 0x800u);
    }
}

// The four calls build on one another: the target advances by its step once a call, through (1,
// 0.5), (2, 1), (3, 1.5) and (4, 2), and the placements below are chosen against those points.
TEST_F(ZoneCoverage, TheTargetMovesOnUntilTheCountdownEndsAndTheDefenderStopsOnIt) {
    // The countdown drops by the frame step, 50 to 48, but the target still moves by a single
    // step.
    at(frame_step) = 2;
    ai_word(9, 0x28) = 50;
    set_float(ai_record_at(9) + 0x84, 0.0f);
    set_float(ai_record_at(9) + 0x88, 0.0f);
    set_float(ai_record_at(9) + 0x8C, 1.0f);
    set_float(ai_record_at(9) + 0x90, 0.5f);
    player_word(9, player::mode) = role_rusher;
    call(ovl_a_func_80314A3C, {player_at(9)});
    EXPECT_EQ(ai_word(9, 0x28), 48u);
    EXPECT_EQ(zone_float(0x84), 1.0f);
    EXPECT_EQ(zone_float(0x88), 0.5f);
    // Straight along +z, far: the stick points there; a rusher runs.
    EXPECT_EQ(ai_word(9, ai::wanted_stick), Formation::code_for(0));
    EXPECT_EQ(ai_word(9, ai::wanted_buttons), 0x40u);
    // Within 3 of the target (now 2, 1): still, facing the holder.
    place(9, 2.0f, 0.0f);
    // The bearing to the holder is what the defender must turn to once he stands still.
    set_bearing(9, 3, 700);
    call(ovl_a_func_80314A3C, {player_at(9)});
    EXPECT_EQ(ai_word(9, ai::wanted_stick), 24u);
    EXPECT_EQ(player_word(9, player::draw_flags) & 0x40000, 0x40000u);
    EXPECT_EQ(player_word(9, player::restore_facing), 700u);
    // Between 3 and 7.8 off the target (3, 1.5, then 4, 2): the stick
    // stays until it has settled.
    place(9, 3.0f, -3.5f);
    // Code 7 is neither the centred 24 nor in the table's 100 to 132, so finding it afterwards
    // means the stick was left alone. It is held at 30 ticks and chosen anew at 31.
    ai_word(9, ai::wanted_stick) = 7;
    ai_word(9, ai::stick_ticks) = 30;
    call(ovl_a_func_80314A3C, {player_at(9)});
    EXPECT_EQ(ai_word(9, ai::wanted_stick), 7u);
    ai_word(9, ai::stick_ticks) = 31;
    call(ovl_a_func_80314A3C, {player_at(9)});
    EXPECT_NE(ai_word(9, ai::wanted_stick), 7u);
}

} // namespace
