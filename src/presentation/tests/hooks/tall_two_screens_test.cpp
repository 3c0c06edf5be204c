// The tall view over two screens: where each moment puts the picture and
// the panel for each layout, the field of view widened by the screens'
// shapes, the clip hold, and the camera tilted up to the sky limit.
#include "game_fakes.hpp"
#include "sprite_ram.hpp"
#include "tall_settings.hpp"
#include "tall_state.hpp"

#include <presentation/ds_mode.hpp>
#include <presentation/ds_neighbours.hpp>
#include <presentation/ds_taps.hpp>

#include <lantern/frames/lantern_second_screen.hpp>
#include <lantern/vi/lantern_presentation_extras.hpp>
#include <velmor_test/console_ram.hpp>

#include <boot/names.hpp>
#include <divederirid/context.hpp>
#include <main_segment/flow_names.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>

extern "C" {
void quarn_tall_frame_begin(uint8_t* rdram);
void quarn_tall_camera(uint8_t* rdram, uint32_t camera);
uint32_t quarn_tall_fov(uint32_t fov_bits);
void quarn_tall_sprite_begin(uint8_t* rdram, uint32_t node);
void quarn_tall_sprite_end(uint8_t* rdram);
}

namespace {

using presentation_test::play_select_up;

using boot::camera_function;
using main_segment::match_clip;
// The pause menu's word, while which the game holds its last-play clip.
using main_segment::pause_active;
constexpr uint32_t camera = dideve::memory::console_base + 0x340000;
constexpr float pi = std::numbers::pi_v<float>;

int layout_setting = 0;

class TallTwoScreens : public testing::Test {
protected:
    TallTwoScreens() {
        quarn::ds::reset_mode_for_test();
        quarn::ds::Neighbours wired;
        wired.screen_mode = [] { return layout_setting; };
        quarn::ds::set_neighbours(wired);
        for (const char* name : {"back", "look", "raise"})
            quarn::tall::set_named(name, 0);
        play_select_up = false;
        ram.write_word(camera_function, match_clip);
        // Frames between plays fade out any follow an earlier test began.
        for (int i = 0; i < 300; ++i) {
            quarn_tall_frame_begin(ram.rdram());
            quarn_tall_camera(ram.rdram(), camera);
        }
    }
    ~TallTwoScreens() override {
        ram.write_word(camera_function, 0);
        quarn_tall_frame_begin(ram.rdram());
        quarn::ds::reset_mode_for_test();
        quarn::ds::set_neighbours({});
        quarn::tall::set_named("k", 2);
        layout_setting = 0;
        play_select_up = false;
    }
    static void screens(int first_width, int second_width, bool swapped) {
        quarn::ds::have_second = true;
        quarn::ds::first_w = first_width;
        quarn::ds::first_h = 480;
        quarn::ds::second_w = second_width;
        quarn::ds::second_h = 480;
        quarn::ds::swapped = swapped;
        quarn::ds::apply_shapes();
    }
    float fov_for(float degrees) { return std::bit_cast<float>(quarn_tall_fov(std::bit_cast<uint32_t>(degrees))); }

