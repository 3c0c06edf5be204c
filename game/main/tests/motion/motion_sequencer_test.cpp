// The motion sequencer on crafted RAM: scripts started on a player's two
// channels, frame steps with holds, plain and delta frames, root motion
// under its flags, height correction, tied players, and the bad script data
// that stops the thread for good.
#include "halt_watch.hpp"
#include "motion_console.hpp"

#include <main_segment/functions.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace motion_test;

constexpr uint32_t plain = 10;      // 6 frames, 3 joints, root k = (k, k/2, -k)
constexpr uint32_t short_anim = 12; // 3 frames, 2 joints, root k = 2 (k, k/2, -k)
constexpr uint32_t delta = 11;      // 3 frames, 2 joints, delta values

// Tests enter the sequencer at three levels: a whole script through start and tick, one channel's
// tick through func_8027CCE0, or a bare frame step through func_8027CE10, which needs no script.
// The lower entries let a case set the frame, flags and applied root by hand.
class Sequencer : public testing::Test {
protected:
    // The planting order numbers the blocks. The plain animation has to stay first, because the
    // base pose address expected below is worked out from planted_block(0).
    void SetUp() override {
        m.plant({{plain, numbered_animation(6, 3)},
                 {delta, delta_animation()},
                 {short_anim, numbered_animation(3, 2, 2.0f)}});
    }

    // Leaves the channel on frame -1, before the first frame, so a following step of one frame
    // lands on frame 0.
    void set_animation(uint32_t channel, uint32_t anim, uint32_t keep = 0) {
        m.call(func_8027E11C, {player, channel, keep, anim});
    }
    // The script has to be in RAM before the call, since the start already runs its commands up to
    // the first wait or halt.
    void start(const Script& script) {
        script.plant(m.rdram());
        m.call(func_8027CB0C, {player, script.address()});
    }
    // Takes only the player: this entry goes through both channels and decides from their flags
    // which of them run.
    void tick() { m.call(func_8027CCA0, {player}); }
    // Channel A on `anim`, standing on `frame`.
    void stand_on(uint32_t anim, int32_t frame) {
        // The animation goes first because setting it puts the frame back to -1, which would undo
        // the frame written next. No step runs here, so neither the position nor the applied root
        // follows the new frame.
        set_animation(a, anim);
        m.word(a + field::frame) = static_cast<uint32_t>(frame);
    }
    void place(uint32_t who, float x, float y, float z) {
        m.single(who + player_field::x) = x;
        m.single(who + player_field::y) = y;
        m.single(who + player_field::z) = z;
    }
    Vector3 position(uint32_t who) {
        return {m.single(who + player_field::x), m.single(who + player_field::y), m.single(who + player_field::z)};
    }
    // The scaled root that the player's position already contains. A step moves him by the new
    // frame's root less this value, then records the new root here.
    Vector3 applied(uint32_t who) {
        return {m.single(who + player_field::applied_x), m.single(who + player_field::applied_y),
                m.single(who + player_field::applied_z)};
    }
    // Changes the record without moving the player, so a test can make the next step's difference
    // larger than one frame's worth.
    void set_applied(uint32_t who, Vector3 root) {
        m.single(who + player_field::applied_x) = root[0];
        m.single(who + player_field::applied_y) = root[1];
        m.single(who + player_field::applied_z) = root[2];
    }

    // The halt watch has to be among the console's functions for halts() to notice a thread that
    // stops for good.
    MotionConsole m{halt_watch_functions()};
    const uint32_t player = player_at(0);
    const uint32_t partner = player_at(1);
    const uint32_t a = channel_a(player_at(0));
    const uint32_t b = channel_b(player_at(0));
};

