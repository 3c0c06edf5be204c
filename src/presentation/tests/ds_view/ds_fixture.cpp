/*
 * Builds the surroundings in which two-screen mode runs under test: two SDL windows on the dummy
 * video driver and a set of callbacks that answer from one shared World. A test changes World or
 * console RAM, ticks the mode, then reads back what the callbacks recorded. Meanwhile a background
 * thread acknowledges window hand-overs. World and the RAM are statics that outlive the fixture,
 * so setup clears both before each test.
 */
#include "ds_fixture.hpp"

#include <lantern/frames/lantern_second_screen.hpp>

#include <divederirid/renderer.hpp>

#include <chrono>
#include <cstring>

namespace ds_test {

World& world() {
    static World current;
    return current;
}

velmor_test::ConsoleRam& console() {
    static velmor_test::ConsoleRam ram;
    return ram;
}

void wire_world() {
    quarn::ds::Neighbours wired;
    // The lambdas capture nothing and look World up at each call, so a test may change a field
    // after wiring and the next question gets the new answer.
    wired.rdram = [] { return world().game_started ? console().rdram() : nullptr; };
    wired.game_started = [] { return world().game_started; };
    wired.replay_is_open = [] { return world().replay_open; };
    wired.replay_open = [] { world().replays_opened++; };
    wired.play_select_on_screen = [] { return world().play_select; };
    wired.play_mode = [] { return static_cast<int32_t>(world().play_mode); };
    wired.touch_port = [] { return static_cast<int32_t>(world().touch_port); };
    // A port outside 0 to 3 answers -1, so port 4 does not read past the array.
    wired.port_side = [](int32_t port) { return port >= 0 && port < 4 ? world().port_sides[port] : -1; };
    wired.fps_last_second = [] { return world().fps; };
    wired.savestate_settling = [] { return world().settling; };
    wired.now_ms = [] { return world().now; };
    wired.post_status = [](const std::string& text) { world().statuses.push_back(text); };
    wired.read_state = [](quarn::ds::LiveState* state) { *state = world().state; };
    wired.two_screens_setting = [] { return world().two_screens; };
    wired.screen_mode = [] { return world().screen_mode; };
    wired.screens_next = [] { world().screens_stepped++; };
    wired.open_menu = [](const std::string& tab) { world().menus.push_back(tab); };
    wired.panel_set = [](const std::string& markup) { world().panels.push_back(markup); };
    wired.touch_result = [](int kind) { world().results.push_back(kind); };
    quarn::ds::set_neighbours(wired);
}

PresentStandIn::PresentStandIn()
    : thread_([this] {
          std::unique_lock lock(quarn_ds_window_mutex);
          while (!done_) {
              if (quarn_ds_window_taken < quarn_ds_window_generation) {
                  quarn_ds_window_taken = quarn_ds_window_generation;
                  quarn_ds_window_changed.notify_all();
              }
              // The hand-over tells nobody; the present thread looks at each
              // frame, as this does at each millisecond.
              quarn_ds_window_changed.wait_for(lock, std::chrono::milliseconds(1));
          }
      }) {}

PresentStandIn::~PresentStandIn() {
    // No notify is sent: the loop sees the flag once its wait of about a millisecond ends.
    done_ = true;
    thread_.join();
}

void TwoScreens::SetUp() {
    // Must come before SDL_Init, which picks the video driver; the windows then need no display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    first_ = SDL_CreateWindow("first", 0, 0, 640, 480, 0);
    second_ = SDL_CreateWindow("second", 0, 0, 640, 480, 0);
    ASSERT_NE(first_, nullptr) << SDL_GetError();
    ASSERT_NE(second_, nullptr) << SDL_GetError();
    world() = World{};
    std::memset(console().rdram(), 0, console().size());
    wire_world();
    quarn::ds::reset_mode_for_test();
    quarn::ds::reset_taps_for_test();
    {
        std::lock_guard lock(quarn::ds::drive_mutex);
        quarn::ds::drive_log = {};
    }
    quarn::ds::drive_scroll = 0;
    divederirid::renderer::set_graphics_config({});
}

void TwoScreens::TearDown() {
    // Takes the second window back while it still exists. present_ outlives TearDown, so its
    // thread can still acknowledge this.
    quarn::ds_second_screen(nullptr, nullptr, 0, 0);
    quarn::ds::reset_mode_for_test();
    quarn::ds::set_neighbours({});
    SDL_DestroyWindow(second_);
    SDL_DestroyWindow(first_);
    SDL_Quit();
}

void TwoScreens::turn_on(int width, int height) {
    SDL_SetWindowSize(second_, width, height);
    quarn::ds_second_screen(second_, nullptr, width, height);
    tick();
    // A failed ASSERT leaves only turn_on; the test body that called it goes on.
    ASSERT_TRUE(quarn_ds_active());
}

} // namespace ds_test
