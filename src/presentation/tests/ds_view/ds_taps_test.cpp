// Taps on the two screens: mouse presses on the first window queued by the
// event watch, the panel's corners and play list, receiver badges pressed
// through the touch player's port, the play tiles at play select reached by
// walking the game's cursor, and the play list's scroll buttons.
#include "ds_fixture.hpp"

#include <lantern/frames/lantern_second_screen.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace ds_test;

constexpr uint16_t button_a = 0x8000;
constexpr uint16_t button_z = 0x2000;
constexpr uint16_t dpad_up = 0x0800;
constexpr uint16_t dpad_down = 0x0400;
constexpr uint16_t dpad_left = 0x0200;
constexpr uint16_t dpad_right = 0x0100;
constexpr uint16_t button_l = 0x0020;
constexpr uint16_t c_down = 0x0004;
constexpr uint16_t c_left = 0x0002;

// The word the game reads from the touch player's port, with `held` down.
uint16_t read_port(uint16_t held = 0) {
    uint16_t word = held;
    quarn::ds_input_read(&word);
    return word;
}

// Where the game draws its cursor bracket for a tile of a half of the
// 512 x 384 play-select screen (y up): the grids start at x 6 and 263 and
// y 294 downward, with tiles 83 x 96.
void draw_bracket(int half, int tile) {
    const float left = half == 1 ? 263.0f : 6.0f;
    quarn_ds_bracket(left - 3 + 83.0f * static_cast<float>(tile % 3), 294 - 96.0f * static_cast<float>(tile / 3));
}

class Taps : public TwoScreens {
protected:
    void SetUp() override {
        TwoScreens::SetUp();
        // As the program does once its window exists; SDL's end drops it.
        quarn::ds::install_tap_watch();
        turn_on();
        world().game_started = true;
    }
    // A left mouse press on a window at fractions of its size, as SDL
    // delivers it.
    void press_mouse(SDL_Window* window, float x, float y) {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.windowID = SDL_GetWindowID(window);
        event.button.button = SDL_BUTTON_LEFT;
        event.button.which = 0;
        event.button.x = static_cast<int>(std::lround(x * 640));
        event.button.y = static_cast<int>(std::lround(y * 480));
        SDL_PushEvent(&event);
    }
};

TEST_F(Taps, PanelCornersOpenTheReplayStepTheLayoutAndOpenSettings) {
    // The panel is 1440 units wide on a 4:3 window; the bands lie along the
    // bottom edge.
    world().play_mode = 1;
    const struct {
        float x, y;
        int replays, steps, menus;
    } taps[] = {
        {1100 / 1440.0f, 0.95f, 1, 0, 0}, {800 / 1440.0f, 0.95f, 1, 1, 0},
        {1300 / 1440.0f, 0.95f, 1, 1, 1}, {1100 / 1440.0f, 0.85f, 1, 1, 1}, // above the bands
        {100 / 1440.0f, 0.95f, 1, 1, 1},                                    // left of them
    };
    for (const auto& t : taps) {
        quarn::ds_tap(1, t.x, t.y);
        EXPECT_EQ(world().replays_opened, t.replays) << t.x << "," << t.y;
        EXPECT_EQ(world().screens_stepped, t.steps) << t.x << "," << t.y;
        EXPECT_EQ(world().menus.size(), static_cast<size_t>(t.menus)) << t.x << "," << t.y;
    }
    EXPECT_EQ(world().menus.front(), "general");
    // During play the corners are the picture's, not the panel's.
    world().play_mode = 2;
    quarn::ds_tap(1, 1100 / 1440.0f, 0.95f);
    EXPECT_EQ(world().replays_opened, 1);
    // The clip, when shown at the right, opens the replay too.
    world().play_mode = 1;
    quarn_ds_clip_show = 1;
    quarn_ds_clip_right = 1;
    quarn::ds_tap(1, 0.9f, 0.2f);
    EXPECT_EQ(world().replays_opened, 2);
}

TEST_F(Taps, PanelTapsScrollThePlayList) {
    world().play_mode = 1;
    world().play_select = true;
    quarn::ds_tap(1, 0.5f, 0.6f);
    quarn::ds_tap(1, 0.5f, 0.6f);
    EXPECT_EQ(quarn::ds::drive_scroll.load(), 2);
    quarn::ds_tap(1, 0.5f, 0.8f);
    EXPECT_EQ(quarn::ds::drive_scroll.load(), 1);
    quarn::ds_tap(1, 0.5f, 0.8f);
    quarn::ds_tap(1, 0.5f, 0.8f);
    EXPECT_EQ(quarn::ds::drive_scroll.load(), 0) << "never below the newest rows";
}

TEST_F(Taps, ABadgeTapPressesItsReceiverWithTheHeldButtons) {
    world().play_mode = 2;
    quarn_ds_badge(0, 1, 1, "\xee\x80\x80", 0.5f, 0.5f);
    quarn_ds_badge(1, 1, 1, nullptr, 0.8f, 0.5f);
    quarn_ds_badge(7, 1, 1, nullptr, 0.6f, 0.5f); // no such badge
    // 0.11 of the window away is out of reach (0.0121), 0.1 within (0.01).
    quarn::ds_tap(1, 0.61f, 0.5f);
    EXPECT_EQ(read_port(), 0);
    quarn::ds_tap(1, 0.6f, 0.5f);
    // C-left held already stays C-left: the press is a bit, not a sum.
    for (int read = 0; read < 4; ++read) {
        EXPECT_EQ(read_port(c_left), c_left) << read;
    }
    quarn::ds_tap(1, 0.6f, 0.5f);
    EXPECT_EQ(read_port(0x0001), 0x0003) << "C-left added to C-right";
    for (int read = 1; read < 4; ++read) {
        read_port();
    }
    EXPECT_EQ(read_port(), 0) << "four reads only";
    // The nearer of two badges wins; a badge on the other window does not.
    quarn::ds_tap(1, 0.72f, 0.5f);
    EXPECT_EQ(read_port(), c_down);
    std::lock_guard lock(quarn::ds::badges_mutex);
    EXPECT_EQ(quarn::ds::badges[0].label, "\xee\x80\x80");
}