// Both channels begin with flags that should survive and flags that should go, so the test tells a
// selective clear from a plain overwrite of the flag word.
TEST_F(Sequencer, StartedScriptShowsItsFirstFrameAtOnceAndStopsChannelB) {
    set_animation(a, plain);
    m.word(a + field::seq_flags) = 0x100000 | flag::blending | 0x1234;
    m.word(b + field::seq_flags) = flag::no_root_motion | flag::b_runs | flag::timed;
    Script script(scripts);
    script.step(3).op(command::halt);
    start(script);

    // The six root entries of 12 bytes each, one per frame, lie ahead of the base pose, so it
    // begins 72 bytes into the block.
    const uint32_t base = planted_block(0) + 12 * 6;
    EXPECT_EQ(m.channel_int(a, field::frame), 0);
    EXPECT_EQ(m.channel_word(a, field::pose), base) << "frame 0 is the base pose";
    EXPECT_EQ(m.channel_word(a, field::wait), 3u);
    // A step with a hold takes a single byte of script, so the cursor now stands on the halt
    // command, which has not run yet.
    EXPECT_EQ(m.channel_word(a, field::cursor), scripts + 1);
    EXPECT_EQ(m.channel_word(a, field::script_start), scripts);
    EXPECT_EQ(m.channel_word(a, field::seq_flags), 0x100000u) << "the modes stay; the low half and blending go";
    EXPECT_EQ(m.channel_word(b, field::seq_flags), flag::no_root_motion) << "channel B stops";
    EXPECT_EQ(m.word(player + player_field::flags) & 0x40, 0x40u);

    // The other start keeps channel B going.
    m.word(b + field::seq_flags) = flag::b_runs;
    script.plant(m.rdram());
    m.call(func_8027CB98, {player, scripts});
    EXPECT_EQ(m.channel_word(b, field::seq_flags), flag::b_runs);
}

// The length is half the hold, rounded up: hold 3 gives 2 ticks, and hold 1 still takes a whole
// tick.
TEST_F(Sequencer, HoldsLastWholeFramesOfTheTimeStep) {
    // With frame_step 2: holds 1, 2, 3 and 4 last 1, 1, 2 and 2 frames.
    const std::pair<uint8_t, int> cases[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}};
    for (const auto& [hold, frames] : cases) {
        SCOPED_TRACE(static_cast<int>(hold));
        set_animation(a, plain);
        Script script(scripts);
        script.step(hold).step(1).op(command::halt);
        start(script);
        int ticks = 0;
        // The start already shows frame 0, so the ticks counted are those until the second step
        // replaces it. The bound of 10 ends the loop with a failed expectation if the script never
        // moves on.
        while (m.channel_int(a, field::frame) == 0 && ticks < 10) {
            tick();
            ++ticks;
        }
        EXPECT_EQ(ticks, frames);
    }
}

TEST_F(Sequencer, FrameStepsShowStoredPosesOrBringDeltaValuesForward) {
    set_animation(a, plain);
    Script script(scripts);
    script.step(1).step(1).step(1).op(command::halt);
    // The start uses up the first step and shows frame 0; the two ticks then show frames 1 and 2.
    start(script);
    tick();
    tick();
    EXPECT_EQ(m.channel_int(a, field::frame), 2);
    const Animation reference = numbered_animation(6, 3);
    EXPECT_EQ(m.shown_pose(a, 3), reference.poses[2]);
    // A pose takes 16 bytes for each of its 3 joints. Frame 0 is the base pose, stored elsewhere,
    // so frame 2 is the second entry of the frame data: index 1, 48 bytes in.
    EXPECT_EQ(m.channel_word(a, field::pose), m.channel_word(a, field::frame_data) + 16 * 3 * 1);

    set_animation(b, delta);
    // Stored frames are shown by pointing at them, but delta frames are summed in this work
    // buffer. The pose pointer therefore stays the same while the values behind it change.
    const uint32_t values = m.channel_word(b, field::work_pose);
    EXPECT_EQ(m.channel_word(b, field::pose), values);
    const Animation animation = delta_animation();
    Pose expected = animation.poses[0];
    EXPECT_EQ(m.pose_at(values, 2), expected) << "a delta animation starts from its base pose";
    // The channel is made ready by hand instead of through a start: with a wait of 1, the next
    // channel tick runs the command at the cursor.
    m.word(b + field::script_start) = scripts;
    m.word(b + field::cursor) = scripts;
    m.word(b + field::wait) = 1;
    m.call(func_8027CCE0, {player, b}); // frame 0 applies nothing
    EXPECT_EQ(m.pose_at(values, 2), expected);
    for (uint32_t frame = 1; frame <= 2; ++frame) {
        m.call(func_8027CCE0, {player, b});
        // The sum is carried from frame to frame, so a delta applied twice or left out also spoils
        // the frames after it. Eight values are 2 joints of 4 components, and frame 1 uses
        // deltas[0] because frame 0 has none.
        for (uint32_t k = 0; k < 8; ++k)
            expected[k / 4][k % 4] += delta_value(animation.deltas[frame - 1][k]);
        EXPECT_EQ(m.pose_at(values, 2), expected) << "frame " << frame;
    }
    EXPECT_EQ(m.channel_word(b, field::pose), values);
}

