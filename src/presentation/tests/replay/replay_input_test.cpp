/*
 * Feeds hand-made SDL events to quarn_replay_event and controller readings to quarn_replay_input,
 * then looks at what they leave behind. An event's return value tells whether the replay took it,
 * and its effect is a flag or a held direction in the shared playback input. Nothing here ticks
 * the replay, so flags stay set until a test clears them. The controller test has no fixture and
 * works on the global hold flag directly.
 */
#include "fake_ring.hpp"
#include "replay_neighbours.hpp"

#include <presentation/replay_screen_state.hpp>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

// C linkage carries no parameter types, so the linker won't notice if these declarations stop
// matching the definitions.
extern "C" bool quarn_replay_event(const SDL_Event* event);
extern "C" void quarn_replay_input(int port, uint16_t* buttons, float* x, float* y);

namespace {

using namespace quarn::replay;

SDL_Event key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    // The braces zero the whole union, so fields not set below, such as the device id, read as 0.
    SDL_Event event{};
    event.type = type;
    event.key.keysym.scancode = code;
    event.key.repeat = repeat;
    return event;
}

SDL_Event pad_button(Uint32 type, SDL_GameControllerButton button) {
    SDL_Event event{};
    event.type = type;
    event.cbutton.button = static_cast<Uint8>(button);
    return event;
}

SDL_Event stick(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = value;
    return event;
}

class ReplayEvents : public ::testing::Test {
protected:
    // Refers to the one global playback, so whatever a test leaves in it would reach the next
    // without the clearing in SetUp.
    PlaybackInput& input = playback().input;

    void SetUp() override {
        install_test_neighbours();
        clear();
    }
    void TearDown() override { reset_for_test(); }

    // Flags are set by events and not taken back by later ones, so table tests call this before
    // each case to see that case's effect alone.
    void clear() {
        for (std::atomic<bool>* flag : {&input.press_play, &input.press_speed, &input.press_hide, &input.press_show,
                                        &input.touched, &want_open, &want_close, &want_save})
            *flag = false;
        input.held_keys = 0;
        input.held_dpad = 0;
        input.held_stick = 0;
    }

    bool send(const SDL_Event& event) { return quarn_replay_event(&event); }
};

TEST_F(ReplayEvents, ClosedOnlyF9IsTakenAndWhileStoppingEverything) {
    EXPECT_TRUE(send(key(SDL_KEYDOWN, SDL_SCANCODE_F9)));
    EXPECT_TRUE(want_open);
    // Cleared by hand so that the final check proves the refused events didn't set it again.
    want_open = false;
    EXPECT_FALSE(send(key(SDL_KEYDOWN, SDL_SCANCODE_F9, 1))) << "a repeat";
    EXPECT_FALSE(send(key(SDL_KEYDOWN, SDL_SCANCODE_SPACE)));
    EXPECT_FALSE(send(pad_button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A)));
    EXPECT_FALSE(want_open);

    // While stopping, events are taken but must set nothing: otherwise a key pressed during the
    // close would reach the game or act on the replay.
    screen = static_cast<int32_t>(Screen::stopping);
    EXPECT_TRUE(send(key(SDL_KEYDOWN, SDL_SCANCODE_SPACE)));
    EXPECT_TRUE(send(key(SDL_KEYDOWN, SDL_SCANCODE_F9)));
    EXPECT_FALSE(input.press_play);
    EXPECT_FALSE(want_close);
}

TEST_F(ReplayEvents, KeysAndControllerButtonsDriveTheShowingScreen) {
    screen = static_cast<int32_t>(Screen::showing);
    struct Case {
        const char* name;
        SDL_Event event;
        // The one flag the event must set, or null for an event that is taken, counts as a touch
        // and does nothing more.
        std::atomic<bool>* flag;
    };
    const Case cases[] = {
        {"Return", key(SDL_KEYDOWN, SDL_SCANCODE_RETURN), &input.press_play},
        {"Space", key(SDL_KEYDOWN, SDL_SCANCODE_SPACE), &input.press_play},
        {"H", key(SDL_KEYDOWN, SDL_SCANCODE_H), &input.press_hide},
        {"S", key(SDL_KEYDOWN, SDL_SCANCODE_S), &want_save},
        {"V", key(SDL_KEYDOWN, SDL_SCANCODE_V), &input.press_speed},
        {"Backspace", key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE), &want_close},
        {"F9", key(SDL_KEYDOWN, SDL_SCANCODE_F9), &want_close},
        {"A", pad_button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A), &input.press_play},
        {"B", pad_button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B), &input.press_speed},
        {"X", pad_button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X), &want_close},
        {"Y", pad_button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_Y), &want_save},
        {"Start", pad_button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START), &input.press_hide},
        {"a repeated Space", key(SDL_KEYDOWN, SDL_SCANCODE_SPACE, 1), nullptr},
        {"Space let go", key(SDL_KEYUP, SDL_SCANCODE_SPACE), nullptr},
        {"another key", key(SDL_KEYDOWN, SDL_SCANCODE_Q), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        EXPECT_TRUE(send(c.event));
        EXPECT_TRUE(input.touched);
        for (std::atomic<bool>* flag :
             {&input.press_play, &input.press_speed, &input.press_hide, &want_close, &want_save})
            EXPECT_EQ(flag->load(), flag == c.flag);
    }

    clear();
    fake_ring.hotkey_held = true;
    send(pad_button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    // FakeRing's reset doesn't touch this flag, so the test puts it back itself.
    fake_ring.hotkey_held = false;
    EXPECT_FALSE(input.press_play) << "a button held with the hotkey is the hotkey's";
    EXPECT_FALSE(input.touched);
}

