/*
 * Tests controllers from plugging in to the values the game reads, with virtual pads and simulated
 * keys in place of hardware. Pads are attached, pumped and given their profiles, then sticks,
 * buttons and gyro samples are set and read back through single bindings or through get_n64_input.
 * SetUp creates the two single-player profiles, so profiles made for pads start at index 2 and the
 * expected profile counts include those two.
 */
#include "sdl_fixture.hpp"

#include <dideveinput/players.hpp>
#include <dideveinput/profiles.hpp>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace dideveinput;
using input_test::SdlTest;
using input_test::VirtualPad;

namespace {

// Turns a stick position into SDL's axis range: 0.6 gives 19661. The value must stay below 1,
// since 1.0 would give 32768, one more than int16_t holds; full travel is therefore written as
// 32767.
int16_t raw(float value) { return static_cast<int16_t>(std::lround(value * 32768.0f)); }

// The id is the SDL axis number plus one, signed for the direction, because axis 0 could not carry
// a sign: -1 is left X to the left, 3 is right X to the right.
InputField axis(int id) { return {static_cast<uint32_t>(InputType::ControllerAxis), id}; }

class ControllersTest : public SdlTest {
protected:
    // Initializing alone leaves the profiles unbound, so both get their defaults here; the tests
    // rely on those, such as D for right and left Shift for B.
    void SetUp() override {
        SdlTest::SetUp();
        profiles::initialize_input_bindings();
        profiles::reset_profile_bindings(profiles::get_sp_controller_profile_index(), InputDevice::Controller);
        profiles::reset_profile_bindings(profiles::get_sp_keyboard_profile_index(), InputDevice::Keyboard);
    }

    struct N64State {
        uint16_t buttons = 0;
        float x = 0;
        float y = 0;
    };
    // The call is expected to succeed even when input is blocked, so a blocked read shows up as a
    // zero state and not as a failure.
    N64State read_player(int player) {
        N64State state;
        EXPECT_TRUE(profiles::get_n64_input(player, &state.buttons, &state.x, &state.y));
        return state;
    }
};

} // namespace

TEST_F(ControllersTest, HotPlugGivesEachModelItsProfile) {
    players::set_single_player_mode(false);
    VirtualPad pad(0x057E, 0x2009);
    pump();
    ASSERT_NE(pad.controller(), nullptr);
    EXPECT_EQ(get_controller_from_joystick_id(pad.instance_id), pad.controller());

    const ControllerGUID guid = profiles::get_guid_from_sdl_controller(pad.controller());
    EXPECT_EQ(guid.vendor, 0x057E);
    EXPECT_EQ(guid.product, 0x2009);
    const int profile = profiles::get_input_profile_by_key(profiles::get_string_from_controller_guid(guid));
    ASSERT_GE(profile, 2);
    EXPECT_EQ(profiles::get_input_profile_name(profile), "Controller");
    // Button 8 in the second slot shows that the new profile was filled with the controller
    // defaults.
    EXPECT_EQ(profiles::get_input_binding(profile, GameInput::C_UP, 1),
              (InputField{static_cast<uint32_t>(InputType::ControllerButton), 8}));
    EXPECT_EQ(profiles::get_controller_profile_index_from_sdl_controller(pad.controller()), profile);

    // A second pad of the same model shares the entry and the profile.
    auto twin = std::make_unique<VirtualPad>(0x057E, 0x2009);
    pump();
    EXPECT_EQ(profiles::get_controller_count(), 1);
    EXPECT_EQ(profiles::get_input_profile_count(), 3);

    // The id is copied before the pad is destroyed, to look it up once it is gone.
    const SDL_JoystickID gone = twin->instance_id;
    twin.reset();
    VirtualPad other(0x1234, 0x5678);
    pump();
    EXPECT_EQ(get_controller_from_joystick_id(gone), nullptr);
    // The model of the first pad and that of the new one: the twin never had an entry of its own.
    EXPECT_EQ(profiles::get_controller_count(), 2);
}

// A pad plugged in during single-player mode gets no entry or profile until the mode is switched
// off. Switching back, even twice, adds nothing further, so the count stays at 2 + 1 = 3.
TEST_F(ControllersTest, SinglePlayerDefersProfilesUntilItEnds) {
    players::set_single_player_mode(true);
    VirtualPad pad;
    pump();
    EXPECT_EQ(profiles::get_controller_count(), 0);
    EXPECT_EQ(profiles::get_input_profile_count(), 2);
    players::set_single_player_mode(false);
    EXPECT_EQ(profiles::get_controller_count(), 1);
    EXPECT_GE(profiles::get_controller_profile_index_from_sdl_controller(pad.controller()), 2);
    players::set_single_player_mode(true);
    players::set_single_player_mode(true);
    EXPECT_EQ(profiles::get_input_profile_count(), 3);
}

