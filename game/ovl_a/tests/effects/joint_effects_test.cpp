// The billboard effects at the players' joints, run as processes on the real
// process manager: the dust's and the rising effect's limits, frames and
// movement, the dust's start at a player's joints, the stop of them all,
// and the commands their draw callbacks append.
#include "figure_console.hpp"
#include "main_console.hpp"
#include "match_fakes.hpp"
#include "resumed_runs.hpp"
#include "screen_fixture.hpp"

#include <ovl_a/camera_names.hpp>
#include <ovl_a/contact_names.hpp>
#include <ovl_a/effect_names.hpp>
#include <ovl_a/functions.hpp>

#include <main_segment/functions.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::single;
using dideve::memory::word;

constexpr uint32_t arguments = 0x806F3000;
constexpr uint32_t player_index = 3;
constexpr uint32_t joint = 5;
constexpr float joint_x = 10.0f;
constexpr float joint_y = 20.0f;
constexpr float joint_z = -30.0f;
constexpr uint32_t ticks_a_frame = 2;

// What an effect's draw node holds at the end of a tick.
struct Seen {
    uint32_t frame;
    float x;
    float y;
    float z;
};

void plant_player(uint8_t* rdram) {
    figure_test::plant_sine_table(rdram);
    const uint32_t point = player_at(player_index) + player::bone_pos + bone_size * joint;
    single(rdram, point) = joint_x;
    single(rdram, point + 4) = joint_y;
    single(rdram, point + 8) = joint_z;
    word(rdram, player_at(player_index) + player::facing) = 0; // facing +z
    word(rdram, main_segment::frame_step) = ticks_a_frame;
    word(rdram, play_state) = phase_live;
}

class JointEffects : public screen_test::ScreenTest {
protected:
    JointEffects() : ScreenTest({section()}) {}

    void SetUp() override {
        ScreenTest::SetUp();
        console.console().load_section(section());
        match_test::reset_fakes();
        plant_player(rdram());
    }

    // The effect nodes of a draw callback now in the draw list.
    std::vector<uint32_t> nodes(uint32_t callback) {
        std::vector<uint32_t> found;
        for (uint32_t node = word(rdram(), main_segment::draw_hooks); node != 0;
             node = word(rdram(), node + main_segment::draw_hook::next))
            if (word(rdram(), node + main_segment::draw_hook::function) == callback)
                found.push_back(node);
        return found;
    }

    // Runs an effect process to its end, noting its node's block each tick.
    std::vector<Seen> run_effect(dideve_func_t* entry, uint32_t callback, uint32_t hold = 1) {
        console.ram().write_words(arguments, std::vector<uint32_t>{player_index, joint, hold, 0});
        std::vector<Seen> seen;
        each_tick = [this, callback, &seen](uint32_t) {
            const std::vector<uint32_t> found = nodes(callback);
            if (found.size() != 1)
                return;
            const uint32_t block = word(rdram(), found[0] + main_segment::draw_hook::argument);
            seen.push_back({word(rdram(), block + effect_block::frame), single(rdram(), block + effect_block::x),
                            single(rdram(), block + effect_block::y), single(rdram(), block + effect_block::z)});
        };
        run_entry(entry, arguments);
        return seen;
    }
};

TEST_F(JointEffects, AFullCountEndsANewEffectAtOnce) {
    struct Case {
        dideve_func_t* entry;
        uint32_t count;
        uint32_t full;
    };
    const Case cases[] = {{ovl_a_func_80332480, dust_effect_count, 33}, {ovl_a_func_8033296C, rise_effect_count, 49}};
    for (const Case& c : cases) {
        word(rdram(), c.count) = c.full;
        const std::vector<Seen> seen = run_effect(c.entry, 0);
        EXPECT_EQ(word(rdram(), c.count), c.full) << "the count is not touched";
        EXPECT_TRUE(nodes(dust_draw).empty());
        EXPECT_TRUE(nodes(rise_draw).empty());
    }
}

