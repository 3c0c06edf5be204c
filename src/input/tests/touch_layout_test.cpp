// Where the touch controls' buttons sit and which one a finger is on.
#include "touch_layout.hpp"

#include <gtest/gtest.h>

using namespace quarn::touch;

namespace {

constexpr int a_button = 0;
constexpr int b_button = 1;
constexpr int turbo_button = 2;
constexpr int redo = 11;

bool all_shown[button_count] = {true, true, true, true, true, true, true, true, true, true, true, true, true, true};

} // namespace

TEST(TouchLayout, LowerButtonsMoveOutOnNarrowScreens) {
    const Screen wide{1920, 1080, false};
    const Screen four_three{1440, 1080, false};
    const Screen ultra_wide{2560, 1080, false};
    // A sits 0.27 H left of the right edge at 16:9 and wider.
    EXPECT_FLOAT_EQ(centre(a_button, wide).x, 1920 - 0.27f * 1080);
    EXPECT_FLOAT_EQ(centre(a_button, ultra_wide).x, 2560 - 0.27f * 1080);
    // At 4:3 it moves 0.045 H towards the edge; the top row stays.
    EXPECT_NEAR(centre(a_button, four_three).x, 1440 - (0.27f - 0.045f) * 1080, 0.01);
    EXPECT_FLOAT_EQ(centre(redo, four_three).x, 1440 - 0.47f * 1080);
    EXPECT_NEAR(centre(settings_button, four_three).x, 0.075f * 1080, 0.01);
    EXPECT_FLOAT_EQ(centre(start_button, four_three).x, 720);
    EXPECT_FLOAT_EQ(centre(start_button, four_three).y, 0.93f * 1080);
}

TEST(TouchLayout, PadLookPlacesTheCapsAndStart) {
    const Screen pad{1280, 720, true};
    const float aspect = 1280.0f / 720;
    const float s = std::min(0.54f * aspect, 0.86f);
    EXPECT_NEAR(centre(a_button, pad).x, 720 * (aspect - s * 0.04f - s * 0.26f), 0.01);
    EXPECT_NEAR(centre(a_button, pad).y, 720 * (1 - s * 0.06f - s * 0.26f), 0.01);
    EXPECT_NEAR(button_radius(turbo_button, pad), s * 0.18f, 1e-6);
    EXPECT_FLOAT_EQ(centre(start_button, pad).x, 640);
    EXPECT_FLOAT_EQ(centre(start_button, pad).y, 0.09f * 720);
    EXPECT_FLOAT_EQ(button_radius(redo, pad), 0.036f) << "buttons with an action keep their size";
}

TEST(TouchLayout, HitTestReachAndTieBreaks) {
    const Screen screen{1920, 1080, false};
    const Point a = centre(a_button, screen);
    EXPECT_EQ(button_at(a, screen, all_shown), a_button);
    // Reach is 1.35 radii.
    const float reach = 1.35f * 0.085f * 1080;
    EXPECT_EQ(button_at({a.x, a.y - reach + 0.5f}, screen, all_shown), a_button);
    EXPECT_EQ(button_at({a.x, a.y - reach - 0.5f}, screen, all_shown), -1);
    // Between A and the right arrow the nearer centre wins.
    const Point right = centre(5, screen);
    EXPECT_EQ(button_at({right.x - 10, right.y}, screen, all_shown), 5);
    // A wide button reaches 2.7 radii above its centre.
    const Point wide = centre(redo, screen);
    const float wide_reach = 2.7f * 0.036f * 1080;
    EXPECT_EQ(button_at({wide.x, wide.y + wide_reach - 0.5f}, screen, all_shown), redo);
    EXPECT_EQ(button_at({wide.x, wide.y + wide_reach + 0.5f}, screen, all_shown), -1);
    // Hidden buttons cannot be hit.
    bool without_a[button_count];
    std::copy(std::begin(all_shown), std::end(all_shown), without_a);
    without_a[a_button] = false;
    EXPECT_NE(button_at(a, screen, without_a), a_button);
    EXPECT_EQ(button_at(centre(b_button, screen), screen, all_shown), b_button);
}