    velmor_test::ConsoleRam ram;
};

TEST_F(TallTwoScreens, EachMomentPutsThePictureAndThePanel) {
    const struct {
        const char* moment;
        int layout; // 0 both, 1 game and companion, 2 stylus, 3 controller
        bool swapped, match, play_select;
        bool tall;
        int mode, panel_first;
    } cases[] = {
        {"a play, both screens", 0, false, true, false, true, 1, 0},
        {"play select, second on top", 0, false, true, true, false, 2, 0},
        {"play select, first on top", 0, true, true, true, false, 3, 1},
        {"off the match, second on top", 0, false, false, false, false, 3, 0},
        {"a play, game and companion", 1, false, true, false, false, 3, 1},
        {"a play, stylus, first on top", 2, true, true, false, false, 3, 0},
        {"play select, controller", 3, false, true, true, false, 3, 0},
        {"off the match, controller, first on top", 3, true, false, false, false, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment);
        screens(640, 640, c.swapped);
        layout_setting = c.layout;
        play_select_up = c.play_select;
        ram.write_word(camera_function, c.match ? match_clip : 0);
        quarn_tall_frame_begin(ram.rdram());
        EXPECT_EQ(quarn_tall_aspect_on.load() != 0, c.tall);
        EXPECT_EQ(quarn_ds_mode.load(), c.mode);
        EXPECT_EQ(quarn_ds_panel_first.load(), c.panel_first);
    }
}

TEST_F(TallTwoScreens, TheFieldOfViewSpansBothScreens) {
    // Two 4:3 screens of one width: twice the game's view; 800 and 640 wide:
    // 1.6 times, widened by 1.25, which comes to the same angle.
    const float expected = 2 * std::atan(2 * std::tan(20 * pi / 180)) * 180 / pi;
    ASSERT_NEAR(expected, 72.1f, 0.05f);
    for (const int first_width : {640, 800}) {
        SCOPED_TRACE(first_width);
        screens(first_width, 640, false);
        quarn_tall_frame_begin(ram.rdram());
        quarn_tall_camera(ram.rdram(), camera);
        EXPECT_NEAR(fov_for(40), expected, 0.05f);
    }
    EXPECT_NEAR(quarn_ds_k(), 1.6f, 1e-5);
    EXPECT_NEAR(quarn::tall::state().widen, 1.25f, 1e-5);
    // Back on one window the view is not widened any more.
    quarn::ds::have_second = false;
    quarn_tall_frame_begin(ram.rdram());
    EXPECT_EQ(quarn::tall::state().widen, 1.0f);
}

TEST_F(TallTwoScreens, TheClipHoldFollowsTheGame) {
    screens(640, 640, false);
    ram.write_word(pause_active, 1);
    quarn_tall_frame_begin(ram.rdram());
    EXPECT_EQ(quarn_ds_clip_hold.load(), 1);
    ram.write_word(pause_active, 0);
    quarn_tall_frame_begin(ram.rdram());
    EXPECT_EQ(quarn_ds_clip_hold.load(), 0);
}

TEST_F(TallTwoScreens, TheCameraStandsBackAndTiltsUpToTheSkyLimit) {
    screens(640, 640, false);
    const auto put = [&](uint32_t at, float x, float y, float z) {
        ram.write_word(at, std::bit_cast<uint32_t>(x));
        ram.write_word(at + 4, std::bit_cast<uint32_t>(y));
        ram.write_word(at + 8, std::bit_cast<uint32_t>(z));
    };
    const auto get = [&](uint32_t at, int i) { return std::bit_cast<float>(ram.read_word(at + 4 * i)); };
    // The game's view tangent comes from a frame before.
    quarn_tall_frame_begin(ram.rdram());
    fov_for(40);
    put(camera, 0, 100, -200);
    put(camera + 12, 0, 0, 0);
    quarn_tall_frame_begin(ram.rdram());
    quarn_tall_camera(ram.rdram(), camera);
    // The eye 1.15 times as far back along its line: (0, 115, -230).
    EXPECT_NEAR(get(camera, 0), 0, 1e-3);
    EXPECT_NEAR(get(camera, 1), 115, 1e-2);
    EXPECT_NEAR(get(camera, 2), -230, 1e-2);
    // Looking down 26.6 degrees with a half-height of atan(2 tan 20) = 36.05
    // degrees, the view may rise until its top meets the 28 degree limit:
    // 8.05 degrees down (a lift of 0.335, below the cap of 0.65 x 0.728).
    const float dx = get(camera + 12, 0) - get(camera, 0);
    const float dy = get(camera + 12, 1) - get(camera, 1);
    const float dz = get(camera + 12, 2) - get(camera, 2);
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    EXPECT_NEAR(length, 1.15f * std::sqrt(50000.0f), 1e-2);
    const float half_height = std::atan(2 * std::tan(20 * pi / 180)) * 180 / pi;
    EXPECT_NEAR(std::asin(dy / length) * 180 / pi, 28 - half_height, 0.05f);
    EXPECT_NEAR(dx, 0, 1e-3);
}

using presentation_test::Sprite;
constexpr uint32_t node = Sprite::node;
constexpr uint32_t object = Sprite::object;

TEST_F(TallTwoScreens, TheCursorBracketIsReportedAtPlaySelect) {
    quarn::ds::reset_taps_for_test();
    screens(640, 640, false);
    // The bracket over tile 4 of the right half: x 263 - 3 + 83, y 294 - 96.
    const Sprite bracket(ram, 0x800, "BRCKTTOP", 343, 198);
    quarn_tall_sprite_begin(ram.rdram(), node);
    quarn_tall_sprite_end(ram.rdram());
    EXPECT_EQ(quarn::ds::read_cursor(1), -1) << "only while play select is up";
    play_select_up = true;
    quarn_tall_sprite_begin(ram.rdram(), node);
    quarn_tall_sprite_end(ram.rdram());
    EXPECT_EQ(quarn::ds::read_cursor(1), 4);
    quarn::ds::reset_taps_for_test();
}

TEST_F(TallTwoScreens, SpritesShrinkToTheirScreensPart) {
    const struct {
        int first_width;
        float scale;
    } cases[] = {
        // Two 4:3 screens of one width: half the picture each.
        {640, 0.5f},
        // The upper, second window is 0.8 as wide as the first: 0.5 x 0.8.
        {800, 0.4f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first_width);
        screens(c.first_width, 640, false);
        quarn_tall_frame_begin(ram.rdram());
        const Sprite score(ram, 4, "SCORE", 256, 300);
        quarn_tall_sprite_begin(ram.rdram(), node);
        EXPECT_NEAR(std::bit_cast<float>(ram.read_word(object + 0x54)), c.scale, 1e-5);
        quarn_tall_sprite_end(ram.rdram());
        EXPECT_EQ(std::bit_cast<float>(ram.read_word(object + 0x54)), 1.0f);
    }
}

} // namespace
