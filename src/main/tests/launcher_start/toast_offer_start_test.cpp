// Toasts and the offer card over the program's UI as it starts: a status
// line posted from a worker thread shows as a toast, and an offer is taken
// by a click or a finger tap on it, waits while a menu takes the input, and
// times out otherwise. The UI runs without a display, as in the launcher's
// start tests.
#include "launcher_start_support.hpp"

#include <quarn/notices.hpp>
#include <quarn/settings_services.hpp>

#include <dideveui/config_modal.hpp>
#include <dideveui/ui_state.hpp>
#include <velmor_test/event_log.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace fs = std::filesystem;

namespace {

class OverlayEnvironment : public testing::Environment {
public:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("velmor-overlay-start-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        launcher_start::start_ui(folder);
        window = SDL_CreateWindow("overlay", 0, 0, 1280, 720, 0);
    }
    void TearDown() override {
        SDL_DestroyWindow(window);
        launcher_start::stop_ui();
        fs::remove_all(folder);
    }

    fs::path folder;
    SDL_Window* window = nullptr;
};

OverlayEnvironment* const environment =
    static_cast<OverlayEnvironment*>(testing::AddGlobalTestEnvironment(new OverlayEnvironment));

// One UI tick's share of the toasts, then a frame that lays the overlay out.
void tick() {
    quarn::toast_update();
    dideveui_test::ui_frame();
}

using Clock = std::chrono::steady_clock;

// Ticks until the condition holds, within the patient bound.
bool tick_until(const std::function<bool()>& done) {
    const auto deadline = Clock::now() + velmor_test::patient_timeout;
    while (!done()) {
        if (Clock::now() > deadline)
            return false;
        tick();
    }
    return true;
}

// The card's place is the layout's business: points down the middle of
// the window are tried from the top until one is taken.
bool tap_down_the_middle() {
    const auto [width, height] = dideveui::get_window_size();
    for (int y = 0; y < height; y += 6) {
        if (quarn::toast_tap(static_cast<float>(width) / 2, static_cast<float>(y)))
            return true;
    }
    return false;
}

void click(float x, float y) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.windowID = SDL_GetWindowID(environment->window);
    event.button.x = static_cast<int32_t>(x);
    event.button.y = static_cast<int32_t>(y);
    SDL_PushEvent(&event);
    tick();
}

struct Offer {
    int accepted = 0;

    void show(int seconds) {
        quarn::toast_offer("Pick up your last game?", "Bears at Lions", "3rd quarter, 7:12", "", "Resume", "CLEFT",
                           seconds, [this] { accepted++; });
        tick();
    }
};

TEST(ToastStart, AStatusFromAWorkerThreadShowsAsAToastAndFades) {
    std::thread([] { quarn::post_status("Logs saved: Quarn logs 2025-03-01 14.05.09.zip"); }).join();
    const std::string status = quarn::take_status();
    ASSERT_EQ(status, "Logs saved: Quarn logs 2025-03-01 14.05.09.zip");
    quarn::toast_show(status);
    tick();
    EXPECT_TRUE(tap_down_the_middle()) << "the toast is on the screen";
    // The tap starts the fade-out; after it the card is gone.
    EXPECT_TRUE(tick_until([] { return !tap_down_the_middle(); }));
}

TEST(ToastStart, AnOfferTimesOutUntakenAfterItsSecondsAndTheFadeIn) {
    Offer offer;
    const auto shown = Clock::now();
    offer.show(0);
    EXPECT_TRUE(quarn::toast_offer_up());
    ASSERT_TRUE(tick_until([] { return !quarn::toast_offer_up(); }));
    EXPECT_GE(Clock::now() - shown, std::chrono::milliseconds(1150)) << "0 seconds count as 1, plus the fade-in";
    EXPECT_EQ(offer.accepted, 0);
}

TEST(ToastStart, AClickOnTheOfferTakesItOnceAndAClickElsewhereDoesNot) {
    Offer offer;
    offer.show(12);
    const auto [width, height] = dideveui::get_window_size();
    click(4, static_cast<float>(height) - 4);
    EXPECT_TRUE(quarn::toast_offer_up()) << "a click in the corner leaves it";
    for (int y = 0; y < height && offer.accepted == 0; y += 6)
        click(static_cast<float>(width) / 2, static_cast<float>(y));
    EXPECT_EQ(offer.accepted, 1);
    EXPECT_FALSE(quarn::toast_offer_up());
    EXPECT_FALSE(quarn::toast_offer_accept()) << "taken once";
    EXPECT_TRUE(tick_until([] { return !tap_down_the_middle(); }));
}

TEST(ToastStart, AFingerTapTakesTheOfferButNotWhileAMenuTakesTheInput) {
    Offer offer;
    offer.show(12);
    dideveui::config::open();
    tick();
    ASSERT_TRUE(dideveui::is_context_capturing_input());
    EXPECT_TRUE(tap_down_the_middle());
    tick();
    EXPECT_EQ(offer.accepted, 0) << "Settings are up";
    EXPECT_TRUE(quarn::toast_offer_up());
    dideveui::config::close();
    tick();
    ASSERT_TRUE(tap_down_the_middle());
    tick();
    EXPECT_EQ(offer.accepted, 1);
    EXPECT_TRUE(tick_until([] { return !tap_down_the_middle(); }));
}

} // namespace
