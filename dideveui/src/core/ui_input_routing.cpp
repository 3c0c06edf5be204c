// The draw hook's input work: the queued SDL events become pointer and key
// input of the document context "main", controller buttons and the left
// stick become key presses with repeat, the active input mode (mouse,
// keyboard, controller) is tracked and shown, and focus follows it.
#include "ui_state_internal.hpp"

#include <dideveui/config_modal.hpp>
#include <dideveui/file.hpp>
#include <dideveui/program_config.hpp>
#include <dideveui/general_tab.hpp>
#include <dideveui/ui_document.hpp>
#include <dideveui/ui_element.hpp>
#include <dideveui/ui_routing_hooks.hpp>
#include <dideveui/ui_state.hpp>

#include <lantern/frames/lantern_presentation_switches.hpp>

#include <dideveinput/input_state.hpp>
#include <dideveinput/players.hpp>
#include <dideveinput/profiles.hpp>
#include <divederirid/game_status.hpp>
#include <document/context.hpp>
#include <document/document.hpp>
#include <document/element.hpp>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <deque>
#include <mutex>

// True after a frame whose only input came from the keyboard. A frame without input leaves it as
// it was.
std::atomic<bool> quarn_keyboard_last{false};

namespace dideveui {

namespace {

using Clock = std::chrono::steady_clock;
// A controller key pressed at 0 ms repeats at 500, 550, 600 ms and so on, with at most one repeat
// a frame.
constexpr auto first_repeat = std::chrono::milliseconds(500);
constexpr auto next_repeat = std::chrono::milliseconds(50);

std::mutex queue_mutex;
std::deque<SDL_Event> event_queue;
RoutingHooks hooks;

// The one controller key that repeats, 0 for none. A newer press takes its place even while the
// older button is still held.
SDL_Keycode latest_controller_key = 0;
Clock::time_point latest_key_repeat;

// Pointer and stick motion and the release of keys or controller buttons are queued as well, but
// do not wake the UI by themselves; they are handled when the next frame comes.
bool wakes_the_ui(uint32_t type) {
    switch (type) {
    case SDL_WINDOWEVENT:
    case SDL_KEYDOWN:
    case SDL_TEXTEDITING:
    case SDL_TEXTINPUT:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
        return true;
    default:
        return false;
    }
}

bool hotkey_held() { return hooks.hotkey_held != nullptr && hooks.hotkey_held(); }

// A controller's buttons and stick that the product holds back press
// nothing, not even the settings toggle.
bool held_back(const SDL_Event& event) {
    if (hooks.held_back == nullptr)
        return false;
    switch (event.type) {
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        return hooks.held_back(event.cbutton.which);
    case SDL_CONTROLLERAXISMOTION:
        return hooks.held_back(event.caxis.which);
    default:
        return false;
    }
}

doc::Key convert_sdl_to_rml(SDL_Keycode key) { return doc::key_from_sdl_keycode(key); }

// The profile's bindings come first: rows in map order, two slots each, and the first match wins.
// The D-pad meanings below apply only when no binding names the button or there is no profile. A
// result of 0 means the button has no key.
SDL_Keycode cont_button_to_key(const SDL_ControllerButtonEvent& button) {
    int profile = dideveinput::profiles::get_sp_controller_profile_index();
    if (!dideveinput::players::is_single_player_mode()) {
        SDL_GameController* controller = dideveinput::get_controller_from_joystick_id(button.which);
        profile = dideveinput::profiles::get_controller_profile_index_from_sdl_controller(controller);
    }
    if (profile >= 0) {
        for (const menu_action_mapping::KeyMap& row : menu_action_mapping::key_maps()) {
            for (size_t slot = 0; slot < 2; slot++) {
                const dideveinput::InputField& field =
                    dideveinput::profiles::get_input_binding(profile, row.input, slot);
                if (field.input_type == uint32_t(dideveinput::InputType::ControllerButton) &&
                    field.input_id == button.button)
                    return row.controller_key;
            }
        }
    }
    switch (button.button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return SDLK_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return SDLK_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return SDLK_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return SDLK_RIGHT;
    default:
        return 0;
    }
}

SDL_Keycode cont_axis_to_key(const SDL_ControllerAxisEvent& axis, float value) {
    if (axis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        return value >= 0 ? SDLK_RIGHT : SDLK_LEFT;
    // SDL's vertical stick axis grows downwards, so a negative value means up.
    if (axis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        return value < 0 ? SDLK_UP : SDLK_DOWN;
    return 0;
}

// Whether binding slot 0 or 1 of the menu toggle names the event's button.
bool is_toggle_button(const SDL_ControllerButtonEvent& button) {
    int profile = dideveinput::profiles::get_sp_controller_profile_index();
    if (!dideveinput::players::is_single_player_mode()) {
        SDL_GameController* controller = dideveinput::get_controller_from_joystick_id(button.which);
        profile = dideveinput::profiles::get_controller_profile_index_from_sdl_controller(controller);
    }
    if (profile < 0)
        return false;
    for (size_t slot = 0; slot < 2; slot++) {
        const dideveinput::InputField& field =
            dideveinput::profiles::get_input_binding(profile, dideveinput::GameInput::TOGGLE_MENU, slot);
        if (field.input_type == uint32_t(dideveinput::InputType::ControllerButton) && field.input_id == button.button)
            return true;
    }
    return false;
}

// Press and release go out together, so the document never sees the key held; holding is imitated
// by the repeat timer that starts here.
void press_controller_key(doc::Context& context, SDL_Keycode key) {
    context.process_key_down(convert_sdl_to_rml(key));
    context.process_key_up(convert_sdl_to_rml(key));
    latest_controller_key = key;
    latest_key_repeat = Clock::now() + first_repeat;
}

// SDL counts left, middle, right as 1, 2, 3, the document as 0, 2, 1. Every other button becomes 0
// as well.
uint32_t mouse_button(uint8_t button) { return button == SDL_BUTTON_RIGHT ? 1 : button == SDL_BUTTON_MIDDLE ? 2 : 0; }

// The document context's side of the SDL backend: pointer, wheel, keys and
// text.
void forward_to_context(doc::Context& context, const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        context.process_mouse_move(float(event.motion.x), float(event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
        // The pointer is moved first so the press lands at the event's own place, even if
        // route_event held back the motion that led there.
        context.process_mouse_move(float(event.button.x), float(event.button.y));
        context.process_mouse_button_down(doc::MouseButton(mouse_button(event.button.button)));
        break;
    case SDL_MOUSEBUTTONUP:
        context.process_mouse_move(float(event.button.x), float(event.button.y));
        context.process_mouse_button_up(doc::MouseButton(mouse_button(event.button.button)));
        break;
    case SDL_MOUSEWHEEL:
        context.process_mouse_wheel(float(-event.wheel.y));
        break;
    case SDL_KEYDOWN:
        context.process_key_down(convert_sdl_to_rml(event.key.keysym.sym));
        break;
    case SDL_KEYUP:
        context.process_key_up(convert_sdl_to_rml(event.key.keysym.sym));
        break;
    case SDL_TEXTINPUT:
        context.process_text_input(event.text.text);
        break;
    default:
        break;
    }
}

// SDL reports positions in window points, the context works in pixels. In a window 800 points and
// 1600 pixels wide, x 300 becomes 600. With no window under the pointer, or one of no size, the
// event stays as it is.
void scale_to_pixels(SDL_Event& event) {
    SDL_Window* window = SDL_GetMouseFocus();
    if (window == nullptr)
        return;
    int points_w = 0, points_h = 0, pixels_w = 0, pixels_h = 0;
    SDL_GetWindowSize(window, &points_w, &points_h);
    SDL_GetWindowSizeInPixels(window, &pixels_w, &pixels_h);
    if (points_w <= 0 || points_h <= 0 || (points_w == pixels_w && points_h == pixels_h))
        return;
    auto scale_x = [&](int32_t& x) { x = int32_t(int64_t(x) * pixels_w / points_w); };
    auto scale_y = [&](int32_t& y) { y = int32_t(int64_t(y) * pixels_h / points_h); };
    if (event.type == SDL_MOUSEMOTION) {
        scale_x(event.motion.x);
        scale_y(event.motion.y);
        scale_x(event.motion.xrel);
        scale_y(event.motion.yrel);
    } else {
        scale_x(event.button.x);
        scale_y(event.button.y);
    }
}

// Gathered over all events of one frame. non_mouse is raised by keys and the controller alike and,
// when set together with mouse, wins in update_primary_input.
struct FrameInput {
    bool keyboard = false;
    bool controller = false;
    bool mouse = false;
    bool non_mouse = false;
};

// Routes one event; false when it skips the general forwarding.
bool route_event(UIState& state, SDL_Event& event, FrameInput& input, bool capturing_input, bool capturing_mouse) {
    doc::Context& context = *state.context;
    switch (event.type) {
    case SDL_KEYDOWN:
        // Done before the caller forwards the key, so that it reaches an element of the top
        // document.
        if (capturing_input)
            state.restore_focus();
        // Escape is forwarded but not counted as keyboard use, so it alone does not change the
        // input mode.
        if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE)
            return true;
        if (event.key.keysym.scancode == SDL_SCANCODE_F8 && config::general::is_created() &&
            config::general::get_debug_mode_enabled())
            std::fputs("[ui] the document debugger is not part of this build\n", stderr);
        input.keyboard = true;
        input.non_mouse = true;
        return true;
    case SDL_MOUSEMOTION: {
        // The pointer's place when the window first learns of it is no use
        // of the mouse, nor a hover: it only becomes the place later moves
        // count from, and the focus alone shows what is chosen.
        if (!state.mouse_position_known) {
            state.mouse_position_known = true;
            state.last_mouse_position[0] = event.motion.x;
            state.last_mouse_position[1] = event.motion.y;
            return false;
        }
        // A pointer that has not moved far enough to be taken for the
        // mouse's use hovers nothing either: the keys' focus alone shows.
        int dx = event.motion.x - state.last_mouse_position[0];
        int dy = event.motion.y - state.last_mouse_position[1];
        // A move of 60 by 80 is exactly 100 and counts. The stored position stays put below that,
        // so slow steps in one direction add up until they are enough.
        if (!state.mouse_active && std::hypot(double(dx), double(dy)) < 100)
            return false;
        state.last_mouse_position[0] = event.motion.x;
        state.last_mouse_position[1] = event.motion.y;
        if (state.controller_active)
            return true;
        input.mouse = true;
        if (capturing_mouse)
            forward_to_context(context, event);
        // It has been forwarded above if the mouse is captured, and true would let the caller send
        // it again.
        return false;
    }
    case SDL_MOUSEBUTTONDOWN:
        input.mouse = true;
        [[fallthrough]];
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        if (capturing_mouse)
            forward_to_context(context, event);
        return false;
    case SDL_CONTROLLERAXISMOTION: {
        // Only the left stick's axes, 0 and 1, pass, which also keeps the index into stick_held in
        // range.
        if (event.caxis.axis > SDL_CONTROLLER_AXIS_LEFTY)
            return true;
        float value = float(event.caxis.value) / 32768.0f;
        SDL_Keycode key = cont_axis_to_key(event.caxis, value);
        bool& held = state.stick_held[event.caxis.axis];
        // Two thresholds keep a shaky stick from pressing again and again: 20000 gives 0.61 and
        // presses, 10000 gives 0.31 and changes nothing, 4000 gives 0.12 and releases.
        if (std::fabs(value) > 0.5f) {
            input.controller = true;
            if (!held) {
                // Set even when no context captures input, so a stick already pushed does not
                // press a key the moment a menu opens.
                held = true;
                if (capturing_input) {
                    state.restore_focus();
                    press_controller_key(context, key);
                }
            }
            input.non_mouse = true;
        } else if (std::fabs(value) < 0.15f && held) {
            held = false;
            bool x_axis = event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
            SDL_Keycode first = x_axis ? SDLK_LEFT : SDLK_UP;
            SDL_Keycode second = x_axis ? SDLK_RIGHT : SDLK_DOWN;
            // Near the centre the sign no longer tells which way the stick was pushed, so both
            // keys of this axis end the repeat; a key of the other axis goes on.
            if (latest_controller_key == first || latest_controller_key == second)
                latest_controller_key = 0;
        }
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN: {
        SDL_Keycode key = cont_button_to_key(event.cbutton);
        if (key != 0 && capturing_input) {
            state.restore_focus();
            press_controller_key(context, key);
        }
        input.controller = true;
        input.non_mouse = true;
        return true;
    }
    case SDL_USEREVENT:
        // Marks an axis as held, so the stick has to come back below 0.15 before it can press a
        // key.
        if (event.user.code == 0 || event.user.code == 1)
            state.stick_held[event.user.code] = true;
        return true;
    default:
        return true;
    }
}

// Goes by what was shown before the frame's events, so one frame can either close the settings or
// open them, never both.
void toggle_settings(const SDL_Event& event, bool settings_shown_at_start) {
    bool button = event.type == SDL_CONTROLLERBUTTONDOWN;
    if (settings_shown_at_start) {
        // Asked again, because an earlier event of the same frame may have closed them.
        if (button && !hotkey_held() && is_context_shown(config::get_config_context_id()) &&
            is_toggle_button(event.cbutton))
            config::close();
        return;
    }
    if (!divederirid::is_game_started() || (hooks.own_screen_up != nullptr && hooks.own_screen_up()))
        return;
    bool escape = event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_ESCAPE;
    if ((button && !hotkey_held() && is_toggle_button(event.cbutton)) || escape)
        config::open();
}

} // namespace

void set_routing_hooks(const RoutingHooks& routing_hooks) { hooks = routing_hooks; }

void queue_event(const SDL_Event& event) {
    // Input that came while a file dialog is open was meant for it; the
    // frame may come only after the dialog has closed.
    if (file::is_file_dialog_open() && event.type != SDL_WINDOWEVENT)
        return;
    {
        std::lock_guard lock(queue_mutex);
        event_queue.push_back(event);
    }
    if (wakes_the_ui(event.type))
        quarn_ds_ui_wake();
}

bool try_deque_event(SDL_Event& event) {
    // The event is copied out under the lock and handled without it, so a handler may queue more
    // events meanwhile.
    std::lock_guard lock(queue_mutex);
    if (event_queue.empty())
        return false;
    event = event_queue.front();
    event_queue.pop_front();
    return true;
}

void apply_background_input_mode() {
    // last starts as false, which is also a real setting; applied makes sure the first call sets
    // the hint even then.
    static bool applied = false;
    static bool last = false;
    // A product without the General tab has background input off.
    bool enabled = config::general::is_created() && config::general::get_background_input_mode_enabled();
    if (applied && enabled == last)
        return;
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, enabled ? "1" : "0");
    applied = true;
    last = enabled;
}

// The UI state must exist, as ui_state is used unchecked. Drains the queue, sends a due key
// repeat, then updates input mode and focus from what the whole frame brought.
void route_ui_events() {
    UIState& state = *ui_state;
    // Keys meant for an open file dialog never act on the screen behind
    // it: a second Return would ask for a second dialog.
    if (file::is_file_dialog_open()) {
        SDL_Event dropped;
        while (try_deque_event(dropped)) {
        }
        // The release of the repeating button may be among the dropped events, so the repeat is
        // ended here.
        latest_controller_key = 0;
        return;
    }
    ContextId settings = config::get_config_context_id();
    bool settings_shown = settings != ContextId{} && is_context_shown(settings);
    bool input_disabled = dideveinput::all_input_disabled();
    FrameInput input;
    SDL_Event event;
    while (try_deque_event(event)) {
        if (held_back(event))
            continue;
        if (event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP)
            scale_to_pixels(event);
        // Asked for each event, since an earlier one may have opened or closed a context.
        bool capturing_input = is_context_capturing_input();
        bool capturing_mouse = is_context_capturing_mouse();
        if (event.type == SDL_CONTROLLERBUTTONUP && cont_button_to_key(event.cbutton) == latest_controller_key)
            latest_controller_key = 0;
        bool forward = true;
        if (!input_disabled)
            forward = route_event(state, event, input, capturing_input, capturing_mouse);
        bool controller_button = event.type == SDL_CONTROLLERBUTTONDOWN || event.type == SDL_CONTROLLERBUTTONUP;
        if (forward && capturing_input && !(controller_button && hotkey_held()))
            forward_to_context(*state.context, event);
        toggle_settings(event, settings_shown);
    }
    // The due time moves on from itself, not from now: a repeat due at 500 ms and sent at 520
    // leaves the next at 550.
    if (latest_controller_key != 0 && Clock::now() >= latest_key_repeat) {
        state.context->process_key_down(convert_sdl_to_rml(latest_controller_key));
        state.context->process_key_up(convert_sdl_to_rml(latest_controller_key));
        latest_key_repeat += next_repeat;
    }
    // Without input in this frame the last mode stands. Controller input makes the controller
    // active even if mouse or keys came too.
    if (input.keyboard || input.controller || input.mouse) {
        note_input_for_pulse();
        state.controller_active = input.controller;
        quarn_keyboard_last = input.keyboard && !input.controller && !input.mouse;
    }
    // This order matters: update_focus reads the mouse_changed that update_primary_input sets.
    state.update_primary_input(input.mouse, input.non_mouse);
    state.update_focus(input.mouse, input.non_mouse);
}

// Other input beats the mouse when both come in one frame. mouse_changed is true only after the
// call that switches the mode.
void UIState::update_primary_input(bool mouse_input, bool non_mouse_input) {
    mouse_changed = false;
    if (non_mouse_input || mouse_input) {
        if (non_mouse_input && mouse_active) {
            // What the pointer lay over is no longer drawn as chosen beside
            // the focus the keys move, nor described.
            mouse_active = false;
            mouse_changed = true;
            context->process_mouse_leave();
        } else if (!non_mouse_input && !mouse_active) {
            mouse_active = true;
            mouse_changed = true;
        }
        // Until the first input the cursor is left alone; from then on its state is set on every
        // call.
        input_seen = true;
        set_cursor_visible(mouse_active);
    } else if (input_seen) {
        set_cursor_visible(mouse_active);
    }
    ContextDetails* top = topmost_mouse_capturing();
    if (top == nullptr || top->document == nullptr)
        return;
    if (doc::Element* window = top->document->get_element_by_id("window")) {
        // The attribute mirrors mouse_active for the top document and is touched only when the two
        // differ.
        bool marked = window->has_attribute("mouse-active");
        if (mouse_active && !marked)
            window->set_attribute("mouse-active", "");
        else if (!mouse_active && marked)
            window->remove_attribute("mouse-active");
    }
}

// Gives the top document a focus if it has lost it. The choice goes to the element focused last if
// it can still take focus, then the context's autofocus element, then the first tab stop with an
// autofocus attribute, then the first tab stop of all.
void UIState::restore_focus() {
    ContextDetails* top = topmost_mouse_capturing();
    if (top == nullptr)
        return;
    doc::Element* focused = context->focus_element();
    bool focus_lost = focused == nullptr || focused == top->document || focused->owner_document() != top->document;
    if (!focus_lost)
        return;
    ContextId id = top->context;
    id.open();
    Element* last = id.get_last_focused_element();
    if (last != nullptr && last->is_focusable()) {
        last->focus();
    } else if (Element* autofocus = id.get_autofocus_element()) {
        autofocus->focus();
    } else {
        doc::Element* first = context->next_tab_element(top->document, true);
        // The walk goes once round the tab order and ends at null or back at its start, in which
        // case first still is the first tab stop.
        for (doc::Element* walk = first; walk != nullptr;) {
            if (walk->has_attribute("autofocus")) {
                first = walk;
                break;
            }
            walk = context->next_tab_element(walk, true);
            if (walk == first)
                break;
        }
        if (first != nullptr)
            context->set_focus(first);
    }
    id.close();
}

void UIState::update_focus(bool, bool non_mouse_input) {
    if (non_mouse_input) {
        restore_focus();
        return;
    }
    ContextDetails* top = topmost_mouse_capturing();
    if (top == nullptr || top->context.focus_always_shown())
        return;
    if (controller_active)
        return;
    // Only the switch to the mouse blurs; focus that a later click gives is left alone.
    if (mouse_active && mouse_changed) {
        if (doc::Element* focused = context->focus_element())
            focused->blur();
    }
}

bool get_cont_active() {
    std::lock_guard lock(ui_state_mutex);
    return ui_state && ui_state->controller_active;
}

void set_cont_active(bool active) {
    std::lock_guard lock(ui_state_mutex);
    if (ui_state)
        ui_state->controller_active = active;
}

bool get_keyboard_last() { return quarn_keyboard_last; }

void activate_mouse() {
    std::lock_guard lock(ui_state_mutex);
    if (!ui_state)
        return;
    // Acts like a frame with mouse input only, without an event in the queue.
    ui_state->update_primary_input(true, false);
    ui_state->update_focus(true, false);
}

} // namespace dideveui
