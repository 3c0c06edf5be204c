// A pad-driven player's steered movement on crafted console RAM: the sector
// of each direction with its edges and its runs, the speeds far behind the
// line, the stand on a centred stick, the runs that do not restart; and the
// fork of the body's script into the upper body's channel it opens.
#include "animation_data.hpp"
#include "control_console.hpp"
#include "figure_console.hpp"
#include "frozen_wait.hpp"

#include <main_segment/names.hpp>

#include <resumable/site_stack.hpp>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::single;
using dideve::memory::word;
using match_test::ControlConsole;

constexpr uint32_t runner = 3;
// The run tables: row word k of sector s is entry 4 s + k; its script lies
// at scripts + 0x10 entry and sets move 0x70 + entry.
constexpr uint32_t run_scripts = 0x80333B20;
constexpr uint32_t run_moves = 0x80333B80;
constexpr uint32_t scripts = 0x80650000;
constexpr uint32_t entries = 24;
constexpr uint32_t stand_left = 0x8026AC9F;
constexpr uint32_t stand_right = 0x8026ACE6;
constexpr uint32_t zone_pushed = 10;
constexpr uint32_t turn_pending = 0x200000;

uint32_t script_of(uint32_t entry) { return scripts + 0x10 * entry; }
uint32_t move_of(uint32_t entry) { return 0x70 + entry; }
float table_sine(uint32_t angle) { return static_cast<float>(std::sin(angle * std::numbers::pi / 512.0)); }
float table_cosine(uint32_t angle) { return table_sine((angle + 0x100) & 0x3FF); }

class SteeredMovement : public ControlConsole {
protected:
    SteeredMovement() { prepare(); }

    // The runner of team 0 at yard 48, his stick pushed, his body running
    // move 0 whose animation the cache holds with those of the run tables.
    void prepare() {
        arrange();
        std::map<uint32_t, motion_test::Animation> animations{{0, motion_test::numbered_animation(2, 2)}};
        for (uint32_t k = 0; k < entries; ++k) {
            word(rdram, run_scripts + 4 * k) = script_of(k);
            word(rdram, run_moves + 4 * k) = move_of(k);
            allow_on_channel_b(script_of(k));
            animations[move_of(k)] = motion_test::numbered_animation(2, 2);
        }
        motion_test::plant_animations(rdram, animations);
        single(rdram, camera_yaw) = 0.0f;
        at(runner, player::mode) = 5;
        at(runner, player::controller) = 0;
    }
    // The stick toward `direction`, turned by nothing.
    void push(uint32_t direction) { steer(runner, direction, zone_pushed); }
    void move() { call(ovl_a_func_802F7D18, runner); }
    uint32_t move_id_a() { return at(runner, player::anim_move); }
};

