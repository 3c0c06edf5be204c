// The two-screen stylus fan on touch events in a window: when it owns the
// lower screen, which layout the play asks for, what a finger on a sector or
// a tile holds, and what is drawn lit.
#include "touch_fixture.hpp"
#include "virtual_joystick.hpp"

#include <input/ds_stylus.hpp>
#include <input/receiver_targets.hpp>

#include <dideveui/ui_context.hpp>
#include <dideveui/ui_state.hpp>
#include <divederirid/game_status.hpp>
#include <main_segment/names.hpp>
#include <ovl_a/names.hpp>
#include <velmor_test/console_ram.hpp>

#include <cmath>
#include <numbers>
#include <optional>

using namespace touch_test;

namespace {

// Each button is one bit, so the expected value for several fingers or sectors is their OR.
constexpr uint16_t c_left = 0x0002;
constexpr uint16_t c_down = 0x0004;
constexpr uint16_t c_right = 0x0001;
constexpr uint16_t b_bits = 0x4000;
constexpr uint16_t a_bits = 0x8000;

using main_segment::ball_carrier;
using main_segment::play_state;
using ovl_a::ball_target;

// The window in layout units: 1080 high, so 1920 wide at 16:9.
constexpr float units_wide = 1080.0f * window_width / window_height;

// The passing layout at 16:9: the fan's centre and radius, and the two
// tiles below it.
constexpr float left_margin = 0.07f * units_wide;
// In numbers, at 1920 wide: the span is 1267.2 from a margin of 134.4, the fan's centre is at 768,
// 675.48 and its top at 150. The tiles start at 703.48 and are 619.6 wide with 28 between them, so
// B ends at 754 and A begins at 782.
constexpr float fan_span = 0.66f * units_wide;
constexpr float fan_r = 525.48f;
constexpr float fan_x = left_margin + 0.5f * fan_span;
constexpr float fan_y = fan_r + 150;
constexpr float tiles_top = fan_r + 178;
constexpr float tile_width = (fan_span - 28) / 2;

// In layout units, not pixels or shares of the window.
struct Point {
    float x;
    float y;
};

// A point of the fan at an angle from straight up (degrees) and a distance
// in radii.
Point on_fan(float degrees, float radii) {
    // The angle is measured from straight up, so sine gives the way across and cosine the way up,
    // which is subtracted because y grows downwards. For 0 degrees and 0.64 radii the point is
    // 768, 339.17; negative angles lie to the left.
    const float a = degrees * std::numbers::pi_v<float> / 180;
    return {fan_x + std::sin(a) * radii * fan_r, fan_y - std::cos(a) * radii * fan_r};
}

// Finger events carry shares of the window from 0 to 1, so layout units are divided by its width
// and height in units.
void down(int64_t id, Point p) { finger_down(id, p.x / units_wide, p.y / 1080); }
void move(int64_t id, Point p) { finger_move(id, p.x / units_wide, p.y / 1080); }
void up(int64_t id, Point p) { finger_up(id, p.x / units_wide, p.y / 1080); }

// Reading has an effect: it uses up presses that were waiting for the game. One call therefore
// stands for one read by the game, and an extra call can change what the next one returns.
uint16_t read() {
    uint16_t bits = 0;
    quarn::stylus_read(&bits);
    return bits;
}

class StylusFan : public TouchTest {
protected:
    // The pad and the view settings come before passing(), because its update decides from them
    // whether the fan shows. Each test thus starts with the fan up in its passing layout.
    void SetUp() override {
        TouchTest::SetUp();
        pad = quarn::ports::attach_virtual_pad("Stylus test pad");
        ASSERT_NE(pad, nullptr) << SDL_GetError();
        neighbours.ds_active = true;
        neighbours.ds_screen_mode = 2;
        neighbours.play_mode = 2;
        passing();
    }
    void TearDown() override {
        TouchTest::TearDown();
        // A test may have detached the pad itself and set the pointer to null, and it must not be
        // detached twice.
        if (pad != nullptr)
            quarn::ports::detach_virtual_pad(pad);
    }

