// The development and two-screen switches read from the environment once
// per run: each case runs in a fresh copy of this program with the switch
// set.
#include "pad_fixture.hpp"

#include <input/port_input.hpp>

#include <cstdlib>
#include <functional>

using pads_test::PadTest;
using pads_test::TestPad;
using pads_test::update_until;

namespace {

// Asks for the port's input afresh on each call. The stick's y is read because port_input wants a
// place for it, then dropped; x is handed out only when asked for.
uint16_t buttons_of(int port, float* x = nullptr) {
    uint16_t buttons = 0;
    float stick_x = 0;
    float stick_y = 0;
    quarn::port_input(port, &buttons, &stick_x, &stick_y);
    if (x != nullptr)
        *x = stick_x;
    return buttons;
}

class EnvironmentSwitch : public PadTest {
protected:
    // In the threadsafe style googletest starts the program anew for the child instead of only
    // forking, so a switch already read in the parent is read again there.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The body runs in the copy; its failures make the copy's exit status.
void in_a_run_with(const char* variable, const char* value, const std::function<void()>& body) {
    ::setenv(variable, value, 1);
    // Failures inside the body are recorded in the child alone, so they are turned into exit
    // status 1 for the parent to see. A failed ASSERT leaves only the body, and the exit below it
    // still runs. The explicit exit is needed because a statement that simply returns fails
    // EXPECT_EXIT.
    EXPECT_EXIT(
        {
            body();
            std::exit(testing::Test::HasFailure() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
    ::unsetenv(variable);
}

} // namespace

TEST_F(EnvironmentSwitch, VirtualPadsPlayTheScriptedInput) {
    in_a_run_with("QUARN_VIRTUAL_PADS", "1", [&] {
        quarn::controllers_init();
        // The pad reaches its port only after some updates, so the test waits for it before it
        // asks for the name.
        ASSERT_TRUE(update_until([] { return quarn::pad_on_port(0) != nullptr; }));
        EXPECT_STREQ(SDL_GameControllerName(quarn::pad_on_port(0)), "Quarn virtual pad 1");
        // A, B, Start, L, C-up, C-right and the D-pad's left, with the
        // stick right.
        neighbours.scripted_buttons[0] = 0x8000 | 0x4000 | 0x1000 | 0x0020 | 0x0008 | 0x0001 | 0x0200;
        neighbours.scripted_stick[0] = {1.0f, 0.0f};
        float x = 0;
        // The scripted bits go out through the virtual device and have to come back as the same
        // word. Comparing all of it catches a stray button as well as a missing one.
        ASSERT_TRUE(update_until([&] { return buttons_of(0, &x) == neighbours.scripted_buttons[0]; }));
        EXPECT_NEAR(x, 1.0f, 1e-3);
        neighbours.scripted_buttons[0] = 0x2000 | 0x0010 | 0x0004;
        EXPECT_TRUE(update_until([&] { return buttons_of(0) == neighbours.scripted_buttons[0]; }))
            << "Z and R on the triggers, C-down on the right stick";
        // Pad numbers start at 1 while ports start at 0, so this removes the pad that was on port
        // 0.
        quarn::dev_virtual_pad(false, 1);
        EXPECT_TRUE(update_until(pads_test::ports_empty));
    });
}

TEST_F(EnvironmentSwitch, ShouldersAreTriggers) {
    in_a_run_with("QUARN_SHOULDERS_ARE_TRIGGERS", "1", [&] {
        neighbours.savestate_buttons = true;
        TestPad pad("Shoulders pad");
        TestPad phone("Phone 7");
        // The order matters, since the checks below read the pad as port 0 and the phone as port
        // 1. Both are the same kind of test pad, and only the name sets the phone apart.
        ASSERT_TRUE(update_until([&] { return pad.port() == 0 && phone.port() == 1; }));
        pad.hold(SDL_CONTROLLER_BUTTON_RIGHTSTICK, true);
        quarn::controllers_update();
        pad.hold(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
        pad.hold(SDL_CONTROLLER_BUTTON_A, true);
        quarn::controllers_update();
        EXPECT_TRUE(neighbours.savestate_requests.empty()) << "the save chord wants the trigger";
        EXPECT_EQ(buttons_of(0) & 0x8000, 0x8000) << "R1 with R3 no longer blocks the pad's buttons";
        pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
        quarn::controllers_update();
        // The whole list is compared, so a second request from the same held chord would fail too.
        EXPECT_EQ(neighbours.savestate_requests, std::vector<int>{1});
        pad.hold(SDL_CONTROLLER_BUTTON_RIGHTSTICK, false);
        pad.hold(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
        // Only the 0x2000 bit is looked at, because A, the right shoulder and the right trigger
        // are still held from the steps above.
        EXPECT_EQ(buttons_of(0) & 0x2000, 0x2000) << "the left trigger's binding reads the left shoulder";
        phone.hold(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
        EXPECT_EQ(buttons_of(1) & 0x2000, 0) << "a phone's trigger stays analog";
        phone.axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
        EXPECT_EQ(buttons_of(1) & 0x2000, 0x2000);
    });
}

TEST_F(EnvironmentSwitch, UprightPadsExchangeBAndXAndTurnTheRightStick) {
    in_a_run_with("QUARN_DS_STACK", "1", [&] {
        TestPad pad("Upright pad");
        ASSERT_TRUE(update_until([&] { return pad.port() == 0; }));
        pad.hold(SDL_CONTROLLER_BUTTON_B, true);
        // The whole word is compared here and below, so each button has to be let go before the
        // next one is pressed.
        EXPECT_EQ(buttons_of(0), 0x4000) << "the right button is the console's B";
        pad.hold(SDL_CONTROLLER_BUTTON_B, false);
        pad.hold(SDL_CONTROLLER_BUTTON_X, true);
        EXPECT_EQ(buttons_of(0), 0x0001) << "the left button is C-right";
        pad.hold(SDL_CONTROLLER_BUTTON_X, false);
        // Negative is up on SDL's Y axis, so this is the stick pushed fully up.
        pad.axis(SDL_CONTROLLER_AXIS_RIGHTY, -32768);
        float x = 0;
        EXPECT_EQ(buttons_of(0, &x), 0) << "the right stick gives no C buttons";
        EXPECT_NEAR(x, 1.0f, 1e-3) << "up on the right stick steers right";
    });
}
