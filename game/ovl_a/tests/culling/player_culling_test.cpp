// The player culling process on crafted console RAM: which players are on
// a 4:3 screen, the hide rule, the levels of detail, the pose, the ground
// point on the screen, the controllers' tracking slots, the product's hooks
// with the registers they read, and a save state taken between walks.
#include "cull_hooks_fake.hpp"
#include "main_console.hpp"
#include "menu_scene.hpp"
#include "resumed_runs.hpp"

#include <ovl_a/camera_names.hpp>
#include <ovl_a/contact_names.hpp>
#include <ovl_a/display_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace ovl_a;
using cull_test::hook_calls;
using dideve::memory::byte;
using dideve::memory::word;
using game_code::read_float;
using game_code::write_double;
using game_code::write_float;

constexpr uint32_t process_name = 0x806F8120;
constexpr uint32_t culling_entry = 0x802FB6A8;
constexpr uint32_t on_screen = 0x2;
constexpr uint32_t rotations = 0x806F8800;
// A 320 × 240 screen: the half-width is (120/320 + 0.5) × 0.7692308 of the
// depth, the vertical slope 480 / (640 × 1.3).
constexpr float width_per_depth = (120.0f / 320.0f + 0.5f);
constexpr float slope = 480.0f / (640.0f * 1.3f);

struct Place {
    float x;
    float y;
    float z;
    int32_t controller = -1;
    uint32_t team = 0;
};

// Console RAM of a camera at (0, 0, -100) looking along +z with the
// identity basis, so that view = (x, y, z + 100); skeletons of one bone 10
// above the root.
void plant_view(uint8_t* rdram) {
    write_float(rdram, camera + camera_field::eye + 8, -100.0f);
    for (uint32_t row = 0; row < 3; ++row)
        write_float(rdram, camera + camera_field::basis + 16 * row + 4 * row, 1.0f);
    write_float(rdram, screen_width, 320.0f);
    write_float(rdram, screen_height, 240.0f);
    write_double(rdram, 0x803375E8, 1e-4);
    for (uint32_t list : {0x802AA950u, 0x802AA970u, 0x802AA964u}) {
        byte(rdram, list) = 0;
        byte(rdram, list + 1) = 0x7F;
    }
    for (uint32_t table : {0x8028B460u, 0x8028B604u, 0x8028B700u})
        write_float(rdram, table + 4, 10.0f);
    for (uint32_t k = 0; k < 4; ++k)
        word(rdram, controlled_player + 4 * k) = 99;
    word(rdram, ball_carrier) = static_cast<uint32_t>(-1);
}

void place(uint8_t* rdram, uint32_t index, const Place& at) {
    const uint32_t record = player_at(index);
    write_float(rdram, record + player::pos_x, at.x);
    write_float(rdram, record + player::pos_y, at.y);
    write_float(rdram, record + player::pos_z, at.z);
    write_float(rdram, record + main_segment::player::body_scale, 1.0f);
    word(rdram, record + player::index) = index;
    word(rdram, record + player::team) = at.team;
    word(rdram, record + player::controller) = static_cast<uint32_t>(at.controller);
    word(rdram, record + player::pose_data) = rotations;
    word(rdram, record + player::draw_flags) = 0x4 | (index % 2 == 0 ? on_screen : 0);
}

class PlayerCulling : public testing::Test {
protected:
    void SetUp() override {
        hook_calls().clear();
        console.console().load_section(ovl_a::section());
        plant_view(rdram);
        word(rdram, play_state) = phase_live;
        console.ram().write_string(process_name, "CULL");
    }
    void walk_once(const std::vector<Place>& places) {
        word(rdram, player_count) = static_cast<uint32_t>(places.size());
        for (uint32_t i = 0; i < places.size(); ++i)
            place(rdram, i, places[i]);
        console.run([&](main_test::Scheduler& scheduler) {
            scheduler.call(func_802740D4, {process_name, 0x502, culling_entry, 0}, {0, 0, 0});
            menu_test::frames(scheduler, 1);
        });
    }
    bool shown(uint32_t index) { return (word(rdram, player_at(index) + player::draw_flags) & on_screen) != 0; }
    uint32_t detail(uint32_t index) { return word(rdram, main_segment::draw_records + 68 * index + 4); }
    int32_t slot_index(uint32_t k) {
        return static_cast<int32_t>(word(rdram, slot_markers + slot_marker_size * k + slot_marker::player_index));
    }