TEST_F(ReplayEvents, DirectionsHoldUntilTheirOwnRelease) {
    screen = static_cast<int32_t>(Screen::showing);
    send(key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT));
    // A held direction is one signed number: 1 for right, -1 for left, 0 for none. The newest
    // press replaces the older one, and a release clears it only if it is for the direction now
    // held.
    EXPECT_EQ(input.held_keys.load(), 1);
    send(key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, 1));
    EXPECT_EQ(input.held_keys.load(), -1) << "repeats count for the arrows";
    send(key(SDL_KEYUP, SDL_SCANCODE_RIGHT));
    EXPECT_EQ(input.held_keys.load(), -1) << "Right's release leaves Left held";
    send(key(SDL_KEYUP, SDL_SCANCODE_LEFT));
    EXPECT_EQ(input.held_keys.load(), 0);

    send(pad_button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    EXPECT_EQ(input.held_dpad.load(), -1);
    // Releasing Right while Left is held must not stop the hold.
    send(pad_button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
    EXPECT_EQ(input.held_dpad.load(), -1);
    send(pad_button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    EXPECT_EQ(input.held_dpad.load(), 0);

    struct Case {
        SDL_GameControllerAxis axis;
        Sint16 value;
        int32_t held;
        bool touched;
    };
    // The rows build on each other, so their order matters. 16384 is still at rest and 16400 is a
    // push; touched is set just when the held direction changes, so 30000 after 16400 sets
    // nothing. The vertical axis leaves the hold as it was.
    const Case sticks[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 16384, 0, false},  {SDL_CONTROLLER_AXIS_LEFTX, 16400, 1, true},
        {SDL_CONTROLLER_AXIS_LEFTX, 30000, 1, false},  {SDL_CONTROLLER_AXIS_LEFTY, -30000, 1, false},
        {SDL_CONTROLLER_AXIS_LEFTX, -16400, -1, true}, {SDL_CONTROLLER_AXIS_LEFTX, 0, 0, true},
    };
    for (const Case& c : sticks) {
        SCOPED_TRACE(c.value);
        input.touched = false;
        send(stick(c.axis, c.value));
        EXPECT_EQ(input.held_stick.load(), c.held);
        EXPECT_EQ(input.touched.load(), c.touched);
    }
}

TEST(ReplayControllers, PortsReadNothingWhileHeldAndButtonsWaitForTheirRelease) {
    struct Read {
        const char* name;
        bool held;
        uint16_t buttons;
        uint16_t game_sees;
    };
    // Consecutive readings of one port. After the hold ends, a button still down stays hidden
    // until the port has read 0 once; otherwise the A that closed the replay would also act in the
    // game. The next press, 0x4000, then gets through.
    const Read reads[] = {
        {"before the replay", false, 0x8000, 0x8000}, {"while it is up", true, 0x8000, 0},
        {"closed, A still down", false, 0x8000, 0},   {"closed, A let go", false, 0, 0},
        {"the next press", false, 0x4000, 0x4000},
    };
    for (const Read& r : reads) {
        SCOPED_TRACE(r.name);
        quarn::replay_input_held = r.held;
        uint16_t buttons = r.buttons;
        float x = 0.5F;
        float y = -0.25F;
        quarn_replay_input(1, &buttons, &x, &y);
        EXPECT_EQ(buttons, r.game_sees);
        // The stick is zeroed along with the hidden buttons. Once they are released it passes
        // again, although the game sees 0 buttons in that row too.
        EXPECT_EQ(x, r.game_sees == 0 && r.buttons != 0 ? 0.0F : 0.5F);
    }
    quarn::replay_input_held = true;
    uint16_t buttons = 0x10;
    float x = 1;
    float y = 1;
    quarn_replay_input(4, &buttons, &x, &y);
    EXPECT_EQ(buttons, 0x10) << "ports above 3 are left alone";
    // The hold is global and no fixture resets it, so it is put back here for later tests.
    quarn::replay_input_held = false;
    quarn_replay_input(1, &buttons, &x, &y);
}

} // namespace
