// SDL virtual game controllers as the tests plug them in, and the UI tick's
// controller step run until the ports show what a test waits for. One SDL
// serves the whole test program, as in a run: the ports, latches and event
// filters live for the process, so every test leaves the ports empty.
#pragma once

#include "support/neighbours.hpp"

#include <input/controllers.hpp>

#include <SDL.h>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pads_test {

// What SDL was asked to do with one controller's motors and light.
struct Outputs {
    std::vector<std::pair<uint16_t, uint16_t>> rumbles;
    std::vector<std::array<uint8_t, 3>> leds;
    bool refuse_rumble = false;
};

class TestPad {
public:
    // Vendor and product choose SDL's controller type (0 and 0: a virtual
    // pad); two axes make a pad without a right stick.
    explicit TestPad(std::string name, uint16_t vendor = 0, uint16_t product = 0, int axes = 6);
    TestPad(const TestPad&) = delete;
    TestPad& operator=(const TestPad&) = delete;
    ~TestPad();

    void plug();
    void unplug();
    bool plugged() const { return joystick_ != nullptr; }

    // SDL sees the change at once and sends its events through the filters
    // and watches.
    void hold(SDL_GameControllerButton button, bool down);
    void tap(SDL_GameControllerButton button);
    void axis(SDL_GameControllerAxis axis, int16_t value);

    int port() const { return quarn::port_of_joystick(instance_id); }
    int player_index() const { return SDL_JoystickGetPlayerIndex(joystick_); }

    std::string name;
    SDL_JoystickID instance_id = -1;
    std::unique_ptr<Outputs> outputs = std::make_unique<Outputs>();

private:
    uint16_t vendor_;
    uint16_t product_;
    int axes_;
    SDL_Joystick* joystick_ = nullptr;
};

// Runs the controller step until `done` holds; false after three seconds.
bool update_until(const std::function<bool()>& done);
// Runs the controller step over at least `scans` port scans.
void run_scans(int scans);
// Every port but port 0's keyboard empty again.
bool ports_empty();

class PadTest : public testing::Test {
protected:
    // Checks the ports before a test's own pads (its members) plug in.
    PadTest();
    void TearDown() override;

    input_test::Neighbours neighbours;
};

} // namespace pads_test
