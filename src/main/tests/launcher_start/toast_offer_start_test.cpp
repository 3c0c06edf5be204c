// Toasts and the offer card over the program's UI as it starts: a status
// line posted from a worker thread shows as a toast, and an offer is taken
// by a click or a finger tap on it, waits while a menu takes the input, and
// times out otherwise. The UI runs without a display, as in the launcher's
// start tests.
#include "launcher_start_support.hpp"
#include "toast_overlay.hpp"

#include <quarn/notices.hpp>
#include <quarn/settings_services.hpp>

#include <dideveui/config_modal.hpp>
#include <dideveui/ui_container.hpp>
#include <dideveui/launcher_menu.hpp>
#include <dideveui/ui_state.hpp>
#include <document/context.hpp>
#include <document/document.hpp>
#include <document/text_node.hpp>
#include <velmor_test/event_log.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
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

// The text node under `element` whose text holds `part`, or null.
const doc::TextNode* text_holding(const doc::Element& element, const std::string& part) {
    if (const auto* text = dynamic_cast<const doc::TextNode*>(&element))
        return text->text().find(part) != std::string::npos ? text : nullptr;
    for (const auto& child : element.children()) {
        if (const doc::TextNode* found = text_holding(*child, part))
            return found;
    }
    return nullptr;
}

// The same in every document of the UI.
const doc::TextNode* shown_text_holding(const std::string& part) {
    const doc::Context& context = *dideveui::get_launcher_context_id().get_document()->owning_context();
    for (const auto& document : context.documents()) {
        if (const doc::TextNode* found = text_holding(*document, part))
            return found;
    }
    return nullptr;
}

std::string without_break_points(std::string text) {
    for (size_t at = text.find("\xE2\x80\x8B"); at != std::string::npos; at = text.find("\xE2\x80\x8B", at))
        text.erase(at, 3);
    return text;
}

// Until no toast waits and the one shown, if any, has had its time: each
// is tapped away, as a player may (an offer is left to its test), so that
// a test's first toast takes the card at once whatever ran before it. The
// last one is left to fade: with nothing shown the launcher would come up
// and take the input.
bool toasts_done() {
    return tick_until([] {
        if (!quarn::toast_offer_up())
            tap_down_the_middle();
        const quarn::toast::Overlay& o = quarn::toast::overlay();
        const auto up_for = Clock::now() - quarn::toast::from_ticks(o.started.load());
        return o.waiting.empty() && (!o.shown || up_for >= Clock::duration(o.full_until.load()));
    });
}

class ToastStart : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(toasts_done()); }
};

TEST_F(ToastStart, AStatusFromAWorkerThreadShowsAsAToastAndFades) {
    std::thread([] { quarn::post_status("Logs saved: Quarn logs 2025-03-01 14.05.09.zip"); }).join();
    const std::string status = quarn::take_status();
    ASSERT_EQ(status, "Logs saved: Quarn logs 2025-03-01 14.05.09.zip");
    quarn::toast_show(status);
    tick();
    EXPECT_TRUE(tap_down_the_middle()) << "the toast is on the screen";
    // The tap starts the fade-out; after it the card is gone.
    EXPECT_TRUE(tick_until([] { return !tap_down_the_middle(); }));
}

// A file's name shows as it is written, its letters' case being part of
// it; the rest of a card's text is upper-cased.
TEST_F(ToastStart, AFilesNameKeepsItsLettersCase) {
    struct Case {
        const char* text;
        const char* eyebrow;
        const char* title;
    };
    for (Case c :
         {Case{"Rules saved: My Rules 1.json", "RULES SAVED", "My Rules 1.json"},
          Case{"Logs saved: Quarn logs 2025-03-01 14.05.09.zip", "LOGS SAVED", "Quarn logs 2025-03-01 14.05.09.zip"},
          Case{"Replay: saved to the replays folder", "REPLAY", "SAVED TO THE REPLAYS FOLDER"},
          Case{"Update ready: Velmor 1.0.6", "UPDATE READY", "VELMOR 1.0.6"}}) {
        SCOPED_TRACE(c.text);
        quarn::toast_show(c.text);
        tick();
        tick();
        const doc::TextNode* eyebrow = shown_text_holding(c.eyebrow);
        const doc::TextNode* title = shown_text_holding(c.title);
        ASSERT_NE(eyebrow, nullptr);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(eyebrow->text(), c.eyebrow);
        EXPECT_EQ(title->text(), c.title);
        ASSERT_TRUE(toasts_done());
    }
}

// A toast posted while a file's name is up waits for that to have had its
// time, so that both are read; news of the same thing, and the next word
// after a held toast's moment of progress, take the card at once.
TEST_F(ToastStart, ASecondToastWaitsItsTurn) {
    const auto first = Clock::now();
    quarn::toast_show("Rules saved: My Rules 1.json");
    quarn::toast_show("Couldn't open the file browser: /home/a-player/rules");
    tick();
    tick();
    EXPECT_NE(shown_text_holding("My Rules 1.json"), nullptr) << "the first keeps the card";
    EXPECT_EQ(shown_text_holding("a-player"), nullptr);
    ASSERT_TRUE(tick_until([] { return shown_text_holding("a-player") != nullptr; })) << "the second follows";
    EXPECT_GE(Clock::now() - first, std::chrono::milliseconds(2650)) << "after the first's whole time";
    EXPECT_EQ(shown_text_holding("My Rules 1.json"), nullptr);

    quarn::toast_show("Couldn't open the file browser: /home/b-player/rules");
    tick();
    EXPECT_NE(shown_text_holding("b-player"), nullptr) << "news of the same thing replaces it at once";

    ASSERT_TRUE(toasts_done());
    quarn::toast_show("Saving your game: a moment...");
    tick();
    ASSERT_NE(shown_text_holding("A MOMENT"), nullptr);
    quarn::toast_hold(true);
    quarn::toast_show("Ready");
    quarn::toast_hold(false);
    tick();
    EXPECT_NE(shown_text_holding("READY"), nullptr) << "a held toast gives way at once";
}

