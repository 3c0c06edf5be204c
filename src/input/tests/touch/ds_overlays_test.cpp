// The two-screen view's own overlays in a window: the backdrop behind its
// screens, the route bar whose drawn boxes are where taps find their
// routes, and the ring that marks a tap.
#include "touch_fixture.hpp"

#include <input/ds_touch.hpp>
#include <input/touch_controls.hpp>

#include <dideveui/ui_context.hpp>
#include <dideveui/ui_state.hpp>
#include <divederirid/game_status.hpp>

#include <velmor_test/waits.hpp>

#include <chrono>
#include <thread>

using namespace touch_test;

namespace {

// Window pixels per layout unit: the window's height is 1080 units.
constexpr float px = static_cast<float>(window_height) / 1080;
// For a 16:9 window this is 1920. Horizontal places below are given as shares of it and multiplied
// by px to get window pixels.
constexpr float units_wide = 1080.0f * window_width / window_height;

// A box by the text it holds: the label's parent.
const doc::Element* box_of(const std::string& text) {
    // The frame brings layout and visibility up to date before the search; without it the box
    // could still show the state before the last update.
    ui_frame();
    const doc::Element* caption = element_with_text(text);
    return caption != nullptr ? caption->parent() : nullptr;
}

// False covers both a box that does not exist and one that exists but is hidden.
bool box_shown(const std::string& text) {
    const doc::Element* box = box_of(text);
    return box != nullptr && displayed(box);
}

// The tap ring: the shown element drawn as a 120-unit circle.
const doc::Element* ring() {
    // The ring has no text to find it by, so its border and its size, to within half a pixel,
    // identify it. Each call runs a frame first.
    ui_frame();
    return find_element([](const doc::Element& element) {
        const doc::Rect box = element.absolute_border_box();
        return displayed(&element) && element.computed().border_width[0] > 0 && std::abs(box.width - 120 * px) < 0.5f &&
               std::abs(box.height - 120 * px) < 0.5f;
    });
}

class DsOverlays : public TouchTest {
protected:
    // This changes the overlays' state; the helpers above then run the frame that lays it out.
    void routes(bool show, bool replay) { quarn::ds_touch_update(test_window(), show, replay, 0); }
};

// Compares the drawn boxes with the hit test, which works from shares of the window and not from
// the elements, so the two could drift apart. The second case adds REPLAY in third place and
// pushes SETTINGS from 0.242 to 0.354.
TEST_F(DsOverlays, RouteBoxesAreWhereTapsFindThem) {
    struct Case {
        bool replay;
        std::vector<std::pair<const char*, int>> boxes;
        float bar_boxes;
    };
    const Case cases[] = {
        {false, {{"PAGE", quarn::route_page}, {"FLIP", quarn::route_flip}, {"SETTINGS", quarn::route_settings}}, 3},
        {true,
         {{"PAGE", quarn::route_page},
          {"FLIP", quarn::route_flip},
          {"REPLAY", quarn::route_replay},
          {"SETTINGS", quarn::route_settings}},
         4},
    };
    for (const Case& c : cases) {
        routes(true, c.replay);
        EXPECT_TRUE(quarn::ds_touch_routes_up());
        EXPECT_EQ(box_shown("REPLAY"), c.replay);
        // Neighbouring boxes start 0.112 apart: a box of 0.106 and a gap of 0.006.
        const float lefts[] = {0.018f, 0.13f, 0.242f, 0.354f};
        for (size_t i = 0; i < c.boxes.size(); i++) {
            const auto [name, route] = c.boxes[i];
            const doc::Element* box = box_of(name);
            ASSERT_NE(box, nullptr) << name;
            EXPECT_TRUE(displayed(box)) << name;
            const doc::Rect rect = box->absolute_border_box();
            EXPECT_NEAR(rect.x, lefts[i] * units_wide * px, 0.5f) << name;
            EXPECT_NEAR(rect.width, 0.106f * units_wide * px, 0.5f) << name;
            EXPECT_NEAR(rect.y, 23.76f * px, 0.5f) << name;
            // Its middle and both its edges are its route.
            const float y = (rect.y + rect.height / 2) / window_height;
            // The edges are probed one pixel inside the box, so that rounding can't put the point
            // outside it.
            for (const float x : {rect.x + 1, rect.x + rect.width / 2, rect.right() - 1})
                EXPECT_EQ(quarn::ds_touch_route_at(x / window_width, y, c.replay, 1), route) << name << " at " << x;
        }
        // The bar holds no text of its own, so its background colour is used to find it.
        const doc::Element* bar = find_element([](const doc::Element& element) {
            return displayed(&element) && element.computed().background_color == doc::Color{2, 7, 18, 215};
        });
        ASSERT_NE(bar, nullptr);
        // Boxes, the gaps between them and 0.006 of padding at either end. Three boxes give 0.318
        // + 0.012 + 0.012 = 0.342, four give 0.454. The bar starts at 0.012, which puts the first
        // box at 0.018.
        const float width = (c.bar_boxes * 0.106f + (c.bar_boxes - 1) * 0.006f + 0.012f) * units_wide;
        EXPECT_NEAR(bar->absolute_border_box().width, width * px, 0.5f) << "the bar holds the boxes";
        EXPECT_NEAR(bar->absolute_border_box().x, 0.012f * units_wide * px, 0.5f);
    }
    routes(false, false);
    EXPECT_FALSE(quarn::ds_touch_routes_up());
    EXPECT_FALSE(box_shown("PAGE"));
}

// Asking for the bar is not enough: it also needs a running game or an open menu. The same request
// is made three times while only those two conditions change.
TEST_F(DsOverlays, TheBarWaitsForTheGameOrAMenu) {
    routes(true, false);
    EXPECT_TRUE(quarn::ds_touch_routes_up());
    divederirid::set_game_status(divederirid::GameStatus::None);
    routes(true, false);
    EXPECT_FALSE(quarn::ds_touch_routes_up());
    EXPECT_FALSE(box_shown("PAGE"));
    const dideveui::ContextId menu = show_menu();
    routes(true, false);
    EXPECT_TRUE(quarn::ds_touch_routes_up()) << "the settings over the launcher still have their routes";
    EXPECT_TRUE(box_shown("PAGE"));
    dideveui::hide_context(menu);
}

TEST_F(DsOverlays, ATapRingMarksTheTapAndFades) {
    // Taken before the tap, so that the ring's own clock starts no earlier.
    const auto marked = std::chrono::steady_clock::now();
    // The place is given in shares of the window, here half across and a quarter down, and the
    // ring has to be centred on it.
    quarn::ds_touch_mark(0.5f, 0.25f);
    routes(false, false);
    EXPECT_FALSE(quarn::ds_touch_routes_up()) << "the ring alone raises no routes";
    const doc::Element* shown = ring();
    ASSERT_NE(shown, nullptr);
    const doc::Rect box = shown->absolute_border_box();
    EXPECT_NEAR(box.x + box.width / 2, 0.5f * window_width, 0.5f);
    EXPECT_NEAR(box.y + box.height / 2, 0.25f * window_height, 0.5f);
    EXPECT_EQ(shown->computed().border_color[0], (doc::Color{255, 255, 255, 220})) << "a plain tap";
    for (const auto& [kind, colour] :
         std::vector<std::pair<int, doc::Color>>{{1, {255, 225, 74, 255}}, {2, {255, 106, 61, 255}}}) {
        // A result recolours the ring that is already up and does not mark a new tap. These steps
        // have to finish within the ring's 350 ms, or ring() returns null.
        quarn::ds_touch_result(kind);
        routes(false, false);
        ASSERT_NE(ring(), nullptr);
        EXPECT_EQ(ring()->computed().border_color[0], colour) << "kind " << kind;
    }
    // It fades and is gone 350 ms after the tap.
    const auto deadline = marked + velmor_test::patient_timeout;
    float opacity = 1;
    while (ring() != nullptr && std::chrono::steady_clock::now() < deadline) {
        // The opacity may stay the same between two frames but must not rise.
        EXPECT_LE(ring()->computed().opacity, opacity);
        opacity = ring()->computed().opacity;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        routes(false, false);
    }
    EXPECT_EQ(ring(), nullptr);
    EXPECT_GE(std::chrono::steady_clock::now() - marked, std::chrono::milliseconds(350));
    EXPECT_LT(opacity, 1) << "it faded on the way";
}

TEST_F(DsOverlays, TheBackdropSitsBehindWithTheLogoWordAndStatus) {
    // The touch controls are drawn too, so that the pixel check below can tell whether the
    // backdrop lies behind them.
    neighbours.set_flag(neighbours.general, "touch_controls", true);
    quarn::touch_controls_update(test_window());
    quarn::ds_backdrop_update(test_window(), true, "Waiting for the second screen");
    ui_frame();
    const doc::Element* word = element_with_text("QUARN DS");
    ASSERT_NE(word, nullptr);
    EXPECT_TRUE(displayed(word));
    EXPECT_NE(element_with_text("Waiting for the second screen"), nullptr);
    // The lockup at 1100 units wide, centred, its foot at 473.
    const doc::Element* logo = image_element("?/quarn/ui/logo27_lockup");
    ASSERT_NE(logo, nullptr);
    const float logo_width = 1100;
    // The picture's proportions give 1100 * 96 / 738, about 143 units. In a 1920 unit window the
    // logo starts at (1920 - 1100) / 2 = 410.
    const float logo_height = logo_width * 96 / 738;
    const doc::Rect rect = logo->absolute_border_box();
    EXPECT_NEAR(rect.x, (units_wide - logo_width) / 2 * px, 0.5f);
    EXPECT_NEAR(rect.width, logo_width * px, 0.5f);
    EXPECT_NEAR(rect.bottom(), 473 * px, 0.5f);
    EXPECT_NEAR(rect.height, logo_height * px, 0.5f);

    // The order of drawing can't be read from the elements, so real pixels are compared.
    const std::vector<uint8_t> pixels = draw_window();
    EXPECT_EQ(pixel_at(pixels, 4, 700), (std::array<uint8_t, 4>{2, 7, 18, 255})) << "the navy field";
    // The middle of the A button.
    const int a_x = static_cast<int>(window_width - 0.27f * window_height);
    const int a_y = static_cast<int>(0.68f * window_height);
    // Glass over navy, for red: 2 + (10 - 2) * 110 / 255 is about 5. In the same way green is 9
    // and blue 21. A backdrop in front would leave 2, 7, 18.
    EXPECT_EQ(pixel_at(pixels, a_x, a_y), (std::array<uint8_t, 4>{5, 9, 21, 255}))
        << "the controls' glass (10, 12, 24) at 110 over the field, not hidden by it";

    // The new status has to replace the old text, not stand beside it.
    quarn::ds_backdrop_update(test_window(), true, "Second screen ready");
    ui_frame();
    EXPECT_EQ(element_with_text("Waiting for the second screen"), nullptr);
    EXPECT_NE(element_with_text("Second screen ready"), nullptr);
    quarn::ds_backdrop_update(test_window(), false, nullptr);
    ui_frame();
    EXPECT_EQ(element_with_text("QUARN DS"), nullptr);
}

// With a null window the width is taken as 1440 units, 4:3 at 1080 high. The logo then starts at
// 170 and SETTINGS at 348.48. The results are still scaled by px, as the frame is drawn in the
// real window.
TEST_F(DsOverlays, WithoutAWindowSizeTheOverlaysAssume1440Wide) {
    quarn::ds_backdrop_update(nullptr, true, "");
    quarn::ds_touch_update(nullptr, true, false, 0);
    ui_frame();
    const doc::Element* logo = image_element("?/quarn/ui/logo27_lockup");
    ASSERT_NE(logo, nullptr);
    EXPECT_NEAR(logo->absolute_border_box().x, (1440 - 1100) / 2 * px, 0.5f);
    const doc::Element* settings = box_of("SETTINGS");
    ASSERT_NE(settings, nullptr);
    EXPECT_NEAR(settings->absolute_border_box().x, 0.242f * 1440 * px, 0.5f);
    // Hiding the backdrop takes a null status as well as a null window.
    quarn::ds_backdrop_update(nullptr, false, nullptr);
}

} // namespace
