// The on-screen controls on touch events in a window: what fingers hold,
// when the controls show, what they show, and what they hand to the
// drawing.
#include "touch_fixture.hpp"
#include "touch_layout.hpp"
#include "virtual_joystick.hpp"

#include <input/touch_controls.hpp>

#include <divederirid/game_status.hpp>

#include <chrono>
#include <thread>

using namespace touch_test;
using quarn::touch::centre;

namespace {

constexpr int a_button = 0;
constexpr int b_button = 1;
constexpr int save_button = 10;
constexpr int load_button = 8;
constexpr int slot_button = 9;
constexpr int redo_button = 11;

// What one call of touch_controls_read leaves behind: console button bits and the two stick axes.
struct Read {
    uint16_t buttons = 0;
    float x = 0;
    float y = 0;
};

// The axes go in with the caller's values, as if another input source had written them first. A
// value that comes back unchanged shows that the stick left it alone. The buttons start at 0, so a
// set bit in the result was added by this call.
Read read(float x = 0, float y = 0) {
    Read r{0, x, y};
    quarn::touch_controls_read(&r.buttons, &r.x, &r.y);
    return r;
}

quarn::touch::Screen screen(bool pad_look = false) {
    return {static_cast<float>(window_width), static_cast<float>(window_height), pad_look};
}

// A button's centre in fractions of the window.
std::pair<float, float> at(int button, bool pad_look = false) {
    // centre() answers in window units, while SDL finger events carry fractions from 0 to 1. In
    // the plain look A's centre is at x = 1280 - 0.27 * 720 = 1085.6, which becomes 0.848.
    const quarn::touch::Point point = centre(button, screen(pad_look));
    return {point.x / window_width, point.y / window_height};
}

// Where nothing is: right of the stick's side, between the buttons.
constexpr std::pair<float, float> nowhere = {0.62f, 0.3f};

// Starts each test with the controls up: the base class sets the game running, then the setting
// goes on and one update lets the controls take both in. Tests that change a setting or the game's
// state call update() again before they look at the result.
class TouchControls : public TouchTest {
protected:
    void SetUp() override {
        TouchTest::SetUp();
        neighbours.set_flag(neighbours.general, "touch_controls", true);
        update();
    }
    void update() { quarn::touch_controls_update(test_window()); }

    // Goes down and up with no read or update between, so a following read sees the button only if
    // the controls kept the press.
    void tap(int button) {
        const auto [x, y] = at(button);
        finger_down(7, x, y);
        finger_up(7, x, y);
    }
};

// Keys in the order they were pushed. A release is stored as the negated keycode, so one list
// shows both order and direction.
std::vector<SDL_Keycode> keys_pushed;

// SDL calls an event watch while the event is being pushed, so keys are recorded even though the
// fixture's finger() flushes the queue right afterwards. SDL ignores the return value of a watch.
int SDLCALL record_keys(void*, SDL_Event* event) {
    if (event->type == SDL_KEYDOWN || event->type == SDL_KEYUP)
        keys_pushed.push_back(event->type == SDL_KEYDOWN ? event->key.keysym.sym : -event->key.keysym.sym);
    return 1;
}

// The element that shows this text, after a frame.
const doc::Element* labelled(const std::string& text) {
    // Label texts reach the elements as queued updates. Without a frame first, the search would
    // see the texts of the frame before.
    ui_frame();
    return element_with_text(text);
}

// A label can stay in the tree while the button around it is hidden, so finding the text is not
// enough: the parent and everything above it must be visible too.
bool label_shown(const std::string& text) {
    const doc::Element* element = labelled(text);
    return element != nullptr && displayed(element->parent());
}

} // namespace

TEST_F(TouchControls, ShowWithTheSettingInAGameWithoutControllers) {
    EXPECT_TRUE(quarn::touch_controls_showing());
    // The capture has to be running before update(), which writes the line when the controls go
    // down. The expected text stops after "touched last " and leaves open what follows it.
    testing::internal::CaptureStderr();
    neighbours.set_flag(neighbours.general, "touch_controls", false);
    update();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[touch] controls down: setting 0, two screens 0, "
                                                          "controllers 0, game 1, menu 0, touched last "),
              std::string::npos);
    EXPECT_FALSE(quarn::touch_controls_showing());
    neighbours.set_flag(neighbours.general, "touch_controls", true);
    // The setting is on again here, so the game status alone keeps the controls down.
    divederirid::set_game_status(divederirid::GameStatus::None);
    update();
    EXPECT_FALSE(quarn::touch_controls_showing()) << "not before the game starts";
    divederirid::set_game_status(divederirid::GameStatus::Running);
    update();
    EXPECT_TRUE(quarn::touch_controls_showing());
}