    void update() { quarn::stylus_update(test_window()); }
    // Before the snap the play is the passer's.
    void passing() {
        neighbours.rdram = ram.rdram();
        ram.write_word(play_state, 1);
        update();
    }
    // The heading shown now, if the fan shows.
    std::optional<std::string> heading() {
        // A heading can be in the document without being shown, so finding the text is not enough
        // and its visibility is asked too.
        ui_frame();
        for (const char* text : {"THROW IT", "BREAK IT", "STOP HIM"}) {
            const doc::Element* element = element_with_text(text);
            if (element != nullptr && displayed(element))
                return text;
        }
        return std::nullopt;
    }

    velmor_test::ConsoleRam ram;
    SDL_Joystick* pad = nullptr;
};

TEST_F(StylusFan, OwnsTheLowerScreenInAPlayWithAControllerInHand) {
    EXPECT_TRUE(quarn::stylus_showing());
    EXPECT_EQ(heading(), "THROW IT");
    struct Case {
        const char* what;
        std::function<void(input_test::Neighbours&)> change;
        bool shows;
    };
    const Case cases[] = {
        {"offense", [](auto& n) { n.port_side[0] = 0; }, true},
        {"defense", [](auto& n) { n.port_side[0] = 1; }, true},
        {"menus", [](auto& n) { n.play_mode = 0; }, false},
        {"play select", [](auto& n) { n.play_mode = 1; }, false},
        {"no two screens", [](auto& n) { n.ds_active = false; }, false},
        {"controller layout", [](auto& n) { n.ds_screen_mode = 3; }, false},
        {"before the game", [](auto&) { divederirid::set_game_status(divederirid::GameStatus::None); }, false},
    };
    // Each case spoils or changes one condition, and the lines after the checks put all of them
    // back, so that a case can't hide behind the one before. Both the fan's own answer and the
    // drawn heading are compared.
    for (const Case& c : cases) {
        c.change(neighbours);
        update();
        EXPECT_EQ(quarn::stylus_showing(), c.shows) << c.what;
        EXPECT_EQ(heading().has_value(), c.shows) << c.what;
        neighbours.port_side[0] = -1;
        neighbours.play_mode = 2;
        neighbours.ds_active = true;
        neighbours.ds_screen_mode = 2;
        divederirid::set_game_status(divederirid::GameStatus::Running);
    }
    quarn::ports::detach_virtual_pad(pad);
    pad = nullptr;
    // The loop restored the conditions, so the missing pad is the one reason left for the fan to
    // go.
    update();
    EXPECT_FALSE(quarn::stylus_showing()) << "without a controller the touch controls play";
}

// The borders are probed from both sides: 29.5 and 30.5 degrees between middle and right, 0.29 and
// 0.31 radii at the hub, 0.99 and 1.02 at the rim. The middle sector thus covers 30 degrees either
// way.
TEST_F(StylusFan, SectorsAndTilesHoldTheirButtons) {
    struct Case {
        const char* where;
        Point point;
        uint16_t bits;
    };
    const Case cases[] = {
        {"left sector", on_fan(-60, 0.64f), c_left},
        {"middle sector", on_fan(0, 0.64f), c_down},
        {"right sector", on_fan(60, 0.64f), c_right},
        {"just inside 30 degrees", on_fan(29.5f, 0.64f), c_down},
        {"just beyond 30 degrees", on_fan(30.5f, 0.64f), c_right},
        {"just inside -30 degrees", on_fan(-29.5f, 0.64f), c_down},
        {"at the hub's edge", on_fan(0, 0.31f), c_down},
        {"in the hub", on_fan(0, 0.29f), 0},
        {"at the rim", on_fan(-80, 0.99f), c_left},
        {"beyond the rim", on_fan(0, 1.02f), 0},
        {"below the centre", {fan_x + 100, fan_y + 10}, 0},
        {"B tile", {left_margin + 5, tiles_top + 5}, b_bits},
        {"A tile", {left_margin + tile_width + 28 + 5, 1050}, a_bits},
        {"between the tiles", {left_margin + tile_width + 14, tiles_top + 100}, 0},
        {"right of the tiles", {left_margin + fan_span + 20, tiles_top + 100}, 0},
    };
    for (const Case& c : cases) {
        down(1, c.point);
        // This read has to come before the finger lifts. It uses up the press, so the read after
        // lifting shows what is still held and not a tap waiting to be delivered.
        EXPECT_EQ(read(), c.bits) << c.where;
        up(1, c.point);
        EXPECT_EQ(read(), 0) << c.where << ": lifting releases";
    }
}

TEST_F(StylusFan, SlidingAcrossSectorsReachesTheGameOnceEach) {
    down(2, on_fan(-60, 0.6f));
    move(2, on_fan(0, 0.6f));
    // The left sector was entered and left between two reads. It is kept for one read, so that a
    // quick slide is not lost, and is gone in the next.
    EXPECT_EQ(read(), c_left | c_down) << "a slow read still sees the left sector";
    EXPECT_EQ(read(), c_down) << "then only what the finger holds";
    move(2, on_fan(5, 0.6f));
    EXPECT_EQ(read(), c_down) << "within a sector nothing new";
    // Two fingers: the union, and each keeps its own.
    down(3, {left_margin + 5, tiles_top + 5});
    EXPECT_EQ(read(), c_down | b_bits);
    up(2, on_fan(5, 0.6f));
    EXPECT_EQ(read(), b_bits);
    // The fan's top is at 150, so a point at 20 lies above it and in no zone.
    move(3, {fan_x, 20});
    EXPECT_EQ(read(), 0) << "a finger leaving every zone holds nothing";
    up(3, {fan_x, 20});
}

TEST_F(StylusFan, AMenuOverTheFanReleasesEverything) {
    // Two kinds of press are set up: finger 4 still holds its sector and has been read, while
    // finger 5 has come and gone unread. The menu has to clear both.
    down(4, on_fan(0, 0.6f));
    EXPECT_EQ(read(), c_down);
    // A tap the game has not read yet.
    down(5, on_fan(-60, 0.6f));
    up(5, on_fan(-60, 0.6f));
    const dideveui::ContextId menu = show_menu();
    update();
    EXPECT_FALSE(quarn::stylus_showing());
    EXPECT_FALSE(heading().has_value());
    EXPECT_EQ(read(), 0) << "nothing reaches the game under a menu";
    // The held finger moves while the menu is open. Although it is still inside the middle sector
    // when the fan returns, it must not press the button again without a new touch.
    move(4, on_fan(3, 0.6f));
    dideveui::hide_context(menu);
    update();
    ASSERT_TRUE(quarn::stylus_showing());
    EXPECT_EQ(read(), 0) << "the finger event under the menu dropped the held sector, and the tap went with the "
                            "fan";
    up(4, on_fan(3, 0.6f));
}

// The cases build on one another and have to run in this order: "no carrier" changes one word and
// relies on the live play state written before it, and "defending" still has no RAM. In a live
// play the passing layout appears when carrier and target are both 3, and the running one when the
// carrier is 5 or missing.
TEST_F(StylusFan, TheLayoutFollowsThePlay) {
    struct Case {
        const char* play;
        std::function<void()> set;
        const char* heading;
        const char* a_title;
    };
    const Case cases[] = {
        {"before the snap",
         [&] {
             ram.write_word(play_state, 1);
             ram.write_word(ball_carrier, 0xFFFFFFFF);
         },
         "THROW IT", "PASS"},
        {"live, the passer holds the ball",
         [&] {
             ram.write_word(play_state, 2);
             ram.write_word(ball_carrier, 3);
             ram.write_word(ball_target, 3);
         },
         "THROW IT", "PASS"},
        {"live, a runner carries it",
         [&] {
             ram.write_word(play_state, 2);
             ram.write_word(ball_carrier, 5);
             ram.write_word(ball_target, 3);
         },
         "BREAK IT", "STIFF ARM"},
        {"live, no carrier", [&] { ram.write_word(ball_carrier, 0xFFFFFFFF); }, "BREAK IT", "STIFF ARM"},
        {"no console RAM yet", [&] { neighbours.rdram = nullptr; }, "BREAK IT", "STIFF ARM"},
        {"defending", [&] { neighbours.port_side[0] = 1; }, "STOP HIM", "SWITCH"},
    };
    for (const Case& c : cases) {
        c.set();
        update();
        EXPECT_EQ(heading(), c.heading) << c.play;
        const doc::Element* title = element_with_text(c.a_title);
        ASSERT_NE(title, nullptr) << c.play;
        EXPECT_TRUE(displayed(title)) << c.play;
    }
    // Without the fan the two tiles stack: B from 150 to 589, A from 617.
    for (const auto& [where, point, bits] : std::vector<std::tuple<const char*, Point, uint16_t>>{
             {"B tile", {left_margin + 5, 300}, b_bits},
             {"gap", {left_margin + 5, 603}, 0},
             {"A tile", {left_margin + 5, 620}, a_bits},
             {"the right sector's place, beside the tiles", on_fan(70, 0.8f), 0},
         }) {
        // These taps use the defending layout left by the last case. The point at 603 lies in the
        // middle of the gap between 589 and 617.
        down(5, point);
        EXPECT_EQ(read(), bits) << where;
        up(5, point);
        // Takes up anything still waiting, so that it can't show in the next case.
        read();
    }
}

TEST_F(StylusFan, TheTouchedSectorAndTileAreDrawnLit) {
    const Point left = on_fan(-60, 0.64f);
    // Layout units are square, so one factor, the window's height over 1080, serves both
    // directions.
    const int px = static_cast<int>(left.x * window_height / 1080);
    const int py = static_cast<int>(left.y * window_height / 1080);
    std::vector<uint8_t> pixels = draw_window();
    EXPECT_LT(pixel_at(pixels, px, py)[0], 120) << "an unlit sector is dim";
    EXPECT_EQ(pixel_at(pixels, 4, 4), (std::array<uint8_t, 4>{2, 7, 18, 255})) << "the navy backdrop";
    // The glyph's text is fetched, not written out, so the search uses the same text as the input
    // code.
    const std::string left_glyph = quarn::receiver_glyphs()[0];

    down(6, left);
    // The touch alone changes what is held; the update carries it into the elements, and the
    // drawing after it into the pixels. The red value is tested since it is low in the dim sector
    // and high in the lit one.
    update();
    pixels = draw_window();
    EXPECT_GT(pixel_at(pixels, px, py)[0], 200) << "the held sector is lit";
    const doc::Element* glyph = element_with_text(left_glyph);
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->computed().color, (doc::Color{255, 225, 74, 255})) << "its glyph turns gold";
    up(6, left);
    update();
    pixels = draw_window();
    EXPECT_LT(pixel_at(pixels, px, py)[0], 120);
    // This reads the element found before the finger lifted, so the update has to restyle the
    // glyph in place and not build a new one.
    EXPECT_EQ(glyph->computed().color, (doc::Color{255, 255, 255, 255}));

    // Earlier updates also set panel frames, so the list is emptied first. A press and a lift on B
    // must then give two entries, hot and plain, and none for the A tile, whose state did not
    // change.
    neighbours.panel_frames.clear();
    const Point b_tile{left_margin + 5, tiles_top + 5};
    down(7, b_tile);
    update();
    up(7, b_tile);
    update();
    EXPECT_EQ(neighbours.panel_frames, (std::vector<std::string>{"panel_frame_hot", "panel_frame"}));
}

} // namespace
