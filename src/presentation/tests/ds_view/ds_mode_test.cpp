// Two-screen mode over two SDL windows: the shapes the window sizes give,
// the mode following the reported screen and the setting, the layout and
// panel of each moment, the last-play clip, and the quality limits.
#include "ds_fixture.hpp"

#include <lantern/frames/lantern_second_screen.hpp>
#include <lantern/vi/lantern_presentation_extras.hpp>

#include <divederirid/renderer.hpp>

#include <cstdlib>
#include <cstring>

namespace {

using namespace ds_test;
using divederirid::renderer::Antialiasing;
using divederirid::renderer::RefreshRate;
using divederirid::renderer::Resolution;
using quarn::ds::Layout;

// Drives the mode through its public calls and checks the shared globals that the renderer side
// reads. Most tests run on a fixture whose world() stands for the game and its clock: they change
// a field, call tick() and look at what the mode made of it. The shape and hand-over tests do
// without the fixture and reset the module themselves. Because the globals outlast a test, flags
// are often set by hand to the opposite value first, and the ones the fixture may not know are put
// back at the end.
TEST(DsShapes, PictureRatioSplitAndWidthShares) {
    // With windows of about one width, each height is taken as a fraction of its own width: 480 /
    // 640 = 0.75 twice makes a picture 1 wide and 1.5 high, ratio 2/3. The split is the upper
    // window's part of that height, so 0.75 / 1.3125 with the second on top and 0.5625 / 1.3125
    // when swapped. With unlike widths the pixel heights are added and the wider window sets the
    // width, leaving the narrower a share such as 640 / 800 = 0.8.
    const struct {
        int first_w, first_h, second_w, second_h;
        bool swapped;
        float ratio, split, first_share, second_share;
    } cases[] = {
        // Two 4:3 screens of one width: the picture is 2:3, split halfway.
        {640, 480, 640, 480, false, 2.0f / 3.0f, 0.5f, 1, 1},
        // A wide first window under a 4:3 one: heights 0.5625 and 0.75.
        {640, 360, 640, 480, false, 1 / 1.3125f, 0.75f / 1.3125f, 1, 1},
        {640, 360, 640, 480, true, 1 / 1.3125f, 0.5625f / 1.3125f, 1, 1},
        // Within 2 % of each other counts as one width.
        {650, 480, 640, 480, false, 1 / (480.0f / 650 + 0.75f), 0.75f / (480.0f / 650 + 0.75f), 1, 1},
        // Wider apart: 800 and 640 wide, both 480 high.
        {800, 480, 640, 480, false, 800.0f / 960, 0.5f, 1, 0.8f},
        // A second window not measured yet counts as 4:3 and 1 wide.
        {640, 480, 0, 0, false, 640 / 480.75f, 0.75f / 480.75f, 1, 1 / 640.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.first_w) + "x" + std::to_string(c.first_h) + " " + std::to_string(c.second_w) +
                     "x" + std::to_string(c.second_h) + (c.swapped ? " swapped" : ""));
        quarn::ds::reset_mode_for_test();
        quarn::ds::first_w = c.first_w;
        quarn::ds::first_h = c.first_h;
        quarn::ds::second_w = c.second_w;
        quarn::ds::second_h = c.second_h;
        quarn::ds::swapped = c.swapped;
        quarn::ds::apply_shapes();
        EXPECT_NEAR(quarn_tall_ratio, c.ratio, 1e-5);
        EXPECT_NEAR(quarn_ds_split.load(), c.split, 1e-5);
        // The argument 1 asks for the first window's share and 0 for the second's.
        EXPECT_NEAR(quarn_ds_width_share(1), c.first_share, 1e-5);
        EXPECT_NEAR(quarn_ds_width_share(0), c.second_share, 1e-5);
        // The factor tells how much taller than 4:3 the whole picture is: for a ratio of 2/3 it is
        // 2.
        EXPECT_NEAR(quarn_ds_k(), (4.0f / 3.0f) / c.ratio, 1e-5);
        EXPECT_EQ(quarn_ds_second_on_top.load(), c.swapped ? 0 : 1);
    }
    quarn::ds::reset_mode_for_test();
}

