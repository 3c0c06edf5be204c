/*
 * Tests rebinding: a scan is started for one game input and slot, SDL events are sent through the
 * fixture, and the test checks what was stored, whether the scan ended and which events reached
 * the UI. Tests run in single-player mode with one virtual pad unless they change that.
 */
#include "sdl_fixture.hpp"

#include <dideveinput/players.hpp>
#include <dideveinput/profiles.hpp>

using namespace dideveinput;
using input_test::SdlTest;
using input_test::VirtualPad;

namespace {

class BindingScanTest : public SdlTest {
protected:
    // The controller profile gets its defaults, while the keyboard profile stays unbound, so an
    // untouched key slot equals InputField{}. Pumping handles the pad's arrival, and clearing the
    // queue afterwards leaves each test with just its own events.
    void SetUp() override {
        SdlTest::SetUp();
        players::set_single_player_mode(true);
        profiles::initialize_input_bindings();
        keyboard = profiles::get_sp_keyboard_profile_index();
        controller = profiles::get_sp_controller_profile_index();
        profiles::reset_profile_bindings(controller, InputDevice::Controller);
        pad = std::make_unique<VirtualPad>();
        pump();
        ui.queued.clear();
    }
    void TearDown() override {
        // Members are destroyed with the fixture object, so without this the pad would outlive
        // SdlTest::TearDown.
        pad.reset();
        SdlTest::TearDown();
    }

    InputField binding(int profile, GameInput input, size_t slot = 0) {
        return profiles::get_input_binding(profile, input, slot);
    }

    int keyboard = -1;
    int controller = -1;
    std::unique_ptr<VirtualPad> pad;
};

constexpr InputField button(int number) { return {static_cast<uint32_t>(InputType::ControllerButton), number}; }

} // namespace

// F11, scancode 68, is bound although it also toggles fullscreen. Escape ends the scan without
// storing anything, and the scanned input and device fall back to COUNT and NoDevice.
TEST_F(BindingScanTest, KeyboardScanTakesAnyKeyButEscape) {
    binding::start_scanning(0, GameInput::A, 1, InputDevice::Keyboard);
    EXPECT_TRUE(all_input_disabled());
    send(key_down(SDL_SCANCODE_F11));
    EXPECT_EQ(ui.fullscreen_toggles, 1);
    EXPECT_EQ(binding(keyboard, GameInput::A, 1), (InputField{static_cast<uint32_t>(InputType::KeyboardKey), 68}));
    EXPECT_FALSE(binding::is_binding());

    binding::start_scanning(0, GameInput::B, 0, InputDevice::Keyboard);
    send(key_down(SDL_SCANCODE_ESCAPE));
    EXPECT_FALSE(binding::is_binding());
    EXPECT_EQ(binding(keyboard, GameInput::B), InputField{});
    EXPECT_EQ(binding::get_scanning_game_input(), GameInput::COUNT);
    EXPECT_EQ(binding::get_scanning_device(), InputDevice::NoDevice);
    EXPECT_TRUE(ui.queued.empty());
}

TEST_F(BindingScanTest, MenuInputsIgnoreDpadAndSticks) {
    binding::start_scanning(0, GameInput::ACCEPT_MENU, 0, InputDevice::Controller);
    send(button_event(SDL_CONTROLLERBUTTONDOWN, pad->instance_id, SDL_CONTROLLER_BUTTON_DPAD_UP));
    // -30000 is about -0.92 of full travel, so the stick is refused for what it is and not for
    // moving too little.
    send(axis_event(pad->instance_id, SDL_CONTROLLER_AXIS_LEFTY, -30000));
    send(axis_event(pad->instance_id, SDL_CONTROLLER_AXIS_RIGHTX, 30000));
    EXPECT_TRUE(binding::is_binding());
    send(button_event(SDL_CONTROLLERBUTTONDOWN, pad->instance_id, SDL_CONTROLLER_BUTTON_X));
    EXPECT_FALSE(binding::is_binding());
    EXPECT_EQ(binding(controller, GameInput::ACCEPT_MENU), button(2));
    EXPECT_TRUE(ui.queued.empty());
}

// The push of 0.4 is too small and leaves the scan running; -0.6 ends it. The stored id is the SDL
// axis number plus one, negative for the negative direction: the left Y axis is 1, so -2.
TEST_F(BindingScanTest, StickBindsPastHalfAndTellsTheUi) {
    binding::start_scanning(0, GameInput::Y_AXIS_POS, 0, InputDevice::Controller);
    send(axis_event(pad->instance_id, SDL_CONTROLLER_AXIS_LEFTY, static_cast<int16_t>(0.4 * 32768)));
    EXPECT_TRUE(binding::is_binding());
    EXPECT_TRUE(ui.queued.empty());
    send(axis_event(pad->instance_id, SDL_CONTROLLER_AXIS_LEFTY, static_cast<int16_t>(-0.6 * 32768)));
    EXPECT_EQ(binding(controller, GameInput::Y_AXIS_POS),
              (InputField{static_cast<uint32_t>(InputType::ControllerAxis), -2}));
    ASSERT_EQ(ui.queued.size(), 1u);
    EXPECT_EQ(ui.queued[0].type, SDL_USEREVENT);
    EXPECT_EQ(ui.queued[0].user.code, 1);
}

// Back cancels because of the defaults loaded in SetUp. The binding of A stays at its default,
// button 0.
TEST_F(BindingScanTest, ToggleMenuButtonOfTheEditedProfileCancels) {
    binding::start_scanning(0, GameInput::A, 0, InputDevice::Controller);
    send(button_event(SDL_CONTROLLERBUTTONDOWN, pad->instance_id, SDL_CONTROLLER_BUTTON_BACK));
    EXPECT_FALSE(binding::is_binding());
    EXPECT_EQ(binding(controller, GameInput::A), button(0));
}

TEST_F(BindingScanTest, EndingEventAndItsBatchStayFromTheUi) {
    binding::start_scanning(0, GameInput::A, 0, InputDevice::Keyboard);
    SDL_Event press = key_down(SDL_SCANCODE_G);
    SDL_Event release = press;
    release.type = SDL_KEYUP;
    // Both events are pushed before one pump, so the release is handled in the same batch as the
    // press that ends the scan.
    SDL_PushEvent(&press);
    SDL_PushEvent(&release);
    pump();
    EXPECT_TRUE(ui.queued.empty());
    EXPECT_EQ(binding(keyboard, GameInput::A),
              (InputField{static_cast<uint32_t>(InputType::KeyboardKey), SDL_SCANCODE_G}));
    // The same release in a later batch does reach the UI.
    SDL_PushEvent(&release);
    pump();
    ASSERT_FALSE(ui.queued.empty());
    EXPECT_EQ(ui.queued.back().type, SDL_KEYUP);
}

// Player 2 has no controller assigned, so no pad counts as being bound. Escape still cancels,
// although the scan waits for a controller.
TEST_F(BindingScanTest, ScanForPlayerWithoutControllerIgnoresControllers) {
    players::set_single_player_mode(false);
    binding::start_scanning(2, GameInput::A, 0, InputDevice::Controller);
    EXPECT_FALSE(binding::is_controller_being_bound(pad->instance_id));
    send(button_event(SDL_CONTROLLERBUTTONDOWN, pad->instance_id, SDL_CONTROLLER_BUTTON_Y));
    EXPECT_TRUE(binding::is_binding());
    send(key_down(SDL_SCANCODE_ESCAPE));
    EXPECT_FALSE(binding::is_binding());
}