// What lies beyond the dead zone is stretched over the full range: with 20 percent, 0.6 becomes
// (0.6 - 0.2) / (1 - 0.2) = 0.5. An input right at the edge, 0.2, still gives 0, and the sign is
// kept.
TEST_F(ControllersTest, DeadZoneRescalesEachAxis) {
    deadzone = 20.0;
    struct Case {
        float in;
        float out;
    };
    for (const Case& entry :
         {Case{0.1f, 0.0f}, Case{0.2f, 0.0f}, Case{0.6f, 0.5f}, Case{-0.6f, -0.5f}, Case{1.0f, 1.0f}}) {
        // Starting at 9 makes an output that is never written fail the check.
        float x = 9.0f;
        float y = 9.0f;
        apply_joystick_deadzone(entry.in, -entry.in, &x, &y);
        EXPECT_NEAR(x, entry.out, 1e-6f) << entry.in;
        EXPECT_NEAR(y, -entry.out, 1e-6f) << entry.in;
    }
    // At 100 percent the stretch would divide by zero, so even full travel has to give plain
    // zeros.
    deadzone = 100.0;
    float x = 9.0f;
    float y = 9.0f;
    apply_joystick_deadzone(1.0f, -1.0f, &x, &y);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
}

TEST_F(ControllersTest, StickReadsThroughProfilesWithDeadZoneAndClamping) {
    players::set_single_player_mode(true);
    deadzone = 20.0;
    VirtualPad first;
    VirtualPad second(0x1111, 0x2222);
    pump();
    // With two pads pushed the same way the stronger one counts: 0.7 is expected, not the sum of
    // 1.0. Neither does the dead zone of 20 percent apply to a single binding read this way.
    first.set_axis(SDL_CONTROLLER_AXIS_LEFTX, raw(-0.3f));
    second.set_axis(SDL_CONTROLLER_AXIS_LEFTX, raw(-0.7f));
    poll_inputs();
    EXPECT_NEAR(get_input_analog(3, axis(-1)), 0.7f, 1e-4f);
    EXPECT_EQ(get_input_analog(3, axis(1)), 0.0f);

    second.set_axis(SDL_CONTROLLER_AXIS_LEFTX, raw(0.6f));
    first.set_axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    first.set_axis(SDL_CONTROLLER_AXIS_LEFTY, raw(0.1f));
    // Reading through the profiles does apply the dead zone: 0.6 becomes 0.5, and 0.1 on the other
    // axis disappears.
    N64State state = read_player(3);
    EXPECT_NEAR(state.x, 0.5f, 1e-4f);
    EXPECT_EQ(state.y, 0.0f);

    // Stick and key both push right; the sum of nearly 2 is cut to exactly 1.
    second.set_axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    hold_key(SDL_SCANCODE_D, true);
    poll_inputs();
    EXPECT_EQ(read_player(0).x, 1.0f);

    // With the stick centred, the key alone still gives full travel.
    second.set_axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_EQ(read_player(0).x, 1.0f);
    hold_key(SDL_SCANCODE_D, false);
}

// The pad's A button gives 0x8000 through the controller profile and left Shift gives 0x4000
// through the keyboard profile.
TEST_F(ControllersTest, ButtonsOfBothProfilesCombine) {
    players::set_single_player_mode(true);
    VirtualPad pad;
    pump();
    pad.set_button(SDL_CONTROLLER_BUTTON_A, true);
    hold_key(SDL_SCANCODE_LSHIFT, true);
    poll_inputs();
    EXPECT_EQ(read_player(0).buttons, 0xC000);

    // Button and key are still held here, so the zero comes from the capture alone.
    ui.capturing_input = true;
    const N64State blocked = read_player(0);
    EXPECT_EQ(blocked.buttons, 0);
    ui.capturing_input = false;
    hold_key(SDL_SCANCODE_LSHIFT, false);
}

TEST_F(ControllersTest, ReturnReadsReleasedWhileAltIsHeld) {
    const InputField return_key{static_cast<uint32_t>(InputType::KeyboardKey), SDL_SCANCODE_RETURN};
    hold_key(SDL_SCANCODE_RETURN, true);
    poll_inputs();
    EXPECT_TRUE(get_input_digital(0, return_key));
    // The modifier is set without releasing Return, so the key itself is still down when it reads
    // as released.
    SDL_SetModState(KMOD_LALT);
    poll_inputs();
    EXPECT_FALSE(get_input_digital(0, return_key));
    SDL_SetModState(KMOD_NONE);
    hold_key(SDL_SCANCODE_RETURN, false);
    // A scancode far beyond SDL's key table has to read as released instead of being looked up.
    EXPECT_FALSE(get_input_digital(0, InputField{static_cast<uint32_t>(InputType::KeyboardKey), 100000}));
}

