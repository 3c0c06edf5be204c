// The renderer's window wrapper on a real SDL window: where its own window
// goes, moves it reports, and the developer-mode event filter that sees
// events before the filter installed earlier.
#include <lantern/application/lantern_application_window.hpp>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace lantern_test {
namespace {

using Lantern::ApplicationWindow;

class Listener final : public ApplicationWindow::Listener {
public:
    bool developerMode = false;
    int seen = 0;

    bool usesWindowMessageFilter() override { return developerMode; }
    // Consumes F1 only.
    bool sdlEventFilter(SDL_Event* event) override {
        seen++;
        return event->type == SDL_KEYDOWN && event->key.keysym.scancode == SDL_SCANCODE_F1;
    }
};

int earlierFilterCalls = 0;
int earlierFilter(void*, SDL_Event*) {
    earlierFilterCalls++;
    return 1;
}

bool pushKey(SDL_Scancode scancode) {
    SDL_Event event = {};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = scancode;
    return SDL_PushEvent(&event) == 1;
}

class ApplicationWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("Lantern window", 10, 20, 320, 240, SDL_WINDOW_SHOWN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        earlierFilterCalls = 0;
    }
    void TearDown() override {
        SDL_SetEventFilter(nullptr, nullptr);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }

    SDL_Window* window = nullptr;
    Listener listener;
};

TEST(ApplicationWindowPlacement, ALargerWindowStartsLeftOfAndAboveTheDesktop) {
    EXPECT_EQ(ApplicationWindow::centredPosition(1024, 1280), -128);
    EXPECT_EQ(ApplicationWindow::centredPosition(600, 720), -60);
    EXPECT_EQ(ApplicationWindow::centredPosition(1920, 1280), 320);
    EXPECT_EQ(ApplicationWindow::centredPosition(1081, 720), 180);
}

TEST_F(ApplicationWindowTest, TheFirstCheckReportsAMoveAndAStillWindowNone) {
    ApplicationWindow applicationWindow;
    applicationWindow.setup(gpu::RenderWindow{window}, &listener, 0);
    EXPECT_TRUE(applicationWindow.detectWindowMoved());
    EXPECT_FALSE(applicationWindow.detectWindowMoved());
}

TEST_F(ApplicationWindowTest, OutsideDeveloperModeNoFilterIsInstalled) {
    SDL_SetEventFilter(earlierFilter, nullptr);
    ApplicationWindow applicationWindow;
    applicationWindow.setup(gpu::RenderWindow{window}, &listener, 0);
    applicationWindow.sdlCheckFilterInstallation();
    EXPECT_FALSE(applicationWindow.sdlEventFilterInstalled);
    EXPECT_TRUE(pushKey(SDL_SCANCODE_F1));
    EXPECT_EQ(listener.seen, 0);
    EXPECT_EQ(earlierFilterCalls, 1);
}

// In developer mode the application sees every event first; what it does
// not consume goes to the earlier filter, whose answer stands. Destroying
// the window puts the earlier filter back.
TEST_F(ApplicationWindowTest, TheFilterPassesWhatItDoesNotConsumeToTheEarlierOne) {
    SDL_SetEventFilter(earlierFilter, nullptr);
    listener.developerMode = true;
    {
        ApplicationWindow applicationWindow;
        applicationWindow.setup(gpu::RenderWindow{window}, &listener, 0);
        applicationWindow.sdlCheckFilterInstallation();
        EXPECT_TRUE(applicationWindow.sdlEventFilterInstalled);
        EXPECT_FALSE(pushKey(SDL_SCANCODE_F1));
        EXPECT_EQ(earlierFilterCalls, 0);
        EXPECT_TRUE(pushKey(SDL_SCANCODE_A));
        EXPECT_EQ(earlierFilterCalls, 1);
        EXPECT_EQ(listener.seen, 2);
    }
    SDL_EventFilter filter = nullptr;
    void* userdata = nullptr;
    ASSERT_TRUE(SDL_GetEventFilter(&filter, &userdata));
    EXPECT_EQ(filter, &earlierFilter);
}

} // namespace
} // namespace lantern_test