    main_test::MainConsole console{{}, {ovl_a::section()}};
    uint8_t* rdram = console.rdram();
};

TEST_F(PlayerCulling, PlayersAreShownOnA43ScreenAndGetTheirLevelOfDetail) {
    struct Case {
        const char* name;
        Place at;
        bool shown;
        uint32_t detail;
    };
    const Case cases[] = {
        {"straight ahead at depth 100", {0.0f, 0.0f, 0.0f}, true, 1},
        {"exactly at depth 28", {0.0f, 0.0f, -72.0f}, true, 0},
        {"nearer than 28", {0.0f, 0.0f, -73.0f}, false, 0},
        {"beyond the half-width: off screen, the limits 150 and 350", {80.0f, 0.0f, 0.0f}, false, 0},
        {"above the slope", {0.0f, 70.0f, 0.0f}, false, 0},
        {"far away", {0.0f, 0.0f, 200.0f}, true, 2},
        {"far away off screen", {250.0f, 0.0f, 200.0f}, false, 1},
    };
    std::vector<Place> places;
    for (const Case& test : cases)
        places.push_back(test.at);
    walk_once(places);
    for (uint32_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(shown(i), cases[i].shown);
        EXPECT_EQ(detail(i), cases[i].detail);
        EXPECT_EQ(word(rdram, player_at(i) + player::draw_flags) & 0x4, 0u) << "cleared by every walk";
    }
    // The hooks: begin once, then test and done for each player, with the
    // player's view and cull bounds in the registers they read.
    ASSERT_EQ(hook_calls().size(), 1 + 2 * places.size());
    EXPECT_EQ(hook_calls()[0].hook, "begin");
    const cull_test::HookCall& test = hook_calls()[1 + 2 * 3];
    EXPECT_EQ(test.hook, "test");
    EXPECT_EQ(test.record, player_at(3));
    EXPECT_EQ(test.depth_slot, player_at(3) + 0x758);
    EXPECT_EQ(test.view_x, 80.0f);
    EXPECT_EQ(test.view_y, 0.0f);
    EXPECT_EQ(test.depth, 100.0f);
    EXPECT_FLOAT_EQ(test.half_width, width_per_depth * (100.0f * 0.7692308f));
    EXPECT_FLOAT_EQ(test.slope, slope);
    EXPECT_EQ(hook_calls()[2].hook, "done");
    EXPECT_EQ(hook_calls()[2].draw_flags & on_screen, on_screen) << "the verdict is in when done is told";
}

TEST_F(PlayerCulling, TheGroundPointIsKeptInViewAndOnTheScreen) {
    walk_once({{10.0f, 5.0f, 0.0f}, {0.0f, 0.0f, -100.0f}});
    const uint32_t r = player_at(0);
    EXPECT_EQ(read_float(rdram, r + player::view_x), 10.0f);
    EXPECT_EQ(read_float(rdram, r + player::view_y), 0.0f) << "the ground, not the player's height";
    EXPECT_EQ(read_float(rdram, r + player::view_depth), 100.0f);
    EXPECT_FLOAT_EQ(read_float(rdram, r + player::screen_x), 10.0f / 100.0f * -512.0f + 256.0f);
    EXPECT_FLOAT_EQ(read_float(rdram, r + player::screen_y), 128.0f);
    // A ground point at the eye's depth: the true depth in view, a tiny one
    // for the screen.
    const uint32_t q = player_at(1);
    EXPECT_EQ(read_float(rdram, q + player::view_depth), 0.0f);
    EXPECT_EQ(read_float(rdram, q + player::screen_depth), 0.0001f);
    EXPECT_EQ(read_float(rdram, q + player::screen_x), 256.0f);
    // The pose: the one bone 10 above the root, by the player's size, at
    // his place.
    EXPECT_EQ(read_float(rdram, r + player::bone_pos), 10.0f);
    EXPECT_EQ(read_float(rdram, r + player::bone_pos + 4), 15.0f);
}