TEST_F(SteeredMovement, EachDirectionsSectorPicksItsRunsAndHand) {
    struct Case {
        uint32_t from_attack;
        uint32_t sector;
        float fast; // the fast-move speed; the normal one is 1.3
        int hand;   // 1 right, -1 left, 0 kept
    };
    // Each sector's first and last direction from the attack.
    const Case cases[] = {
        {0x000, 0, 1.6f, 0},  {0x080, 0, 1.6f, 0},  {0x081, 1, 1.6f, 1},  {0x14C, 1, 1.6f, 1},   {0x14D, 2, 1.45f, 1},
        {0x1CB, 2, 1.45f, 1}, {0x1CC, 3, 1.45f, 0}, {0x234, 3, 1.45f, 0}, {0x235, 4, 1.45f, -1}, {0x2B3, 4, 1.45f, -1},
        {0x2B4, 5, 1.6f, -1}, {0x37F, 5, 1.6f, -1}, {0x380, 0, 1.6f, 0},  {0x3FF, 0, 1.6f, 0},
    };
    for (const Case& c : cases) {
        for (uint32_t fast : {0u, 1u}) {
            for (uint32_t hand_before : {0u, 1u}) {
                SCOPED_TRACE(testing::Message()
                             << std::hex << c.from_attack << " fast " << fast << " hand " << hand_before);
                prepare();
                const uint32_t direction = (c.from_attack + 0x100) & 0x3FF;
                push(direction);
                at(runner, player::facing) = 0x40;
                at(runner, player::facing_target) = 0x40;
                at(runner, player::draw_flags) = 0x2 | hand_before | (fast ? 0x8 : 0);
                move();
                const float speed = fast ? c.fast : 1.3f;
                EXPECT_NEAR(real_at(runner, player::vel_x), table_sine(direction) * speed, 1e-6);
                EXPECT_NEAR(real_at(runner, player::vel_z), table_cosine(direction) * speed, 1e-6);
                const uint32_t hand = c.hand == 0 ? hand_before : (c.hand > 0 ? 1 : 0);
                EXPECT_EQ(at(runner, player::draw_flags) & 0x1, hand);
                const uint32_t row = 4 * c.sector + fast;
                EXPECT_EQ(script_b(runner), script_of(row)) << "the upper body's run";
                EXPECT_EQ(script_a(runner), script_of(row + 2)) << "the body's run";
                EXPECT_EQ(at(runner, player::blend2_frame), 0xFFFFFFFFu);
                EXPECT_EQ(at(runner, player::blend2_steps), 4u);
                EXPECT_EQ(at(runner, player::blend_frame), 0xFFFFFFFFu);
                EXPECT_EQ(at(runner, player::blend_steps), 2u);
                EXPECT_EQ(at(runner, player::turn_rate), 0x40u);
                EXPECT_EQ(at(runner, player::turn_rate2), 0x30u);
                // Sideways or backward the upper body faces the attack and
                // turns to it at once, the turn left to play out.
                const bool turned_away = c.sector >= 2 && c.sector <= 4;
                const uint32_t facing = turned_away ? 0x100u : 0x40u;
                EXPECT_EQ(at(runner, player::facing_target), facing);
                EXPECT_EQ(at(runner, player::facing2_target), facing);
                EXPECT_EQ(at(runner, player::facing_upper), facing);
                EXPECT_EQ(at(runner, player::pose_flags) & turn_pending, turned_away ? turn_pending : 0u);
                EXPECT_EQ(at(runner, player::facing2_offset), turned_away ? 0x40u - 0x100u : 0u);
            }
        }
    }
}

