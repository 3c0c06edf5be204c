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

namespace dideveui_test {

// The input mapping hands the UI its events, as the program installs it.
inline void route_input_to_ui()
{
    dideveinput::Services services;
    dideveui::fill_input_services(services);
    services.queue_event = [](const SDL_Event& event) { dideveui::queue_event(event); };
    dideveinput::set_services(std::move(services));
}

// One frame of the present thread, after SDL's pending events went through
// the input mapping as the UI tick hands them over.
inline void ui_frame()
{
    dideveinput::handle_events();
    dideveui::draw_hook(nullptr, nullptr);
}

inline void push_key_event(uint32_t type, SDL_Keycode key)
{
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

// A key pressed and released, and the frame that routes it.
inline void press_key(SDL_Keycode key)
{
    push_key_event(SDL_KEYDOWN, key);
    push_key_event(SDL_KEYUP, key);
    ui_frame();
}

// A controller button pressed in one frame and released in the next, as a
// quick press spans the frames of a running UI.
inline void press_button(input_test::VirtualPad& pad, SDL_GameControllerButton button)
{
    pad.set_button(button, true);
    ui_frame();
    pad.set_button(button, false);
    ui_frame();
}

} // namespace dideveui_test