TEST_F(Sequencer, RootMotionMovesAlongTheFacingByWhatEachFrameAdds) {
    m.single(player + player_field::scale) = 1.5f;
    m.word(player + player_field::facing) = 100;
    place(player, 10.0f, 3.0f, 20.0f);
    set_animation(a, short_anim);
    Script script(scripts);
    script.step(1).step(1).step(1).op(command::halt);
    start(script);
    tick();
    tick();
    const float sine = figure_test::table_sine(m.rdram(), 100);
    // A quarter turn is 256 units, so the cosine of 100 is the table's sine at 100 + 256 = 356.
    const float cosine = figure_test::table_sine(m.rdram(), 356);
    float x = 10.0f;
    float z = 20.0f;
    Vector3 before{0.0f, 0.0f, 0.0f};
    for (float k : {1.0f, 2.0f}) {
        const Vector3 root{1.5f * (2.0f * k), 1.5f * k, 1.5f * (-2.0f * k)};
        const float dx = root[0] - before[0];
        const float dz = root[2] - before[2];
        // The results are compared for exact equality, so the grouping of these float operations
        // matters: a rearranged sum could round differently and fail.
        x = x + (dz * sine + dx * cosine);
        z = z + (dz * cosine - dx * sine);
        before = root;
    }
    EXPECT_EQ(position(player), (Vector3{x, 3.0f, z})) << "height is not touched";
    EXPECT_EQ(applied(player), before);
}

// One frame step: the flags, applied root and height before it, and what all of them must be after
// it. Horizontally every case starts from x 10, z 20.
struct RootCase {
    const char* name;
    uint32_t flags;
    Vector3 applied_before;
    float height;
    Vector3 position_after;
    Vector3 applied_after;
    uint32_t flags_after;
};

// Lets a failure show the case by its name; without it the test library would print the raw bytes
// of the struct.
void PrintTo(const RootCase& root_case, std::ostream* out) { *out << root_case.name; }

// Joins the fixture's helpers with the table of cases, so each case gets its own set-up.
class RootSteps : public Sequencer, public testing::WithParamInterface<RootCase> {};

// Facing 0 turns nothing: a step from frame 2 to frame 3 of the plain
// animation adds (1, 0.5, -1) to the root.
TEST_P(RootSteps, FlagsChooseWhatTheRootTrackMoves) {
    const RootCase& test = GetParam();
    place(player, 10.0f, test.height, 20.0f);
    stand_on(plain, 2);
    set_applied(player, test.applied_before);
    m.word(a + field::seq_flags) = test.flags;
    // Advances by one frame directly, with no script and no wait involved. The plain step gives
    // root (3, 1.5, -3) less applied (2, 1, -2), so x goes from 10 to 11 and z from 20 to 19.
    m.call(func_8027CE10, {player, a, 1});
    EXPECT_EQ(position(player), test.position_after);
    EXPECT_EQ(applied(player), test.applied_after);
    EXPECT_EQ(m.channel_word(a, field::seq_flags), test.flags_after);
}