TEST(DsHandOver, AWindowThePresentThreadKeepsIsReported) {
    // No present thread takes the window back: the platform layer learns
    // that it must not destroy it yet, after the hand-over's bound.
    int stand_in_window = 0;
    EXPECT_TRUE(quarn::ds_second_screen(&stand_in_window, nullptr, 640, 480));
    // False means the window was not given back in time. The mode is off all the same, as the next
    // check shows.
    EXPECT_FALSE(quarn::ds_second_screen(nullptr, nullptr, 0, 0));
    EXPECT_FALSE(quarn_ds_active());
    quarn::ds::reset_mode_for_test();
}

TEST_F(TwoScreens, FirstPartFollowsWhichScreenIsOnTop) {
    // A value no part can have, so an output left unwritten would fail the checks below.
    float top = -1;
    float bottom = -1;
    EXPECT_FALSE(quarn_ds_first_part(&top, &bottom)) << "off without a second screen";
    turn_on();
    // The second screen starts on top, so the first window shows the lower half, 0.5 to 1.
    // Swapping takes effect at once, without a tick.
    ASSERT_TRUE(quarn_ds_first_part(&top, &bottom));
    EXPECT_FLOAT_EQ(top, 0.5f);
    EXPECT_FLOAT_EQ(bottom, 1);
    EXPECT_FLOAT_EQ(quarn_ds_k(), 2.0f);
    quarn::ds_set_swapped(true);
    ASSERT_TRUE(quarn_ds_first_part(&top, &bottom));
    EXPECT_FLOAT_EQ(top, 0);
    EXPECT_FLOAT_EQ(bottom, 0.5f);
}

TEST_F(TwoScreens, TheModeFollowsTheScreenAndTheSetting) {
    world().two_screens = false;
    // Reporting a screen succeeds whatever the setting says; it is the tick that decides whether
    // the mode goes on.
    EXPECT_TRUE(quarn::ds_second_screen(second_, nullptr, 640, 480));
    tick();
    EXPECT_FALSE(quarn_ds_active()) << "the setting is off";
    world().two_screens = true;
    tick();
    EXPECT_TRUE(quarn_ds_active());
    {
        std::lock_guard lock(quarn_ds_window_mutex);
        EXPECT_EQ(quarn_ds_window.window, second_) << "the second window went to the present thread";
    }
    EXPECT_EQ(quarn_ds_clip_enabled.load(), 1) << "the quality profile is applied";
    EXPECT_EQ(quarn_ds_res_max, 3);

    world().two_screens = false;
    // Set by hand so that the return to 0 can be seen when the mode goes off.
    quarn_ds_mode = 2;
    tick();
    EXPECT_FALSE(quarn_ds_active()) << "the setting turned off";
    EXPECT_EQ(quarn_ds_mode.load(), 0);
    world().two_screens = true;
    tick();
    ASSERT_TRUE(quarn_ds_active());

    quarn_ds_mode = 2;
    // Losing the screen acts within the call itself, while a changed setting waits for the next
    // tick.
    EXPECT_TRUE(quarn::ds_second_screen(nullptr, nullptr, 0, 0));
    EXPECT_FALSE(quarn_ds_active()) << "the screen went";
    EXPECT_EQ(quarn_ds_mode.load(), 0);
    std::lock_guard lock(quarn_ds_window_mutex);
    EXPECT_EQ(quarn_ds_window.window, nullptr);
}