TEST_F(SteeredMovement, TheSectorCountsFromTheTeamsOwnAttackAndTheCamera) {
    struct Case {
        const char* name;
        uint32_t team;
        float yaw;
        uint32_t zone_direction;
        uint32_t sector;
    };
    // A quarter turn of the camera adds 0x100; team 1 attacks the other way.
    const Case cases[] = {
        {"team 0, no camera turn", 0, 0.0f, 0x100, 0},
        {"team 0, a quarter turn", 0, static_cast<float>(std::numbers::pi / 2), 0x100, 1},
        {"team 1, straight at its goal", 1, 0.0f, 0x300, 0},
        {"team 1, backward", 1, 0.0f, 0x100, 3},
        {"a negative zone counts as 0", 0, 0.0f, 0xFFFFFF00, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare();
        const uint32_t mover = c.team == 0 ? runner : 10;
        at(mover, player::mode) = 5;
        single(rdram, camera_yaw) = c.yaw;
        steer(mover, c.zone_direction, zone_pushed);
        call(ovl_a_func_802F7D18, mover);
        EXPECT_EQ(script_a(mover), script_of(4 * c.sector + 2));
    }
}

TEST_F(SteeredMovement, FarBehindTheLineBothSpeedsAreTwoThirds) {
    struct Case {
        const char* name;
        int32_t yard;
        float factor;
    };
    const Case cases[] = {{"18 behind", 32, 1.0f}, {"19 behind", 31, 2.0f / 3.0f}, {"deep", 5, 2.0f / 3.0f}};
    for (const Case& c : cases) {
        for (uint32_t fast : {0u, 1u}) {
            SCOPED_TRACE(testing::Message() << c.name << " fast " << fast);
            prepare();
            real_at(runner, player::pos_x) = (static_cast<float>(c.yard) + 0.5f) * 7.8f - 390.0f;
            at(runner, player::draw_flags) = fast ? 0x8 : 0;
            push(0x100);
            move();
            EXPECT_FLOAT_EQ(real_at(runner, player::vel_x), (fast ? 1.6f : 1.3f) * c.factor);
        }
    }
}

TEST_F(SteeredMovement, ARunningMoveIsNotStartedAgain) {
    struct Case {
        const char* name;
        bool upper_running;
        bool body_running;
        uint32_t anim_flags;
        bool upper_started;
        bool body_started;
    };
    // Sector 0, normal speed: the upper body's move is entry 0, the body's 2.
    const Case cases[] = {
        {"neither runs", false, false, 0, true, true},
        {"the body's runs", false, true, 0, true, false},
        {"both run", true, true, 0, false, false},
        {"scripts held from restarting", false, false, 0x20, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare();
        // The fork gives the upper body the body's move: running the
        // upper body's move means the body ran it first.
        at(runner, player::anim_move) = c.body_running ? move_of(2) : 0;
        if (c.upper_running && c.body_running) {
            // The second channel runs already, on its own move.
            at(runner, player::pose_flags) = 0x4;
            at(runner, player::anim2_move) = move_of(0);
            at(runner, player::anim_move) = move_of(2);
        }
        at(runner, player::anim_flags) = c.anim_flags;
        at(runner, player::anim_script) = 0x12345;
        at(runner, player::channel_b + main_segment::motion_channel::script_start) = 0x12345;
        push(0x100);
        move();
        EXPECT_EQ(script_b(runner) == script_of(0), c.upper_started);
        EXPECT_EQ(script_a(runner) == script_of(2), c.body_started);
        EXPECT_FLOAT_EQ(real_at(runner, player::vel_x), 1.3f) << "moved all the same";
    }
}

TEST_F(SteeredMovement, ACentredStickStandsHimFacingTheAttack) {
    struct Case {
        const char* name;
        uint32_t possession;
        uint32_t zone_before;
        uint32_t anim_flags;
        uint32_t hand;
        uint32_t centre_direction; // what the table gives the centred zone
        bool stands;
        uint32_t facing;
        uint32_t script;
    };
    const Case cases[] = {
        {"from a run, left hand", 0, zone_pushed, 0, 0, 0x100, true, 0x100, stand_left},
        {"from a run, right hand", 0, zone_pushed, 0, 1, 0x100, true, 0x100, stand_right},
        {"the other side has the ball", 1, zone_pushed, 0, 0, 0x100, true, 0x300, stand_left},
        {"from a special move", 0, zone_centred, 0x2, 0, 0x100, true, 0x100, stand_left},
        {"the centred zone's sector takes the right hand", 0, zone_pushed, 0, 0, 0x1A0, true, 0x100, stand_right},
        {"centred two ticks running", 0, zone_centred, 0, 1, 0x100, false, 0x80, 0x12345},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare();
        word(rdram, offense_team) = c.possession;
        word(rdram, zone_direction + 4 * zone_centred) = c.centre_direction;
        at(runner, player::stick_zone_prev) = c.zone_before;
        at(runner, player::anim_flags) = c.anim_flags;
        at(runner, player::draw_flags) = c.hand;
        at(runner, player::facing) = 0x80;
        at(runner, player::facing_target) = 0x80;
        at(runner, player::facing_upper) = 0x90;
        at(runner, player::anim_script) = 0x12345;
        for (uint32_t axis = 0; axis < 3; ++axis)
            real_at(runner, player::vel_x + 4 * axis) = 1.0f;
        move();
        for (uint32_t axis = 0; axis < 3; ++axis)
            EXPECT_EQ(real_at(runner, player::vel_x + 4 * axis), 0.0f) << "stopped";
        EXPECT_EQ(script_a(runner), c.script);
        EXPECT_EQ(at(runner, player::facing), c.facing);
        EXPECT_EQ(at(runner, player::facing_target), c.facing);
        if (!c.stands) {
            EXPECT_EQ(at(runner, player::pose_flags), 0u) << "no fork";
            EXPECT_EQ(at(runner, player::facing_upper), 0x90u);
            continue;
        }
        // The fork gave the upper body his facing first: the turn left is
        // from there. The stand on the body's channel stops the second.
        EXPECT_EQ(at(runner, player::facing_upper), c.facing);
        EXPECT_EQ(at(runner, player::facing2_target), c.facing);
        EXPECT_EQ(at(runner, player::facing2_offset), 0x80u - c.facing);
        EXPECT_EQ(at(runner, player::pose_flags), turn_pending);
    }
}

TEST_F(SteeredMovement, ABusyUpperBodyIsNotMoved) {
    at(runner, player::pose_flags) = 0x2;
    real_at(runner, player::vel_x) = 0.5f;
    push(0x100);
    move();
    EXPECT_EQ(real_at(runner, player::vel_x), 0.5f);
    EXPECT_EQ(script_a(runner), 0u);
    EXPECT_EQ(at(runner, player::pose_flags), 0x2u);
}

// The pad's stick byte, latched by the player's tick, steers the passer
// through his mode routine before the snap: the zone's direction picks the
// body's run, and back in the centre he stands.
TEST_F(SteeredMovement, ThePadsStickSteersThePasserThroughHisTick) {
    constexpr uint32_t passer = 0;
    constexpr uint32_t mode_routines = 0x80333970;
    constexpr uint32_t friction_factors = 0x803374B0;
    struct Step {
        uint32_t zone;
        uint32_t body_script;
    };
    // Zones 10, 30 and 40 point ahead, backward and to the left of the
    // attack (sectors 0, 3 and 5).
    const Step steps[] = {{10, script_of(2)}, {30, script_of(14)}, {40, script_of(22)}, {24, stand_left}};
    word(rdram, player_count) = 1;
    word(rdram, mode_routines + 4 * 5) = 0x802F6774;
    word(rdram, play_state) = phase_set_up;
    single(rdram, friction_factors) = 0.5f;
    plant_field();
    word(rdram, main_segment::system_current) = 0xFFFFFFFF;
    word(rdram, main_segment::poll_marker) = 0xFFFFFFFF;
    word(rdram, main_segment::player_current) = 0xFFFFFFFF;
    word(rdram, zone_direction + 4 * 10) = 0x100;
    word(rdram, zone_direction + 4 * 30) = 0x300;
    word(rdram, zone_direction + 4 * 40) = 0x0;
    word(rdram, zone_direction + 4 * 24) = 0x100;
    at(passer, player::mode) = 5;
    at(passer, player::controller) = 0;
    give_ball(passer);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.zone);
        // Controller 0's stick zone is the low byte; the others' are other.
        word(rdram, main_segment::raw_switch_bytes) = 0x2A2A2A00u | step.zone;
        at(passer, player::anim_move) = 0;
        console.call(ovl_a_func_802EFFF4);
        EXPECT_EQ(at(passer, player::stick_zone), step.zone);
        EXPECT_EQ(script_a(passer), step.body_script);
    }
}