TEST_F(ControllersTest, SuppressedRightStickReadsZeroForBindingsOnly) {
    players::set_single_player_mode(true);
    deadzone = 0.0;
    VirtualPad pad;
    pump();
    pad.set_axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    poll_inputs();
    set_right_analog_suppressed(true);
    EXPECT_EQ(get_input_analog(0, axis(3)), 0.0f);
    set_right_analog_suppressed(false);
    EXPECT_NEAR(get_input_analog(0, axis(3)), 1.0f, 1e-4f);

    // Two slots with the same axis at full travel must not add up to 2, and an empty set of
    // bindings reads as 0.
    const InputField both[] = {axis(3), axis(3)};
    EXPECT_EQ(get_input_analog(0, both), 1.0f);
    EXPECT_EQ(get_input_analog(0, std::span<const InputField>{}), 0.0f);
}

// Gravity is sent first, as the rotation is worked out relative to which way is down. None of the
// sensor events may reach the UI.
TEST_F(ControllersTest, GyroBecomesPlayerSpaceRotationPerPoll) {
    players::set_single_player_mode(true);
    VirtualPad pad;
    pump();
    ui.queued.clear();
    SDL_Event accel{};
    accel.type = SDL_CONTROLLERSENSORUPDATE;
    accel.csensor.which = pad.instance_id;
    accel.csensor.sensor = SDL_SENSOR_ACCEL;
    accel.csensor.data[1] = 9.80665f;
    send(accel);
    // The copy brings the acceleration values along, so the data set here must replace gravity
    // with a turn of 1 radian per second about Y.
    SDL_Event gyro = accel;
    gyro.csensor.sensor = SDL_SENSOR_GYRO;
    gyro.csensor.data[0] = 0.0f;
    gyro.csensor.data[1] = 1.0f;
    gyro.csensor.timestamp = 10;
    send(gyro);
    gyro.csensor.timestamp = 20;
    send(gyro);
    EXPECT_TRUE(ui.queued.empty());

    float x = 1.0f;
    float y = 0.0f;
    // Samples are only collected so far: the deltas stay 0 until poll_inputs hands them over.
    get_gyro_deltas(0, &x, &y);
    EXPECT_EQ(y, 0.0f);
    poll_inputs();
    get_gyro_deltas(0, &x, &y);
    // Flat on a table a turn about the controller's Y axis is pure yaw;
    // default sensitivity is 25 percent, two samples were summed.
    EXPECT_NEAR(x, 0.0f, 1e-4f);
    // 1 radian is 57.29578 degrees, so two samples at 25 percent give about 28.65.
    EXPECT_NEAR(y, 2 * 0.25f * 57.29578f, 0.05f);
    // A poll without new samples brings the deltas back to 0, so a turn is not applied twice.
    poll_inputs();
    get_gyro_deltas(0, &x, &y);
    EXPECT_EQ(y, 0.0f);
}

// The file is loaded before the pump that handles the pad's arrival. The stored serial differs
// from the pad's, so it must be recognised by the other fields and receive "my pad" instead of a
// new profile.
TEST_F(ControllersTest, KnownControllerFromTheControlsFileIsRecognised) {
    players::set_single_player_mode(false);
    VirtualPad pad(0x054C, 0x0CE6);
    Uint16 vendor = 0;
    Uint16 product = 0;
    Uint16 version = 0;
    Uint16 crc16 = 0;
    // The identity is taken from what SDL reports for the virtual pad, so the file matches
    // whatever version and checksum SDL gave it.
    SDL_GetJoystickGUIDInfo(SDL_JoystickGetDeviceGUID(pad.device_index), &vendor, &product, &version, &crc16);
    const nlohmann::json identity = {{"serial", "from another run"},
                                     {"vendor", vendor},
                                     {"product", product},
                                     {"version", version},
                                     {"crc16", crc16}};
    const nlohmann::json document = {
        {"version", 3},
        {"profiles", {{{"key", "my pad"}, {"name", "My Pad"}, {"device", "Controller"}, {"custom", true}}}},
        {"controllers", {{{"guid", identity}, {"profile", "my pad"}}}}};
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("controls_known_" + std::to_string(::getpid()) + ".json");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the file is loaded.
    std::ofstream(path) << document.dump();
    ASSERT_TRUE(profiles::load_controls_config(path.string()));
    std::filesystem::remove(path);

    pump();
    const int profile = profiles::get_input_profile_by_key("my pad");
    EXPECT_EQ(profiles::get_controller_profile_index_from_sdl_controller(pad.controller()), profile);
    EXPECT_EQ(profiles::get_controller_count(), 1);
    EXPECT_EQ(profiles::get_input_profile_count(), 3);
}