TEST_F(Taps, TilesOfThePlaySelectPicture) {
    const struct {
        float u, v;
        int tile, half;
    } cases[] = {
        {0.75f, 0.5f, 4, 1},  // X 384, Y 192: row 1, column 1
        {0.5f, 0.5f, -1, 1},  // X 256 is left of the right grid
        {0.02f, 0.3f, 0, 0},  // X 10.24, Y 268.8
        {0.48f, 0.98f, 8, 0}, // X 245.76, Y 7.68
        {0.75f, 0.2f, -1, 1}, // Y 307.2 is above the grids
    };
    for (const auto& c : cases) {
        int half = -1;
        EXPECT_EQ(quarn::ds::tile_at(c.u, c.v, &half), c.tile) << c.u << "," << c.v;
        EXPECT_EQ(half, c.half) << c.u << "," << c.v;
    }
}

TEST_F(Taps, ATappedTileIsReachedByTheGamesCursorAndPicked) {
    world().play_mode = 1;
    world().port_sides[0] = 1; // the touch player's plays are on the right
    // The game shows its cursor on tile 0 of the right half.
    int cursor = 0;
    draw_bracket(1, cursor);
    // A mouse press on the first window, the lower screen, at tile 4.
    press_mouse(first_, 0.75f, 0.5f);
    SDL_PumpEvents();
    tick();
    std::vector<uint16_t> pressed;
    for (int read = 0; read < 200 && (pressed.empty() || pressed.back() != button_a); ++read) {
        const uint16_t word = read_port();
        if (word == 0) {
            continue;
        }
        if (pressed.empty() || pressed.back() != word) {
            pressed.push_back(word);
            // The game moves its cursor on a new press and draws it there.
            if (word == dpad_down)
                cursor += 3;
            if (word == dpad_up)
                cursor -= 3;
            if (word == dpad_right)
                cursor += 1;
            if (word == dpad_left)
                cursor -= 1;
        }
        draw_bracket(1, cursor);
    }
    EXPECT_EQ(pressed, (std::vector<uint16_t>{dpad_down, dpad_right, button_a}));
    EXPECT_EQ(cursor, 4);
}

TEST_F(Taps, AWalkWithoutACursorAsksForItOnceAndGivesUp) {
    world().play_mode = 1;
    world().port_sides[0] = 0;
    quarn::ds::picking_since = world().now;
    quarn::ds_tap(0, 0.2f, 0.5f); // tile 4 of the left half
    int a_presses = 0;
    bool pressing = false;
    for (int read = 0; read < 400; ++read) {
        const bool a = read_port() == button_a;
        a_presses += a && !pressing ? 1 : 0;
        pressing = a;
    }
    EXPECT_EQ(a_presses, 1);
    // Given up: a cursor drawn now is not walked any more.
    draw_bracket(0, 0);
    for (int read = 0; read < 40; ++read) {
        EXPECT_EQ(read_port(), 0);
    }
}

TEST_F(Taps, TheOtherSidesHalfIsTurnedAwayWhenAlone) {
    world().play_mode = 1;
    world().port_sides[0] = 0;
    quarn::ds_tap(0, 0.75f, 0.5f);
    ASSERT_EQ(world().statuses.size(), 1u);
    EXPECT_EQ(world().statuses[0], "Your plays are on the left");
    EXPECT_EQ(world().results.back(), 2);
    // With a human opponent on the other side it only logs.
    world().port_sides[1] = 1;
    quarn::ds_tap(0, 0.75f, 0.5f);
    EXPECT_EQ(world().statuses.size(), 1u);
    // Above the tiles of one's own half is the next page.
    quarn::ds_tap(0, 0.25f, 0.1f);
    EXPECT_EQ(read_port(), button_z);
}

TEST_F(Taps, ScrollButtonsAtPlaySelectNeverReachTheGame) {
    world().play_mode = 1;
    EXPECT_EQ(read_port(button_l | button_a), button_a);
    EXPECT_EQ(read_port(button_l), 0);
    EXPECT_EQ(read_port(button_l), 0);
    EXPECT_EQ(quarn::ds::drive_scroll.load(), 1) << "holding L scrolls once";
    read_port();
    EXPECT_EQ(read_port(c_down), 0);
    EXPECT_EQ(quarn::ds::drive_scroll.load(), 0);
    world().play_mode = 2;
    EXPECT_EQ(read_port(button_l), button_l) << "during play L is the game's";
}

TEST_F(Taps, TapsWithTheModeOffOnlyMark) {
    quarn::ds_second_screen(nullptr, nullptr, 0, 0);
    world().play_mode = 1;
    world().play_select = true;
    quarn::ds_tap(1, 0.5f, 0.6f);
    EXPECT_EQ(quarn::ds::drive_scroll.load(), 0);
    EXPECT_TRUE(world().results.empty());
}

} // namespace