TEST_F(TwoScreens, EachMomentHasItsLayoutAndPanel) {
    std::strcpy(world().state.team_a, "ARI");
    // The ampersand makes the play-select panel prove that team names are escaped: it must hold
    // D&amp;L.
    std::strcpy(world().state.team_b, "D&L");
    std::strcpy(world().state.situation, "2nd & 4 at own 31");
    world().state.valid = 1;
    world().state.quarter = 1;
    world().state.clock = 100;
    const struct {
        const char* moment;
        bool started, play_select, tall, replay;
        Layout layout;
        const char* panel_holds; // a text the panel shows, "" none
    } moments[] = {
        {"no game", false, false, false, false, Layout::title, "QUARN DS"},
        {"title", true, false, false, false, Layout::title, "ARI"},
        {"play select", true, true, false, false, Layout::drive, "D&amp;L"},
        {"a play running", true, false, true, false, Layout::picture, "id=\"b0\""},
        {"a replay", true, true, false, true, Layout::drive, "<div></div>"},
    };
    turn_on();
    for (const auto& m : moments) {
        SCOPED_TRACE(m.moment);
        world().game_started = m.started;
        world().play_select = m.play_select;
        world().replay_open = m.replay;
        quarn_tall_aspect_on = m.tall ? 1.0f : 0.0f;
        // Raised before each tick so that the replay row can show it being lowered.
        quarn_ds_clip_show = 1;
        // Emptied for each moment, so the count below proves that one tick sends exactly one
        // panel.
        world().panels.clear();
        tick();
        ASSERT_EQ(world().panels.size(), 1u);
        EXPECT_NE(world().panels.back().find(m.panel_holds), std::string::npos) << world().panels.back();
        // An open replay wins over play select, which is also on in this row: the panel is an
        // empty div and the clip is hidden. The row leaves here, before the layout check.
        if (m.replay) {
            EXPECT_EQ(world().panels.back(), "<div></div>");
            EXPECT_EQ(quarn_ds_clip_show.load(), 0);
            continue;
        }
        EXPECT_EQ(quarn::ds::current_layout(), m.layout);
    }
    quarn_tall_aspect_on = 0;
    // The live state's clock went into the drive log, and the play select
    // set the situation of the next snap.
    std::lock_guard lock(quarn::ds::drive_mutex);
    EXPECT_EQ(quarn::ds::drive_log.last_quarter, 1);
    EXPECT_EQ(quarn::ds::drive_log.snap_situation, "2nd & 4 at own 31");
}

TEST_F(TwoScreens, TheClipNeedsAWidePanelAtTheDrive) {
    world().game_started = true;
    world().play_select = true;
    world().state.valid = 1;
    quarn_ds_clip_frames = 5;
    const struct {
        int width, height;
        bool shown;
    } windows[] = {{640, 480, true}, {320, 512, false}};
    for (const auto& w : windows) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
        turn_on(w.width, w.height);
        tick();
        EXPECT_EQ(quarn_ds_clip_show.load(), w.shown ? 1 : 0);
        EXPECT_EQ(quarn::ds::panel_width(), w.width * 1080 / w.height);
    }
    // Leaving the drive restarts the clip; another layout setting moves it
    // to the right and restarts it too.
    quarn_ds_clip_restart = 0;
    world().play_select = false;
    tick();
    EXPECT_EQ(quarn_ds_clip_restart.load(), 1);
    quarn_ds_clip_restart = 0;
    world().screen_mode = 1;
    tick();
    EXPECT_EQ(quarn_ds_clip_right.load(), 1);
    EXPECT_EQ(quarn_ds_clip_restart.load(), 1);
    // A global, put back so that later tests don't start with clip frames.
    quarn_ds_clip_frames = 0;
}

TEST_F(TwoScreens, ProfilesOtherThanHighCapTheQuality) {
    // The name is compared with its capitals, so "High" is not the high profile and gets the caps
    // like any other name.
    for (const char* profile : {"high", "High", "low"}) {
        SCOPED_TRACE(profile);
        quarn::ds::reset_mode_for_test();
        setenv("QUARN_DS_PROFILE", profile, 1);
        quarn::ds_set_quality();
        const bool capped = std::strcmp(profile, "high") != 0;
        EXPECT_EQ(quarn::ds::res_cap.load(), capped ? 1 : 2);
        EXPECT_EQ(quarn::ds::no_msaa.load(), capped);
        EXPECT_EQ(quarn::ds::capped_rr.load(), capped);
    }
    // The environment belongs to the whole process and would set the profile of later tests too.
    unsetenv("QUARN_DS_PROFILE");
}