// skip_horizontal and height_once each serve one step and are then cleared, but under
// no_root_motion the skip bit stays set. The height correction lowers the player by what the root
// rose: 5 - (1.5 - 1) = 4.5, while 0.25 - 0.5 would be negative and becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, RootSteps,
    testing::Values(
        RootCase{"plain_step", 0, {2, 1, -2}, 5, {11, 5, 19}, {3, 1.5f, -3}, 0},
        RootCase{"no_root_motion_keeps_applied",
                 flag::no_root_motion,
                 {2, 1, -2},
                 5,
                 {10, 5, 20},
                 {2, 1, -2},
                 flag::no_root_motion},
        RootCase{"skip_horizontal_still_records", flag::skip_horizontal, {2, 1, -2}, 5, {10, 5, 20}, {3, 1.5f, -3}, 0},
        RootCase{"no_root_motion_wins_over_skip",
                 flag::skip_horizontal | flag::no_root_motion,
                 {2, 1, -2},
                 5,
                 {10, 5, 20},
                 {2, 1, -2},
                 flag::skip_horizontal | flag::no_root_motion},
        RootCase{"stale_applied_moves_by_the_whole_difference", 0, {0, 0, 0}, 5, {13, 5, 17}, {3, 1.5f, -3}, 0},
        RootCase{"height_correction", flag::height_once, {2, 1, -2}, 5, {11, 4.5f, 19}, {3, 1.5f, -3}, 0},
        RootCase{"height_correction_stops_at_the_ground",
                 flag::height_once,
                 {2, 1, -2},
                 0.25f,
                 {11, 0, 19},
                 {3, 1.5f, -3},
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sequencer, TiedPlayersArePlacedFromTheirLeader) {
    // The leader faces +x (256): sine 1, cosine 0.
    m.word(player + player_field::facing) = 256;
    // Differs from the facing, so the checks below can tell whether each word was copied from its
    // own source.
    m.word(player + player_field::heading) = 300;
    place(player, 10.0f, 2.0f, 10.0f);
    // Three different values, 1, 2 and 3, so that swapped axes would show.
    for (uint32_t axis = 0; axis < 3; ++axis)
        m.single(player + player_field::vx + 4 * axis) = 1.0f + static_cast<float>(axis);
    // The link alone is not the whole tie: the leads bit set below makes the leader's step place
    // his partner as well.
    m.word(player + player_field::partner) = partner;
    stand_on(short_anim, 0);
    m.word(a + field::seq_flags) = flag::leads;
    set_animation(channel_a(partner), plain);
    m.word(channel_a(partner) + field::frame) = 3; // root (3, 1.5, -3)

    // Only the leader is stepped. The partner stays on frame 3 and is placed by the difference
    // between the two roots, turned by the leader's facing, with the leader's height.
    m.call(func_8027CE10, {player, a, 1});
    // The leader moved by his root (2, 1, -2) turned to +x: x - 2, z - 2.
    EXPECT_EQ(position(player), (Vector3{8.0f, 2.0f, 8.0f}));
    EXPECT_EQ(applied(partner), (Vector3{3.0f, 1.5f, -3.0f}));
    // dx = 3 - 2, dz = -3 - (-2): x = 8 + dz, z = 8 - dx.
    EXPECT_EQ(position(partner), (Vector3{7.0f, 2.0f, 7.0f}));
    EXPECT_EQ(m.word(partner + player_field::facing), 256u);
    EXPECT_EQ(m.word(partner + player_field::heading), 300u);
    for (uint32_t axis = 0; axis < 3; ++axis)
        EXPECT_EQ(m.single(partner + player_field::vx + 4 * axis), 1.0f + static_cast<float>(axis));

    // A follower's own step only places him from his partner.
    m.word(partner + player_field::partner) = player;
    m.word(channel_a(partner) + field::seq_flags) = flag::follows;
    // Moved away first, so the final position can only come from the leader, who still stands at
    // (8, 2, 8) with root (2, 1, -2).
    place(partner, 0.0f, 0.0f, 0.0f);
    m.call(func_8027CE10, {partner, channel_a(partner), 1}); // frame 4: root (4, 2, -4)
    EXPECT_EQ(applied(partner), (Vector3{4.0f, 2.0f, -4.0f}));
    EXPECT_EQ(position(partner), (Vector3{8.0f - 2.0f, 2.0f, 8.0f - 2.0f}));

    // All of console RAM is compared, so a stray write anywhere counts, not just one to the two
    // players.
    const std::vector<uint8_t> before(m.rdram(), m.rdram() + velmor_test::ConsoleRam::default_size);
    m.call(func_8027D138, {0, partner});
    m.call(func_8027D138, {player, 0});
    EXPECT_TRUE(std::equal(before.begin(), before.end(), m.rdram())) << "a missing player places nobody";
}

// A start on channel B needs both the marker byte before the script and the running bit. Each is
// first left out alone, then both are given.
TEST_F(Sequencer, ChannelBRunsOnlyMarkedScriptsAndWhileItsBitIsSet) {
    set_animation(b, plain);
    Script unmarked(scripts + 0x10);
    unmarked.step(2).op(command::halt);
    unmarked.plant(m.rdram());
    // The odd address leaves the byte at scripts + 0x20 free for the marker, directly before the
    // first command.
    Script marked(scripts + 0x21);
    marked.step(2).step(2).op(command::halt);
    marked.plant(m.rdram());
    dideve::memory::byte(m.rdram(), scripts + 0x20) = 0x80; // the byte before the marked script

    m.word(b + field::seq_flags) = flag::b_runs | flag::no_root_motion | 0x30;
    m.call(func_8027CC10, {player, unmarked.address()});
    EXPECT_EQ(m.channel_int(b, field::frame), -1) << "a script without the marker does not start";
    m.word(b + field::seq_flags) = flag::no_root_motion;
    m.call(func_8027CC10, {player, marked.address()});
    EXPECT_EQ(m.channel_int(b, field::frame), -1) << "channel B does not run";

    // The blending bit and the low bits 0x30 are there to be cleared by the start, while
    // no_root_motion has to survive it.
    m.word(b + field::seq_flags) = flag::b_runs | flag::no_root_motion | flag::blending | 0x30;
    m.call(func_8027CC10, {player, marked.address()});
    EXPECT_EQ(m.channel_int(b, field::frame), 0);
    EXPECT_EQ(m.channel_word(b, field::seq_flags), flag::no_root_motion) << "the start clears B's running bit";
    EXPECT_EQ(m.word(player + player_field::flags) & 0x40, 0x40u);

    // The per-frame tick runs B only while its bit is set.
    m.word(b + field::wait) = 1;
    // Channel A is halted so that the ticks here can only move channel B.
    m.word(a + field::seq_flags) = flag::halted;
    tick();
    EXPECT_EQ(m.channel_word(b, field::wait), 1u);
    // The start cleared this bit, so it has to be set again before the per-frame tick carries the
    // script on. The wait of 1 then runs out at once and the second step shows frame 1.
    m.word(b + field::seq_flags) |= flag::b_runs;
    tick();
    EXPECT_EQ(m.channel_int(b, field::frame), 1);
}

// Commands run when the wait comes down to zero. A script halted at its first command leaves the
// wait at 0 already, so counting on gives -1, then -2, and never meets zero again.
TEST_F(Sequencer, HaltedChannelWhoseBitIsClearedCountsBelowZero) {
    set_animation(a, plain);
    Script script(scripts);
    script.op(command::halt).step(1);
    start(script);
    EXPECT_EQ(m.channel_word(a, field::seq_flags), flag::halted);
    EXPECT_EQ(m.channel_word(a, field::wait), 0u);
    tick();
    EXPECT_EQ(m.channel_word(a, field::wait), 0u) << "a halted channel does not count";
    // Clearing the bit by hand does not restart the script; it only lets the count go on.
    m.word(a + field::seq_flags) = 0;
    tick();
    tick();
    EXPECT_EQ(m.channel_int(a, field::wait), -2);
    EXPECT_EQ(m.channel_int(a, field::frame), -1) << "the script never runs again";
}

// Bad script data stops the thread for good; the script that runs into the
// halt command ends without it.
TEST_F(Sequencer, BadScriptDataStopsTheThreadForGood) {
    struct Row {
        const char* name;
        std::function<void(Script&)> build;
        // Whether the thread must stop for good; false means the call has to return normally.
        bool halts;
    };
    // The animation has 3 frames and each row starts from frame -1, so an advance of 3 lands on
    // frame 2, the last, and is allowed, while an advance of 4 would reach frame 3 and stops the
    // thread.
    const Row rows[] = {
        {"halt_command_returns", [](Script& s) { s.step(1).op(command::halt); }, false},
        {"undefined_command", [](Script& s) { s.op(command::undefined); }, true},
        {"frame_step_past_the_last_frame", [](Script& s) { s.op(command::advance).s8(4); }, true},
        {"frame_step_onto_the_last_frame", [](Script& s) { s.op(command::advance).s8(3).op(command::halt); }, false},
        {"jump_out_of_console_ram", [](Script& s) { s.op(command::jump).u32(0x80900000); }, true},
        {"animation_outside_the_directory", [](Script& s) { s.op(command::set_restart).u32(272); }, true},
        {"animation_list_without_an_end", [](Script& s) { s.op(command::jump).u32(0x807FFFF8); }, true},
    };
    // The last row's list runs to the end of console RAM without a word
    // whose bit 31 is set.
    Script list_tail(0x807FFFF8);
    // The command byte and its operands take 1 + 4 + 2 + 1 = 8 bytes, which fill RAM exactly from
    // 0x807FFFF8 to its last byte.
    list_tail.op(command::jump_if_listed).u32(1).u16(2).u8(0);
    list_tail.plant(m.rdram());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Set again for each row, since the row before may have moved the frame, and the two
        // advance rows count from -1.
        set_animation(a, short_anim);
        Script script(scripts);
        row.build(script);
        script.plant(m.rdram());
        EXPECT_EQ(halts(m.console(), func_8027CB0C, {player, scripts}), row.halts);
    }
    EXPECT_EQ(m.channel_int(a, field::anim_id), static_cast<int32_t>(short_anim));
}

} // namespace
