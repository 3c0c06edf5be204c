/*
 * Drives the app's window and its UI tick without starting a game, and checks what one tick does
 * with the things posted before it. The window is made once for the suite, and the cases share it
 * along with process-wide state such as the tick counter and the wanted size. Several cases post
 * something, run update_gfx once and read back what is left. The others look at the size the
 * window was made with, call the size parser or the event namer directly, or push SDL events for
 * the trip to the background.
 */
#include <quarn/frame_stats.hpp>
#include <quarn/notices.hpp>
#include <quarn/ui_tick.hpp>

#include <lantern/render/lantern_gpu_away.hpp>

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// One window for the whole test program, as in a run.
class UiTick : public testing::Test {
protected:
    // The variables have to be set before the window is made, or the first case would not find
    // 1280x800.
    static void SetUpTestSuite() {
        ::setenv("QUARN_WINDOW_SIZE", "1280x800", 1);
        ::setenv("QUARN_QUIET_NOTICES", "1", 1);
        create_gfx();
        create_window(nullptr);
        // Later cases resize the window; its size as made is kept here.
        SDL_GetWindowSize(quarn::app_window(), &created_width, &created_height);
    }

    // The programs that later tests start inherit this environment: their
    // notices must reach their windows.
    static void TearDownTestSuite() { ::unsetenv("QUARN_QUIET_NOTICES"); }

    static inline int created_width = 0;
    static inline int created_height = 0;
};

TEST_F(UiTick, WindowTakesTheConfiguredSize) {
    EXPECT_EQ(created_width, 1280);
    EXPECT_EQ(created_height, 800);

    // A part that is no number leaves the caller's value alone: wide keeps 960 by 720, and
    // 640xtall changes the width but keeps the height of 720.
    const std::pair<const char*, std::pair<int, int>> sizes[] = {
        {"1280x800", {1280, 800}}, {"wide", {960, 720}}, {"640xtall", {640, 720}}};
    for (const auto& [text, expected] : sizes) {
        int w = 960;
        int h = 720;
        quarn::parse_window_size(text, w, h);
        EXPECT_EQ(std::make_pair(w, h), expected) << text;
    }
}

TEST_F(UiTick, RunsItsNamedStepsAndTakesTheNotice) {
    const uint64_t ticks = quarn::ui_ticks();
    quarn::post_notice("quiet please");
    testing::internal::CaptureStderr();
    update_gfx(nullptr);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(quarn::ui_ticks(), ticks + 1);
    EXPECT_STREQ(quarn::ui_step_name(), "between ticks (the runtime's loop)");
    EXPECT_EQ(quarn::take_notice(), "") << "a quiet notice is taken, not shown";
}

TEST_F(UiTick, StatusBeforeTheGameStartsIsDropped) {
    quarn::post_status("Saved");
    update_gfx(nullptr);
    EXPECT_EQ(quarn::take_status(), "");
}

TEST_F(UiTick, PostedSizesApplyAtTheNextTickLatestFirst) {
    // The wanted size is packed as width times 65536 plus height, with at least 1 for each side
    // and at most 65535 for the width: 0 by 0 becomes 1 by 1, and 70000 becomes 65535. A packed 0
    // is thus free to mean that nothing waits, as checked after the tick.
    quarn::request_window_size(0, 0, false);
    EXPECT_EQ(quarn::wanted_size.load(), 65536u + 1u);
    quarn::request_window_size(70000, 500, false);
    EXPECT_EQ(quarn::wanted_size.load(), 65535u * 65536u + 500u);

    SDL_Window* window = quarn::app_window();
    SDL_MaximizeWindow(window);
    quarn::request_window_size(800, 600, true);
    quarn::request_window_size(1024, 640, true);
    update_gfx(nullptr);
    EXPECT_EQ(quarn::wanted_size.load(), 0u);
    EXPECT_FALSE(quarn::wanted_centre.load());
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED, 0u) << "restored before resizing";
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 640);
}

TEST_F(UiTick, WindowLoggerNames) {
    EXPECT_STREQ(quarn::window_event_name(SDL_WINDOWEVENT_MINIMIZED), "minimized");
    EXPECT_STREQ(quarn::window_event_name(SDL_WINDOWEVENT_FOCUS_LOST), "unfocused");
    // Null stands for an event without a name, so it is compared as a pointer and not as text.
    EXPECT_EQ(quarn::window_event_name(SDL_WINDOWEVENT_EXPOSED), nullptr);
    EXPECT_EQ(quarn::window_event_name(SDL_WINDOWEVENT_CLOSE), nullptr);
}

// The app's trip to the background, as the platform reports it: the
// renderer gives up the GPU after the game had its chance to hold, and takes
// it back on the return.
TEST_F(UiTick, TheBackgroundTripGivesUpTheGpuAndTakesItBack) {
    // SDL_PushEvent runs the event watches before it queues the event, so their lines are captured
    // within the call. The flush then takes the event out of the queue, so that no later tick
    // meets it.
    const auto deliver = [](uint32_t type) {
        SDL_Event event{};
        event.type = type;
        testing::internal::CaptureStderr();
        SDL_PushEvent(&event);
        SDL_FlushEvent(type);
        return testing::internal::GetCapturedStderr();
    };
    EXPECT_NE(deliver(SDL_APP_WILLENTERBACKGROUND).find("[app] inactive at "), std::string::npos);
    const std::string away = deliver(SDL_APP_DIDENTERBACKGROUND);
    EXPECT_NE(away.find("[app] in the background at "), std::string::npos) << away;
    // No game was started here to answer, so the wait for it to hold runs out.
    EXPECT_NE(away.find("(the game still not holding after "), std::string::npos) << away;
    EXPECT_NE(away.find("[gpu] background: Lantern holds its GPU work"), std::string::npos) << away;
    EXPECT_EQ(quarn_gpu_away.load(), 1);

    EXPECT_NE(deliver(SDL_APP_WILLENTERFOREGROUND).find("[app] coming back at "), std::string::npos);
    const std::string back = deliver(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_NE(back.find("[app] active at "), std::string::npos) << back;
    EXPECT_NE(back.find("[gpu] back: Lantern's GPU work goes on"), std::string::npos) << back;
    EXPECT_EQ(quarn_gpu_away.load(), 0);
}

} // namespace