TEST_F(JointEffects, DustShowsEachFrameForTwoTicksAndDrifts) {
    word(rdram(), dust_effect_count) = 5;
    const std::vector<Seen> seen = run_effect(ovl_a_func_80332480, dust_draw);
    ASSERT_GE(seen.size(), 4u);
    // Frame 0 for the first two ticks, then the random first frame (0-2),
    // then on by one every second tick up to 9.
    EXPECT_EQ(seen[0].frame, 0u);
    EXPECT_EQ(seen[1].frame, 0u);
    const uint32_t first = seen[2].frame;
    EXPECT_LE(first, 2u);
    // The last frame shows for one tick: the tenth frame ends the loop.
    ASSERT_EQ(seen.size(), 1 + 2 * (10 - first));
    for (uint32_t tick = 2; tick < seen.size(); ++tick)
        EXPECT_EQ(seen[tick].frame, first + (tick - 2) / 2) << "tick " << tick;
    // Facing +z: the dust drifts along z only, and rises from the ground.
    for (uint32_t tick = 0; tick < seen.size(); ++tick) {
        const float moved = static_cast<float>(tick + 1);
        EXPECT_EQ(seen[tick].x, joint_x);
        EXPECT_NEAR(seen[tick].z, joint_z + moved * 0.35f * ticks_a_frame, 1e-3);
        EXPECT_NEAR(seen[tick].y, moved * 0.1f * ticks_a_frame, 1e-4);
    }
    EXPECT_EQ(word(rdram(), dust_effect_count), 5u) << "its count given back after it lingered";
    EXPECT_TRUE(nodes(dust_draw).empty());
}

TEST_F(JointEffects, DustOfAPlayThatIsGoneIsRemovedOnItsFirstTick) {
    word(rdram(), play_state) = 0;
    const std::vector<Seen> seen = run_effect(ovl_a_func_80332480, dust_draw);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(word(rdram(), dust_effect_count), 0u);
}

TEST_F(JointEffects, TheRisingEffectRisesAtItsOwnSpeedThroughNineFrames) {
    const std::vector<Seen> seen = run_effect(ovl_a_func_8033296C, rise_draw);
    ASSERT_FALSE(seen.empty());
    EXPECT_LE(seen.front().frame, 1u);
    EXPECT_EQ(seen.back().frame, 8u);
    // Moved up to 4 along x and up to 2 up, never along z.
    EXPECT_GE(seen.front().x, joint_x);
    EXPECT_LE(seen.front().x, joint_x + 4.0f);
    EXPECT_EQ(seen.front().z, joint_z);
    // Each frame after its first tick is higher by the same rise, between
    // 0.4 and 0.4 + 9999/15000.
    float rise = 0.0f;
    for (uint32_t tick = 1; tick < seen.size(); ++tick) {
        if (seen[tick].y == seen[tick - 1].y)
            continue;
        if (rise == 0.0f)
            rise = seen[tick].y - seen[tick - 1].y;
        EXPECT_NEAR(seen[tick].y - seen[tick - 1].y, rise, 1e-4);
    }
    EXPECT_GE(rise, 0.4f);
    EXPECT_LE(rise, 0.4f + 9999.0f / 15000.0f);
    EXPECT_EQ(word(rdram(), rise_effect_count), 0u);
}

TEST_F(JointEffects, DustStartsAtTheJointsOfItsForm) {
    struct Case {
        uint32_t form;
        std::vector<uint32_t> joints;
    };
    const Case cases[] = {{1, {14, 11}}, {0, {8, 0, 13, 10}}, {2, {8, 0, 13, 10}}};
    word(rdram(), player_at(player_index) + player::index) = player_index;
    for (const Case& c : cases) {
        std::vector<std::vector<uint32_t>> started;
        each_tick = nullptr;
        run([&started, &c](uint8_t* ram, dideve_context* ctx) {
            const std::vector<uint32_t> before = main_test::process_records(ram);
            main_test::call_game(ram, ctx, ovl_a_func_80332698, {player_at(player_index), c.form});
            // The new dust processes have not run yet: their argument blocks.
            for (uint32_t record : main_test::process_records(ram)) {
                if (word(ram, record + main_segment::process::id) != joint_effect_id ||
                    std::find(before.begin(), before.end(), record) != before.end())
                    continue;
                const uint32_t block = word(ram, record + main_segment::process::stack);
                EXPECT_EQ(word(ram, record + main_segment::process::entry), 0x80332480u);
                started.insert(started.begin(),
                               {word(ram, block), word(ram, block + 4), word(ram, block + 8), word(ram, block + 12)});
            }
        });
        std::vector<std::vector<uint32_t>> expected;
        for (uint32_t j : c.joints)
            expected.push_back({player_index, j, 1, 0});
        EXPECT_EQ(started, expected) << "form " << c.form;
    }
}

