#include <quarn/frame_stats.hpp>

#include <boot/names.hpp>

#include <dideve/current_game.hpp>
#include <dideve/game_registry.hpp>
#include <divederirid/game_status.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr uint64_t ms = 1'000'000;
constexpr uint64_t vi_period = 16'683'000;

// The measurement is process-wide and starts once; every check runs in one
// test so the stages follow each other as they would in a run.
TEST(FrameStats, FramesBucketsAndStalls) {
    divederirid::set_game_status(divederirid::GameStatus::None);
    uint64_t now = 1000 * ms;
    uint32_t origin = boot::frame_buffer_0;
    const uint64_t frames_before = quarn::game_frames();

    // Before the game has started: frames count, but no line is printed.
    testing::internal::CaptureStderr();
    EXPECT_EQ(quarn::shown_fps(), -1) << "no full second yet";
    for (int vi = 0; vi < 400; vi++, now += vi_period) {
        if (vi % 2 == 0) {
            origin ^= 0x00040000;
        }
        quarn::fps_vi_tick_at(origin, now);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(quarn::game_frames() - frames_before, 200u);
    EXPECT_NEAR(quarn::shown_fps(), 30, 1);
    EXPECT_NEAR(quarn::shown_worst_tenths(), 334, 1);
    EXPECT_EQ(quarn::fps_badge_text(quarn::shown_fps(), 33),
              std::to_string(quarn::shown_fps()) + " FPS  \u00b7  33 MS");
    EXPECT_EQ(quarn::fps_badge_text(-1, 0), "-- FPS");

    // A new frame every second VI: all in the second bucket, none held.
    dideve::start_game("velmor.test", "");
    testing::internal::CaptureStderr();
    for (int vi = 0; vi < 310; vi++, now += vi_period) {
        if (vi % 2 == 0) {
            origin ^= 0x00040000;
        }
        quarn::fps_vi_tick_at(origin, now);
    }
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("0 frames held 3 vblanks, 0 hitches; VIs per frame 1/2/3/4+: 0/"), std::string::npos)
        << report;
    EXPECT_EQ(report.find("/0/0\n"), report.size() - 5) << report;
    EXPECT_EQ(report.find("[present]"), std::string::npos) << "the renderer's counters did not move";

    // The game stops showing frames: one stall line until frames come back.
    testing::internal::CaptureStderr();
    for (int vi = 0; vi < 1000; vi++, now += vi_period) {
        quarn::fps_vi_tick_at(origin, now);
    }
    const std::string stalled = testing::internal::GetCapturedStderr();
    EXPECT_NE(stalled.find("[fps] no new frame for"), std::string::npos) << stalled;
    EXPECT_EQ(stalled.find("[fps] no new frame for"), stalled.rfind("[fps] no new frame for")) << stalled;
    divederirid::set_game_status(divederirid::GameStatus::None);
}

TEST(UiSteps, RecordsTheNamePointer) {
    const uint64_t before = quarn::ui_ticks();
    quarn::ui_tick();
    EXPECT_EQ(quarn::ui_ticks(), before + 1);
    static const char name[] = "step";
    EXPECT_EQ(quarn::ui_step(name), name);
    EXPECT_EQ(quarn::ui_step_name(), name);
}

} // namespace