TEST_F(PlayerCulling, AHumansOwnHolderIsHiddenWhenTheOptionAsksAndACpuHolderNever) {
    word(rdram, human_slots) = 1;
    word(rdram, 0x80282F04) = 1; // hide team 0's holder
    word(rdram, controlled_player) = 0;
    word(rdram, ball_carrier) = 0;
    walk_once({{0.0f, 0.0f, 0.0f, 0}});
    EXPECT_FALSE(shown(0));
    std::vector<std::string> hooks;
    for (const cull_test::HookCall& call : hook_calls())
        hooks.push_back(call.hook);
    EXPECT_EQ(hooks, (std::vector<std::string>{"begin", "test", "hidden", "done"}));

    hook_calls().clear();
    walk_once({{0.0f, 0.0f, 0.0f, -1}});
    EXPECT_TRUE(shown(0)) << "a computer player holding the ball";
    word(rdram, 0x80282F04) = 2; // only team 1's holder
    walk_once({{0.0f, 0.0f, 0.0f, 0}});
    EXPECT_TRUE(shown(0));
}

TEST_F(PlayerCulling, EachControllerSlotFollowsThePlayerItSteers) {
    word(rdram, ball_carrier) = 5;
    word(rdram, controlled_player) = 1;
    word(rdram, controlled_player + 4) = 0;
    word(rdram, controlled_player + 8) = 0;
    walk_once({{0.0f, 0.0f, 0.0f}, {80.0f, 0.0f, 0.0f}});
    EXPECT_EQ(slot_index(0), 1);
    EXPECT_EQ(slot_index(1), 0);
    EXPECT_EQ(slot_index(2), -1) << "the lower slot only";
    EXPECT_EQ(slot_index(3), -1);
    const uint32_t entry = slot_markers + slot_marker_size * 1;
    EXPECT_EQ(word(rdram, entry + slot_marker::player_record), player_at(0));
    EXPECT_EQ(read_float(rdram, slot_markers + slot_marker::view_x), 80.0f);
    EXPECT_EQ(word(rdram, entry + slot_marker::flags) & on_screen, on_screen);
    EXPECT_EQ(word(rdram, slot_markers + slot_marker::flags) & on_screen, 0u) << "player 1 is off screen";

    // A pass in the air in the two-player layout: the offence's slot (its
    // team, 1) follows the target, and the offence's other players get none.
    word(rdram, offense_team) = 1;
    word(rdram, ball_carrier) = static_cast<uint32_t>(-1);
    word(rdram, ball_mode) = ball_pass;
    word(rdram, ball_target) = 2;
    word(rdram, controlled_player + 4) = 1;
    word(rdram, controlled_player + 8) = 99;
    walk_once({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f, 1, 1}, {0.0f, 0.0f, 20.0f, -1, 1}});
    EXPECT_EQ(slot_index(1), 2);
    EXPECT_EQ(slot_index(0), -1) << "player 1 is the offence's, steered but not the target";
}

TEST_F(PlayerCulling, NoPlayersStillClearsTheSlots) {
    word(rdram, slot_markers + slot_marker::player_index) = 3;
    walk_once({});
    for (uint32_t k = 0; k < 4; ++k)
        EXPECT_EQ(slot_index(k), -1);
}

// A save state taken while the culling waits for its next walk resumes to
// the same views.
TEST(PlayerCullingResume, TheCullingResumesBetweenWalks) {
    constexpr uint32_t block = 0x806F8300;
    const main_test::Scenario walking{
        [](main_test::MainConsole& console) {
            uint8_t* rdram = console.rdram();
            plant_view(rdram);
            word(rdram, play_state) = phase_live;
            word(rdram, player_count) = 2;
            place(rdram, 0, {0.0f, 0.0f, 0.0f});
            place(rdram, 1, {20.0f, 0.0f, 50.0f, -1, 1});
            console.ram().write_words(block, std::vector<uint32_t>{0, 0, 0, 0});
        },
        {{culling_entry, block}},
        [](uint32_t) {
            return std::pair<uint32_t, uint32_t>{0, 0};
        },
        // Player 1 walks off the side of the screen.
        [](uint8_t* rdram, uint32_t pass) {
            write_float(rdram, player_at(1) + player::pos_x, 20.0f + 8.0f * static_cast<float>(pass));
        },
        {main_segment::draw_records + 68 + 4, 1},
    };
    main_test::expect_resumed_run(walking, 6, 9, 16, {ovl_a::section()});
}

} // namespace