// The fork on its own: the second channel takes the body's script, move and
// pose and the upper body the body's facing; a second channel that runs
// already keeps its own.
TEST_F(SteeredMovement, TheForkHandsTheBodysScriptToTheUpperBody) {
    namespace channel = main_segment::motion_channel;
    const uint32_t a = record(runner) + main_segment::player::channel_a;
    const uint32_t b = record(runner) + player::channel_b;
    const uint32_t taken[] = {channel::script_start, channel::cursor, channel::wait,       channel::base_pose,
                              channel::frame_data,   channel::frame,  channel::anim_header};
    for (bool running : {false, true}) {
        SCOPED_TRACE(running ? "running already" : "opened");
        prepare();
        for (uint32_t k = 0; k < std::size(taken); ++k)
            word(rdram, a + taken[k]) = 0x1000 + k;
        word(rdram, a + channel::anim_id) = move_of(5);
        at(runner, player::facing) = 0x123;
        at(runner, player::facing_target) = 0x234;
        at(runner, player::facing_upper) = 0x345;
        at(runner, player::facing2_target) = 0x356;
        at(runner, player::pose_flags) = running ? 0x4 : 0;
        call(ovl_a_func_802F81E8, runner);
        for (uint32_t k = 0; k < std::size(taken); ++k)
            EXPECT_EQ(word(rdram, b + taken[k]), running ? 0u : 0x1000 + k) << k;
        EXPECT_EQ(word(rdram, b + channel::anim_id), running ? 0u : move_of(5));
        // Bound to the animation the cache holds for the move (the sixth
        // planted, after move 0 and those of entries 0 to 4).
        EXPECT_EQ(word(rdram, b + channel::anim_data), running ? 0u : motion_test::planted_block(6));
        EXPECT_EQ(at(runner, player::facing_upper), running ? 0x345u : 0x123u);
        EXPECT_EQ(at(runner, player::facing2_target), running ? 0x356u : 0x234u);
        EXPECT_EQ(at(runner, player::pose_flags), 0x4u);
    }
}