TEST_F(TouchControls, AFingerHoldsTheButtonItIsOver) {
    const auto [ax, ay] = at(a_button);
    const auto [bx, by] = at(b_button);
    finger_down(1, ax, ay);
    // There is no update() between the event and the read: a hold counts from the moment the event
    // is pushed.
    EXPECT_EQ(read().buttons, 0x8000);
    finger_move(1, bx, by);
    EXPECT_EQ(read().buttons, 0x4000) << "sliding onto B releases A";
    finger_move(1, nowhere.first, nowhere.second);
    EXPECT_EQ(read().buttons, 0);
    finger_move(1, ax, ay);
    EXPECT_EQ(read().buttons, 0x8000) << "sliding back presses again";
    // The hold was already read while the finger was down, so the lift leaves no press waiting for
    // the next read.
    finger_up(1, ax, ay);
    EXPECT_EQ(read().buttons, 0) << "lifting adds nothing";
    // A finger that went down on nothing presses what it slides onto.
    finger_down(2, nowhere.first, nowhere.second);
    finger_move(2, bx, by);
    EXPECT_EQ(read().buttons, 0x4000);
    finger_up(2, bx, by);
}

TEST_F(TouchControls, APressBetweenReadsReachesTheGameOnce) {
    // Takes any press that is still waiting, so the reads below see this tap alone.
    read();
    tap(a_button);
    // The finger is already up here. The first read hands over the press that was kept, and the
    // second finds nothing left.
    EXPECT_EQ(read().buttons, 0x8000);
    EXPECT_EQ(read().buttons, 0);
    // Unless the controls go before the game reads it.
    tap(b_button);
    // Taking the controls down drops the waiting B press, and bringing them back up does not
    // revive it.
    neighbours.set_flag(neighbours.general, "touch_controls", false);
    update();
    neighbours.set_flag(neighbours.general, "touch_controls", true);
    update();
    EXPECT_EQ(read().buttons, 0);
}

TEST_F(TouchControls, SettingsOpenOnlyWhenTheFingerLiftsOverThem) {
    SDL_AddEventWatch(record_keys, nullptr);
    keys_pushed.clear();
    const auto [sx, sy] = at(quarn::touch::settings_button);
    // Going down on the button pushes no key yet, and lifting somewhere else cancels it.
    finger_down(3, sx, sy);
    finger_up(3, nowhere.first, nowhere.second);
    EXPECT_TRUE(keys_pushed.empty());
    tap(quarn::touch::settings_button);
    EXPECT_EQ(keys_pushed, (std::vector<SDL_Keycode>{SDLK_ESCAPE, -SDLK_ESCAPE})) << "the UI's Escape key";
    // The watch is global to SDL and would go on recording in later tests.
    SDL_DelEventWatch(record_keys, nullptr);
}

TEST_F(TouchControls, TheStickFollowsAFingerThatLeavesItsCircle) {
    EXPECT_FLOAT_EQ(read(0.3f, -0.2f).x, 0.3f) << "a centred stick leaves other sources' values";
    // The stick's radius is 0.15 * 720 = 108 units. Finger positions are fractions, so a
    // horizontal distance is divided by the width and a vertical one by the height: one radius to
    // the right is 108 / 1280 = 0.084.
    const float radius = 0.15f * window_height;
    finger_down(4, 0.2f, 0.6f);
    // Two radii to the right is outside the circle. The value stops at 1, and the centre is pulled
    // along until it is one radius behind the finger.
    finger_move(4, 0.2f + 2 * radius / window_width, 0.6f);
    Read r = read();
    EXPECT_NEAR(r.x, 1.0f, 1e-4);
    EXPECT_NEAR(r.y, 0.0f, 1e-4);
    // The centre moved one radius along: back at the first touch the finger
    // is one radius left of it.
    finger_move(4, 0.2f, 0.6f);
    r = read();
    EXPECT_NEAR(r.x, -1.0f, 1e-3);
    // The centre still sits one radius right of the first touch, as the last move ended on the
    // circle's edge and did not pull it. A finger at half a radius therefore reads 0.5 - 1 = -0.5.
    finger_move(4, 0.2f + 0.5f * radius / window_width, 0.6f);
    EXPECT_NEAR(read().x, -0.5f, 1e-3);
    // The finger is now half a radius right of the centre and half a radius above it, which is
    // inside the circle, so the centre stays. Window y grows downwards, so the smaller y has to
    // come out as a positive axis value.
    finger_move(4, 0.2f + 1.5f * radius / window_width, 0.6f - 0.5f * radius / window_height);
    EXPECT_GT(read().y, 0.4f) << "up is positive";
    finger_up(4, 0.5f, 0.5f);
    EXPECT_EQ(read().x, 0);
    // The right part of the window never starts the stick.
    finger_down(5, 0.5f, 0.6f);
    // The 0.1 passed in comes back untouched, so a finger at half the window's width moved no
    // axis.
    EXPECT_EQ(read(0.1f).x, 0.1f);
    finger_up(5, 0.5f, 0.6f);
}

