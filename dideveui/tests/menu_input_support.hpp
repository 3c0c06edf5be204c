// Menu input as a person gives it: keys as SDL reports them and buttons of
// a virtual game controller go through the input mapping's event handling
// into the UI's queue, and the UI's frame routes them to the focused
// element. Nothing is clicked or handed to an element directly.
#pragma once

#include "sdl_fixture.hpp"

#include <dideveinput/input_events.hpp>
#include <dideveinput/services.hpp>
#include <dideveui/input_mapping_services.hpp>
#include <dideveui/ui_render_hooks.hpp>
#include <dideveui/ui_state.hpp>

#include <SDL.h>

#include <cstdlib>
#include <memory>

namespace dideveui_test {

// The input mapping hands the UI its events, as the program installs it.
inline void route_input_to_ui() {
    dideveinput::Services services;
    dideveui::fill_input_services(services);
    services.queue_event = [](const SDL_Event& event) { dideveui::queue_event(event); };
    dideveinput::set_services(std::move(services));
}

// One frame of the present thread, after SDL's pending events went through
// the input mapping as the UI tick hands them over.
inline void ui_frame() {
    dideveinput::handle_events();
    dideveui::draw_hook(nullptr, nullptr);
}

inline void push_key_event(uint32_t type, SDL_Keycode key) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

// A key pressed and released, and the frame that routes it.
inline void press_key(SDL_Keycode key) {
    push_key_event(SDL_KEYDOWN, key);
    push_key_event(SDL_KEYUP, key);
    ui_frame();
}

// A controller button pressed in one frame and released in the next, as a
// quick press spans the frames of a running UI.
inline void press_button(input_test::VirtualPad& pad, SDL_GameControllerButton button) {
    pad.set_button(button, true);
    ui_frame();
    pad.set_button(button, false);
    ui_frame();
}

// The menu inputs, and what the keyboard and the controller's default
// bindings give for each.
enum class Menu { Up, Down, Left, Right, Accept, Apply, Back, TabLeft, TabRight };

struct MenuInput {
    SDL_Keycode key;
    SDL_GameControllerButton button;
};

inline MenuInput input_of(Menu menu) {
    switch (menu) {
    case Menu::Up:
        return {SDLK_UP, SDL_CONTROLLER_BUTTON_DPAD_UP};
    case Menu::Down:
        return {SDLK_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN};
    case Menu::Left:
        return {SDLK_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT};
    case Menu::Right:
        return {SDLK_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
    case Menu::Accept:
        return {SDLK_RETURN, SDL_CONTROLLER_BUTTON_A};
    case Menu::Apply:
        return {SDLK_f, SDL_CONTROLLER_BUTTON_Y};
    case Menu::Back:
        return {SDLK_BACKSPACE, SDL_CONTROLLER_BUTTON_B};
    case Menu::TabLeft:
        return {SDLK_PAGEUP, SDL_CONTROLLER_BUTTON_LEFTSHOULDER};
    case Menu::TabRight:
        return {SDLK_PAGEDOWN, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER};
    }
    return {};
}

enum class Device { Keyboard, Controller };

inline constexpr Device devices[] = {Device::Keyboard, Device::Controller};

inline const char* name_of(Device device) { return device == Device::Keyboard ? "keyboard" : "controller"; }

// A menu input given by the keyboard or by the controller.
inline void press_menu(Menu menu, Device device, input_test::VirtualPad& pad) {
    const MenuInput input = input_of(menu);
    if (device == Device::Keyboard)
        press_key(input.key);
    else
        press_button(pad, input.button);
}

// SDL with a virtual game controller and the input mapping handing the UI
// its events, for the length of a test.
class MenuInputScope {
public:
    MenuInputScope() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
        route_input_to_ui();
        pad_ = std::make_unique<input_test::VirtualPad>();
        dideveinput::handle_events();
        // Triggers rest at their low end, as a real pad's do.
        pad_->set_axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
        pad_->set_axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
        dideveinput::handle_events();
    }
    ~MenuInputScope() {
        pad_.reset();
        dideveinput::handle_events();
        dideveinput::set_services({});
        SDL_Quit();
        ::unsetenv("SDL_VIDEODRIVER");
    }
    MenuInputScope(const MenuInputScope&) = delete;
    MenuInputScope& operator=(const MenuInputScope&) = delete;

    input_test::VirtualPad& pad() { return *pad_; }

private:
    std::unique_ptr<input_test::VirtualPad> pad_;
};

} // namespace dideveui_test