// The script command every run and stand starts with: a wait a save state
// may be taken in, then the channel holds.
void waiting_hold(uint8_t* rdram, dideve_context* ctx) {
    resume_test::frozen_wait(rdram, ctx);
    word(rdram, static_cast<uint32_t>(ctx->r5) + main_segment::motion_channel::wait) = 1000;
}

// The steered movement frozen in the scripts it starts and resumed: it must
// end as the run that was never interrupted.
class SteeredMovementResume : public testing::Test {
protected:
    SteeredMovementResume() {
        console.console().load_section(ovl_a::section());
        figure_test::plant_sine_table(rdram);
        game_code::clear_bytes(rdram, player_records, player_records_size);
        std::map<uint32_t, motion_test::Animation> animations{{0, motion_test::numbered_animation(2, 2)}};
        for (uint32_t k = 0; k < entries; ++k) {
            word(rdram, run_scripts + 4 * k) = script_of(k);
            word(rdram, run_moves + 4 * k) = move_of(k);
            dideve::memory::byte(rdram, script_of(k) - 1) = 0x80;
        }
        motion_test::plant_animations(rdram, animations);
        word(rdram, main_segment::command_table) = console.address_of(waiting_hold);
        word(rdram, frame_step) = 1;
        single(rdram, camera_yaw) = 0.0f;
        word(rdram, offense_team) = 0;
        word(rdram, scrimmage_yard) = 50;
        for (uint32_t zone : {zone_pushed, zone_centred})
            word(rdram, zone_direction + 4 * zone) = 0x180;
        const uint32_t mover = player_at(runner);
        word(rdram, mover + player::index) = runner;
        word(rdram, mover + player::mode) = 5;
        word(rdram, mover + player::facing) = 0x40;
        word(rdram, mover + player::facing_target) = 0x40;
        single(rdram, mover + player::pos_x) = -10.0f;
    }

    void expect_resumes(uint32_t zone, uint32_t zone_before, size_t waits) {
        word(rdram, player_at(runner) + player::stick_zone) = zone;
        word(rdram, player_at(runner) + player::stick_zone_prev) = zone_before;
        const std::vector<uint8_t> start(rdram, rdram + velmor_test::ConsoleRam::default_size);
        const auto restart = [&] {
            std::memcpy(rdram, start.data(), start.size());
            resume_test::frozen() = {};
            *ss_current_stack() = {};
        };
        restart();
        dideve_context ctx = resume_test::call_context({player_at(runner)}, figure_test::FigureConsole::caller_sp);
        ovl_a_func_802F7D18(rdram, &ctx);
        const std::vector<uint8_t> reference(rdram, rdram + start.size());
        ASSERT_EQ(resume_test::frozen().waits, waits);
        for (size_t point = 1; point <= waits; ++point) {
            SCOPED_TRACE(point);
            restart();
            resume_test::frozen().freeze_at = point;
            dideve_context first =
                resume_test::call_context({player_at(runner)}, figure_test::FigureConsole::caller_sp);
            EXPECT_THROW(ovl_a_func_802F7D18(rdram, &first), resume_test::Abandoned);
            *ss_current_stack() = {};
            EXPECT_GE(resume_test::frozen().stack.depth, 2u) << "inside a script start";
            const dideve_context resumed = resume_test::resume_frozen(rdram, ovl_a_func_802F7D18);
            EXPECT_EQ(ss_current_stack()->depth, 0u);
            EXPECT_EQ(static_cast<uint32_t>(resumed.r29), figure_test::FigureConsole::caller_sp);
            EXPECT_TRUE(std::equal(reference.begin(), reference.end(), rdram)) << "as the uninterrupted run";
        }
        *ss_current_stack() = {};
    }

    main_test::MainConsole console{{waiting_hold}, {ovl_a::section()}};
    uint8_t* rdram = console.rdram();
};

// Running, the upper body's run and then the body's wait in their first
// command.
TEST_F(SteeredMovementResume, ARunResumesInEitherChannelsStart) { expect_resumes(zone_pushed, zone_pushed, 2); }

// Stopping from a run, the stand waits in its first command.
TEST_F(SteeredMovementResume, AStandResumesInItsStart) { expect_resumes(zone_centred, zone_pushed, 1); }

} // namespace
