/*
 * Gives the tests SDL virtual joysticks and a loop that plays the part of the UI tick. Each
 * TestPad passes SDL a pointer to its Outputs, so rumble and LED requests end up in vectors that a
 * test can read. Button and axis changes travel the other way: they are set on the virtual
 * joystick, and pump() turns them into events for the watches and filters. update_until alternates
 * quarn::controllers_update() with pump() until a condition holds. Since the ports outlive a
 * single test, PadTest waits for them to be empty both before and after it.
 */
#include "pad_fixture.hpp"

#include "support/sdl_environment.hpp"

#include <velmor_test/waits.hpp>

#include <chrono>
#include <thread>

namespace pads_test {
namespace {

// The initialiser runs before main, which registers SDL's start-up ahead of the first test.
// GoogleTest takes ownership of the environment and deletes it.
const testing::Environment* const sdl_environment =
    testing::AddGlobalTestEnvironment(new input_test::SdlEnvironment("dummy", 0));

// The request is recorded even when it is refused, so tests can count attempts; -1 tells SDL that
// the rumble failed.
int SDLCALL record_rumble(void* userdata, Uint16 low, Uint16 high) {
    auto* outputs = static_cast<Outputs*>(userdata);
    outputs->rumbles.emplace_back(low, high);
    return outputs->refuse_rumble ? -1 : 0;
}

int SDLCALL record_led(void* userdata, Uint8 red, Uint8 green, Uint8 blue) {
    static_cast<Outputs*>(userdata)->leds.push_back({red, green, blue});
    return 0;
}

// SDL's queue only fills up here: every consumer is a watch or a filter.
void pump() {
    // The update has to come first: it creates the events and shows them to the watches, after
    // which the queued copies can be dropped.
    SDL_JoystickUpdate();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

} // namespace

TestPad::TestPad(std::string pad_name, uint16_t vendor, uint16_t product, int axes)
    : name(std::move(pad_name)), vendor_(vendor), product_(product), axes_(axes) {
    plug();
}

TestPad::~TestPad() { unplug(); }

void TestPad::plug() {
    SDL_VirtualJoystickDesc description{};
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    description.naxes = static_cast<Uint16>(axes_);
    description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    description.vendor_id = vendor_;
    description.product_id = product_;
    description.name = name.c_str();
    // SDL keeps this raw pointer while the joystick is attached. The destructor unplugs before the
    // members go, so Outputs outlives its use.
    description.userdata = outputs.get();
    description.Rumble = record_rumble;
    description.SetLED = record_led;
    const int index = SDL_JoystickAttachVirtualEx(&description);
    ASSERT_GE(index, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(index);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
    // A new attachment gets a new instance id, so the id has to be read again on each plug for
    // port() to follow the pad.
    instance_id = SDL_JoystickInstanceID(joystick_);
}

// May be called twice: the null handle makes the second call, often the destructor's, do nothing.
void TestPad::unplug() {
    if (joystick_ == nullptr)
        return;
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    // Detaching takes a device index, and indices shift as pads come and go, so the pad is looked
    // up by its instance id.
    for (int index = 0; index < SDL_NumJoysticks(); index++) {
        if (SDL_JoystickGetDeviceInstanceID(index) == instance_id) {
            SDL_JoystickDetachVirtual(index);
            break;
        }
    }
    pump();
}

void TestPad::hold(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
    pump();
}

// hold() pumps after each change. With both changes made before one pump, SDL would compare equal
// states and send no event at all.
void TestPad::tap(SDL_GameControllerButton button) {
    hold(button, true);
    hold(button, false);
}

void TestPad::axis(SDL_GameControllerAxis which, int16_t value) {
    SDL_JoystickSetVirtualAxis(joystick_, which, value);
    pump();
}

// The condition is tested after a controller step and a pump, so even one that already holds gets
// a step first.
bool update_until(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + velmor_test::patient_timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        quarn::controllers_update();
        pump();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

void run_scans(int scans) {
    // Allows 100 ms for a scan plus 5 ms to spare, so two scans take 205 ms. The signed difference
    // below still works when the tick counter wraps.
    const uint32_t until = SDL_GetTicks() + 100 * static_cast<uint32_t>(scans) + 5;
    update_until([until] { return static_cast<int32_t>(SDL_GetTicks() - until) >= 0; });
}

bool ports_empty() {
    // Port 0 counts as connected through the keyboard even without a pad, so it is checked
    // separately by asking for its pad.
    for (int port = 1; port < 4; port++) {
        if (quarn::port_connected(port))
            return false;
    }
    return quarn::pad_on_port(0) == nullptr;
}

PadTest::PadTest() { EXPECT_TRUE(update_until(ports_empty)) << "an earlier test left a controller plugged"; }

void PadTest::TearDown() { EXPECT_TRUE(update_until(ports_empty)); }

} // namespace pads_test