divederirid::renderer::GraphicsConfig config_of(Resolution resolution, Antialiasing msaa, RefreshRate rate) {
    divederirid::renderer::GraphicsConfig config;
    config.res_option = resolution;
    config.msaa_option = msaa;
    config.rr_option = rate;
    return config;
}

TEST_F(TwoScreens, SlowFramesStepTheQualityDownInOrder) {
    // Set before the mode goes on, at the highest values the test uses, so that each later step
    // down shows as a change.
    divederirid::renderer::set_graphics_config(config_of(Resolution::Auto, Antialiasing::MSAA4X, RefreshRate::Display));
    turn_on();
    world().game_started = true;
    quarn_tall_aspect_on = 1;
    world().fps = 12;
    tick(); // the first check is due 30 s on
    // One round of slow frames: the wait until checks are due, then two more ticks 5 s apart. A
    // step comes at the third slow tick, 40 s after the last one, and each round takes only one
    // step. The order is the clip, then antialiasing, then resolution.
    const auto slow_for = [&](int64_t first_wait) {
        world().now += first_wait;
        tick();
        world().now += 5'000;
        tick();
        world().now += 5'000;
        tick();
    };
    slow_for(30'000);
    EXPECT_EQ(quarn_ds_clip_enabled.load(), 0) << "the clip goes first";
    EXPECT_EQ(divederirid::renderer::get_graphics_config().msaa_option, Antialiasing::MSAA4X);

    slow_for(30'000);
    EXPECT_EQ(divederirid::renderer::get_graphics_config().msaa_option, Antialiasing::None);
    EXPECT_EQ(divederirid::renderer::get_graphics_config().res_option, Resolution::Auto);

    // A loaded state settling starts the count again.
    world().now += 30'000;
    tick();
    world().now += 5'000;
    tick();
    // This would have been the third slow tick. Settling throws the two before it away, so three
    // new ones are needed: after 1 ms, after 5 s, and after 5 s more, when the resolution finally
    // drops.
    world().settling = true;
    world().now += 5'000;
    tick();
    world().settling = false;
    world().now += 1;
    tick();
    world().now += 5'000;
    tick();
    EXPECT_EQ(divederirid::renderer::get_graphics_config().res_option, Resolution::Auto);
    world().now += 5'000;
    tick();
    EXPECT_EQ(divederirid::renderer::get_graphics_config().res_option, Resolution::Original2x) << "resolution 2x";

    // The limits come back when the settings raise them again.
    divederirid::renderer::set_graphics_config(config_of(Resolution::Auto, Antialiasing::MSAA2X, RefreshRate::Display));
    tick();
    const auto held = divederirid::renderer::get_graphics_config();
    EXPECT_EQ(held.res_option, Resolution::Original2x);
    EXPECT_EQ(held.msaa_option, Antialiasing::None);
    EXPECT_EQ(held.rr_option, RefreshRate::Display) << "the high profile leaves the refresh rate";

    // Twice the native resolution is the least the tall picture takes.
    slow_for(30'000);
    // The cap itself goes on down to 0, but while the tall picture is on the resolution in force
    // stays at twice the native one.
    EXPECT_EQ(quarn::ds::res_cap.load(), 0);
    EXPECT_EQ(divederirid::renderer::get_graphics_config().res_option, Resolution::Original2x);
    quarn_tall_aspect_on = 0;
}

TEST_F(TwoScreens, FastFramesKeepTheQuality) {
    turn_on();
    world().game_started = true;
    quarn_tall_aspect_on = 1;
    world().fps = 30;
    // The last tick comes 95 s after the first, more than twice the 40 s in which slow frames lose
    // the clip.
    for (int i = 0; i < 20; ++i) {
        tick();
        world().now += 5'000;
    }
    EXPECT_EQ(quarn_ds_clip_enabled.load(), 1);
    quarn_tall_aspect_on = 0;
}

} // namespace
