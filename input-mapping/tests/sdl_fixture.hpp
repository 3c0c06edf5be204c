// SDL with the dummy video and audio drivers, virtual game controllers that
// record rumble, a writable keyboard snapshot, and recorders for what the
// input mapping hands to the UI.
#pragma once

#include <dideveinput/input_events.hpp>
#include <dideveinput/input_state.hpp>
#include <dideveinput/reset.hpp>
#include <dideveinput/services.hpp>

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace input_test {

struct RumbleLog {
    std::vector<uint16_t> high;
};

// One virtual controller of the standard layout.
class VirtualPad {
public:
    explicit VirtualPad(uint16_t vendor = 0x045E, uint16_t product = 0x028E) : rumble(std::make_unique<RumbleLog>()) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.vendor_id = vendor;
        desc.product_id = product;
        desc.name = "Velmor test pad";
        desc.userdata = rumble.get();
        desc.Rumble = [](void* userdata, Uint16, Uint16 high) {
            static_cast<RumbleLog*>(userdata)->high.push_back(high);
            return 0;
        };
        device_index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(device_index, 0) << SDL_GetError();
        instance_id = SDL_JoystickGetDeviceInstanceID(device_index);
    }
    ~VirtualPad() {
        for (int index = 0; index < SDL_NumJoysticks(); ++index) {
            if (SDL_JoystickGetDeviceInstanceID(index) == instance_id) {
                SDL_JoystickDetachVirtual(index);
                return;
            }
        }
    }

    // The controller the event filter opened for this pad.
    SDL_GameController* controller() const { return SDL_GameControllerFromInstanceID(instance_id); }
    void set_axis(SDL_GameControllerAxis axis, int16_t value) {
        SDL_JoystickSetVirtualAxis(SDL_JoystickFromInstanceID(instance_id), axis, value);
        SDL_JoystickUpdate();
    }
    void set_button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(SDL_JoystickFromInstanceID(instance_id), button, down ? 1 : 0);
        SDL_JoystickUpdate();
    }

    int device_index = -1;
    SDL_JoystickID instance_id = -1;
    std::unique_ptr<RumbleLog> rumble;
};

// Events the UI was given, and the neighbours that were asked to act.
struct UiLog {
    std::vector<SDL_Event> queued;
    int fullscreen_toggles = 0;
    int modal_closes = 0;
    int controls_refreshes = 0;
    bool capturing_input = false;
};

class SdlTest : public ::testing::Test {
protected:
    // Every case starts from the mapping's state at process start, and
    // leaves no SDL controller behind in it when SDL quits.
    void SetUp() override {
        dideveinput::reset_input_mapping();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
        dideveinput::Services services;
        services.queue_event = [this](const SDL_Event& event) { ui.queued.push_back(event); };
        services.is_context_capturing_input = [this] { return ui.capturing_input; };
        services.toggle_fullscreen = [this] { ++ui.fullscreen_toggles; };
        services.close_assign_players_modal = [this] { ++ui.modal_closes; };
        services.force_update_controls_page = [this] { ++ui.controls_refreshes; };
        services.get_joystick_deadzone = [this] { return deadzone; };
        dideveinput::set_services(std::move(services));
    }
    void TearDown() override {
        dideveinput::set_services({});
        dideveinput::reset_input_mapping();
        SDL_Quit();
    }

    // Hands every pending SDL event to the input mapping, as the UI tick does.
    void pump() { dideveinput::handle_events(); }

    // SDL's keyboard snapshot, written here as if keys were held.
    void hold_key(SDL_Scancode scancode, bool down) {
        int count = 0;
        const_cast<Uint8*>(SDL_GetKeyboardState(&count))[scancode] = down ? 1 : 0;
    }

    void send(SDL_Event event) { dideveinput::sdl_event_filter(nullptr, &event); }

    static SDL_Event key_down(SDL_Scancode scancode, uint16_t modifiers = 0, bool repeat = false) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = modifiers;
        event.key.repeat = repeat ? 1 : 0;
        return event;
    }
    static SDL_Event button_event(uint32_t type, SDL_JoystickID id, SDL_GameControllerButton button) {
        SDL_Event event{};
        event.type = type;
        event.cbutton.which = id;
        event.cbutton.button = static_cast<Uint8>(button);
        return event;
    }
    static SDL_Event axis_event(SDL_JoystickID id, SDL_GameControllerAxis axis, int16_t value) {
        SDL_Event event{};
        event.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.which = id;
        event.caxis.axis = static_cast<Uint8>(axis);
        event.caxis.value = value;
        return event;
    }

    UiLog ui;
    double deadzone = 5.0;
};

} // namespace input_test