TEST_F(TouchControls, ATapOnACardIsTheCards) {
    neighbours.cards_take_taps = true;
    const auto [ax, ay] = at(a_button);
    // The finger is right on A, yet the card has the first claim on it and no button bit appears.
    finger_down(6, ax, ay);
    EXPECT_EQ(read().buttons, 0);
    finger_up(6, ax, ay);
    ASSERT_FALSE(neighbours.card_taps.empty());
    int width = 0;
    int height = 0;
    // On a high-density display a window has more pixels than window units, so the expected
    // position is scaled by the pixel size and not by window_width.
    SDL_GetWindowSizeInPixels(test_window(), &width, &height);
    EXPECT_NEAR(neighbours.card_taps.back().first, ax * static_cast<float>(width), 0.5f) << "in window pixels";
}

TEST_F(TouchControls, WithAControllerTheLastInputDecides) {
    SDL_Joystick* pad = quarn::ports::attach_virtual_pad("Touch test pad");
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    const SDL_JoystickID id = SDL_JoystickInstanceID(pad);
    const auto axis_event = [id](int16_t value) {
        // The wait puts this input in a later millisecond than the one before, so there is no
        // doubt which came last.
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        SDL_Event event{};
        event.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.which = id;
        event.caxis.value = value;
        SDL_PushEvent(&event);
        // The controls have taken the event in during the push, so it can be dropped from the
        // queue before update() runs.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    };
    axis_event(20000);
    update();
    EXPECT_FALSE(quarn::touch_controls_showing());
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    // A touch that hits no button still counts as the last input.
    finger_down(8, nowhere.first, nowhere.second);
    finger_up(8, nowhere.first, nowhere.second);
    update();
    EXPECT_TRUE(quarn::touch_controls_showing()) << "shown after a touch";
    // 12000 is not enough to count as using the pad and -12001 is, so the limit lies at 12000 in
    // either direction.
    axis_event(12000);
    update();
    EXPECT_TRUE(quarn::touch_controls_showing()) << "a stick barely moved is no press";
    axis_event(-12001);
    update();
    EXPECT_FALSE(quarn::touch_controls_showing()) << "hidden after the pad is used";
    // The pad would otherwise stay attached for the tests that follow, which expect no controller.
    quarn::ports::detach_virtual_pad(pad);
}

TEST_F(TouchControls, ButtonsAndLabelsFollowTheMomentAndTheSettings) {
    EXPECT_TRUE(label_shown("OK")) << "A in the menus";
    EXPECT_FALSE(label_shown("Z")) << "no turbo in the menus";
    EXPECT_FALSE(label_shown("S"));
    neighbours.set_flag(neighbours.general, "savestate_buttons", true);
    neighbours.set_flag(neighbours.general, "redo_play", true);
    neighbours.uniform_picker_listening = true;
    update();
    for (const char* text : {"S", "L", "+", "UNDO", "UNIFORM", "PRO BOWL"})
        EXPECT_TRUE(label_shown(text)) << text;
    neighbours.uniform_picker_season = true;
    // Puts the player of port 0 on the side that has the ball, in play mode 2: the labels change
    // from the menu's to those for offense.
    neighbours.play_mode = 2;
    neighbours.port_side[0] = 0;
    neighbours.offense_side = 0;
    update();
    EXPECT_FALSE(label_shown("PRO BOWL")) << "not for a Season game";
    for (const char* text : {"PASS", "JUMP", "TURBO", "REDO"})
        EXPECT_TRUE(label_shown(text)) << text;
    EXPECT_FALSE(label_shown("\u2193")) << "receiver arrows need the rule";
    neighbours.set_flag(neighbours.rules, "receiver_buttons", true);
    update();
    EXPECT_TRUE(label_shown("\u2193"));
    // The ball goes to the other side while port 0 stays on side 0, so the same player is now on
    // defense.
    neighbours.offense_side = 1;
    update();
    EXPECT_TRUE(label_shown("SWITCH"));
    EXPECT_FALSE(label_shown("\u2193")) << "only on offense";
}

TEST_F(TouchControls, TopRowButtonsActWhenTapped) {
    neighbours.set_flag(neighbours.general, "savestate_buttons", true);
    neighbours.set_flag(neighbours.general, "redo_play", true);
    update();
    // The order of the taps matters for the check below: save asks for 1 and load for 2, so the
    // list reads 1, 2.
    for (const int button : {save_button, load_button, slot_button, redo_button})
        tap(button);
    EXPECT_EQ(neighbours.savestate_requests, (std::vector<int>{1, 2}));
    EXPECT_EQ(neighbours.slot_steps, std::vector<int>{1});
    EXPECT_EQ(neighbours.redo_requests, 1);
    EXPECT_EQ(read().buttons, 0) << "they hold no console buttons";
}

TEST_F(TouchControls, PressedButtonsAreDrawnAmber) {
    const auto [ax, ay] = at(a_button);
    const quarn::touch::Point a = centre(a_button, screen());
    std::vector<uint8_t> pixels = draw_window();
    EXPECT_EQ(pixel_at(pixels, static_cast<int>(a.x), static_cast<int>(a.y)), (std::array<uint8_t, 4>{4, 5, 10, 255}))
        << "the dark glass fill (10, 12, 24) at 110 over black";
    // The amber replaces the dark fill and is not laid over it: over plain black, 196 * 170 / 255
    // gives 131 for green, and red is exactly 170.
    finger_down(9, ax, ay);
    update();
    pixels = draw_window();
    EXPECT_EQ(pixel_at(pixels, static_cast<int>(a.x), static_cast<int>(a.y)),
              (std::array<uint8_t, 4>{170, 131, 0, 255}))
        << "amber (255, 196, 0) at 170 while held";
    finger_up(9, ax, ay);
}

TEST_F(TouchControls, ThePadLookDrawsThePaintedController) {
    neighbours.ds_active = true;
    neighbours.ds_screen_mode = 3;
    update();
    for (const auto& [name, size] : std::vector<std::pair<std::string, int>>{{"?/quarn/pad_ground", 900},
                                                                             {"?/quarn/pad_ring", 256},
                                                                             {"?/quarn/pad_knob", 128},
                                                                             {"?/quarn/start_tri", 96},
                                                                             {"?/quarn/pad_pass", 256},
                                                                             {"?/quarn/pad_turbo_on", 256}}) {
        // Stops the test on a missing image, as the next line reads through the pointer.
        ASSERT_NE(queued_image(name), nullptr) << name;
        EXPECT_EQ(queued_image(name)->width, size) << name;
    }
    // The caps sit elsewhere in the pad look, so both the sampled pixel and the finger below use
    // the centre for that look.
    const quarn::touch::Point a = centre(a_button, screen(true));
    std::vector<uint8_t> pixels = draw_window();
    const auto normal = pixel_at(pixels, static_cast<int>(a.x), static_cast<int>(a.y));
    EXPECT_NEAR(normal[0], 203, 8) << "the pass cap's red face";
    EXPECT_NEAR(normal[1], 35, 8);
    EXPECT_TRUE(displayed(image_element("?/quarn/pad_ground")));
    EXPECT_TRUE(displayed(image_element("?/quarn/pad_knob")));
    EXPECT_FALSE(displayed(image_element("?/quarn/pad_pass_on")));
    const auto ground = pixel_at(pixels, 2, 2);
    EXPECT_LT(ground[0], 20) << "the navy ground in the corner";
    EXPECT_LT(ground[2], 40);

    const auto [ax, ay] = at(a_button, true);
    finger_down(10, ax, ay);
    EXPECT_EQ(read().buttons, 0x8000) << "the cap is hit where it is drawn";
    // The read above needs no update, but the switch to the lit cap's image does.
    update();
    pixels = draw_window();
    EXPECT_TRUE(displayed(image_element("?/quarn/pad_pass_on")));
    const auto pressed = pixel_at(pixels, static_cast<int>(a.x), static_cast<int>(a.y));
    EXPECT_GT(pressed[0], normal[0]) << "the pressed cap shines brighter";
    finger_up(10, ax, ay);
}