TEST_F(JointEffects, StoppingEndsEveryEffectAndClearsTheCounts) {
    run([](uint8_t* ram, dideve_context* ctx) {
        main_test::call_game(ram, ctx, func_802740D4,
                             {screen_test::test_process_name, joint_effect_id, 0x80332480, player_index},
                             {joint, 1, 0});
        main_test::call_game(ram, ctx, func_802740D4,
                             {screen_test::test_process_name, joint_effect_id, 0x8033296C, player_index},
                             {joint, 0, 0});
        main_test::call_game(ram, ctx, process_sleep, {1});
        main_test::call_game(ram, ctx, process_sleep, {1});
        EXPECT_EQ(word(ram, dust_effect_count), 1u);
        EXPECT_EQ(word(ram, rise_effect_count), 1u);
        main_test::call_game(ram, ctx, ovl_a_func_80332B4C, {});
    });
    EXPECT_EQ(word(rdram(), dust_effect_count), 0u);
    EXPECT_EQ(word(rdram(), rise_effect_count), 0u);
    EXPECT_TRUE(nodes(dust_draw).empty());
    EXPECT_TRUE(nodes(rise_draw).empty());
    for (uint32_t record : main_test::process_records(rdram()))
        EXPECT_NE(word(rdram(), record + main_segment::process::id), joint_effect_id);
}

TEST_F(JointEffects, TheDustCallbackDrawsTheFrameOfTheStripForTheScene) {
    constexpr uint32_t block = 0x806F3100;
    single(rdram(), block + effect_block::x) = 10.0f;
    single(rdram(), block + effect_block::y) = 2.0f;
    single(rdram(), block + effect_block::z) = -5.0f;
    word(rdram(), block + effect_block::frame) = 3;
    // No camera turn: the quad only moves to the block's point.
    single(rdram(), camera + camera_field::pitch) = 0.0f;
    single(rdram(), camera + camera_field::yaw) = 0.0f;
    dideve::memory::write_double_word(rdram(), 0x8033A230, std::bit_cast<uint64_t>(1.0 / 3.141592653589793));
    dideve::memory::write_double_word(rdram(), 0x8033A238, 0);
    struct Case {
        uint32_t scene;
        uint32_t fog;
        uint32_t list;
        bool fog_commands;
    };
    const Case cases[] = {
        {0, 0, 0x802A3EA0, false}, {0, 1, 0x802A3ED8, true}, {2, 0, 0x802A3F20, true}, {2, 1, 0x802A3F20, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        word(rdram(), main_segment::weather_kind) = c.scene;
        word(rdram(), main_segment::fog_option) = c.fog;
        figure_test::start_list(rdram());
        console.call_on_console_thread(ovl_a_func_80332230, {block});
        const figure_test::List list = figure_test::appended(rdram());
        ASSERT_EQ(list.size(), c.fog_commands ? 8u : 7u);
        EXPECT_EQ(list[0].w0, 0xDA380003u);
        // The fixed-point matrix: identity turned, moved to (10, 2, -5).
        const uint32_t matrix = list[0].w1;
        EXPECT_EQ(word(rdram(), matrix + 24), (10u << 16) | 2u);
        EXPECT_EQ(word(rdram(), matrix + 28), (0xFFFBu << 16) | 1u);
        EXPECT_EQ((figure_test::Words{0xDE000000, c.list}), list[1]);
        size_t at = 2;
        if (c.fog_commands) {
            EXPECT_EQ(list[at].w0, figure_test::fog_marker);
            at += 1;
        }
        // Frame 3 of the strip: s from 3 x 512 to 4 x 512, t from 352 to 0.
        const figure_test::List corners{{0x02140000, (1536u << 16) | 352},
                                        {0x02140002, 1536u << 16},
                                        {0x02140004, (2048u << 16) | 352},
                                        {0x02140006, 2048u << 16},
                                        {0x06040200, 0x00020406}};
        EXPECT_EQ(figure_test::List(list.begin() + at, list.end()), corners);
    }
}

// A dust and a rising effect put back from a save state taken while both
// wait between their frames.
const main_test::Scenario two_effects{
    [](main_test::MainConsole& console) {
        plant_player(console.rdram());
        console.ram().write_words(arguments, std::vector<uint32_t>{player_index, joint, 1, 0});
    },
    {{0x80332480, arguments}, {0x8033296C, arguments}},
    [](uint32_t) {
        return std::pair<uint32_t, uint32_t>{0, 0};
    },
    nullptr,
    {rise_effect_count, 0},
};

TEST(JointEffectsResume, BothEffectsResumeBetweenTheirFrames) {
    main_test::expect_resumed_run(two_effects, 6, 9, 40, {ovl_a::section()});
}

} // namespace