// A status that names no file gives way to the next at once, as the save
// slots' labels do when stepped through; behind a file's name that has its
// time, only the newest of them waits.
TEST_F(ToastStart, AStatusThatNamesNoFileGivesWayAtOnce) {
    quarn::toast_show("Save slot 2 (empty)");
    tick();
    ASSERT_NE(shown_text_holding("SAVE SLOT 2"), nullptr);
    quarn::toast_show("Save slot 3 (empty)");
    tick();
    EXPECT_NE(shown_text_holding("SAVE SLOT 3"), nullptr) << "the next label takes the card at once";
    EXPECT_EQ(shown_text_holding("SAVE SLOT 2"), nullptr);

    quarn::toast_show("Rules saved: My Rules 1.json");
    tick();
    ASSERT_NE(shown_text_holding("My Rules 1.json"), nullptr) << "a file's name takes it from a label";
    quarn::toast_show("Save slot 4 (empty)");
    quarn::toast_show("Auto slot (empty)");
    tick();
    EXPECT_NE(shown_text_holding("My Rules 1.json"), nullptr) << "and keeps it for its time";
    EXPECT_EQ(quarn::toast::overlay().waiting, std::deque<std::string>{"Auto slot (empty)"});
    ASSERT_TRUE(tick_until([] { return shown_text_holding("AUTO SLOT") != nullptr; }));
    ASSERT_TRUE(toasts_done());
}

// A path too long for the card: it shows as it is, not upper-cased, on as
// many lines as it takes, every line inside the card and each box around
// it; and it stays up about as long as it takes to read, far longer than a
// short toast.
TEST_F(ToastStart, ALongPathWrapsInsideItsCardAsItIsAndStaysToBeRead) {
    const std::string path = "/home/a-player/.local/share/Velmor 2027/documents/app/packs/League of the Long "
                             "Names/art/files";
    const auto shown = Clock::now();
    quarn::toast_show("Couldn't open the file browser: " + path);
    tick();
    tick();
    const doc::TextNode* title = shown_text_holding("a-player");
    ASSERT_NE(title, nullptr) << "the path keeps its letters' case";
    EXPECT_EQ(without_break_points(title->text()), path);
    ASSERT_GE(title->fragments().size(), 2u) << "the path wraps";
    const doc::Element* label = title->parent();
    for (const doc::TextFragment& line : title->fragments()) {
        const float left = label->absolute_left() + line.origin.x;
        for (const doc::Element* box = label; box != nullptr; box = box->parent()) {
            const doc::Rect around = box->absolute_border_box();
            EXPECT_GE(left, around.x - 0.5f) << box->tag();
            EXPECT_LE(left + line.width, around.right() + 0.5f) << box->tag();
        }
    }
    // From its fade-in to its fade-out; not longer: after it the overlay
    // goes, and with nothing else shown the launcher would come up under
    // the next test.
    const auto fading = [label] {
        for (const doc::Element* box = label; box != nullptr; box = box->parent()) {
            if (box->computed().opacity < 1)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(tick_until([&] { return !fading(); }));
    EXPECT_TRUE(tick_until(fading));
    EXPECT_GE(Clock::now() - shown, std::chrono::seconds(5)) << "a short toast fades after 2.65 s";
}

// Over Settings a toast stands below their tab bar, not on it.
TEST_F(ToastStart, OverSettingsAToastStandsBelowTheirTabs) {
    dideveui::config::open();
    tick();
    quarn::toast_show("Rules saved: Tabs Clear.json");
    tick();
    tick();
    const doc::TextNode* title = shown_text_holding("Tabs Clear.json");
    ASSERT_NE(title, nullptr);
    const dideveui::Element* tabs = dideveui::config::get_config_modal()->get_header();
    EXPECT_GE(title->parent()->absolute_top(), tabs->get_absolute_top() + tabs->get_client_height());
    dideveui::config::close();
    tick();
}

TEST_F(ToastStart, AnOfferTimesOutUntakenAfterItsSecondsAndTheFadeIn) {
    Offer offer;
    const auto shown = Clock::now();
    offer.show(0);
    EXPECT_TRUE(quarn::toast_offer_up());
    ASSERT_TRUE(tick_until([] { return !quarn::toast_offer_up(); }));
    EXPECT_GE(Clock::now() - shown, std::chrono::milliseconds(1150)) << "0 seconds count as 1, plus the fade-in";
    EXPECT_EQ(offer.accepted, 0);
}

TEST_F(ToastStart, AClickOnTheOfferTakesItOnceAndAClickElsewhereDoesNot) {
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

TEST_F(ToastStart, AFingerTapTakesTheOfferButNotWhileAMenuTakesTheInput) {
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
