/*
 * Turns polled controller state into single actions, once per UI tick. look_at_pads merges all
 * pads into one Held under pads_mutex, and the lock is released before any action fires.
 * check_hotkeys then compares that snapshot with what it remembered from the tick before, so an
 * action comes from a press and does not repeat while the button stays down. The remembered values
 * are plain globals, so the checks must all run on one thread.
 */
#include "hotkeys.hpp"

#include "pad_bindings.hpp"
#include "pads.hpp"

#include <input/port_input.hpp>
#include <input/services.hpp>

#include <dideveui/ui_state.hpp>

// Written on each tick by check_chords and atomic so that other threads may read it through the C
// function below.
std::atomic<bool> quarn::hotkey_held{false};

extern "C" bool quarn_hotkey_held() { return quarn::hotkey_held.load(); }

namespace quarn::ports {
namespace {

// The bit order is also the priority: when several chords start in the same tick, fire_chord runs
// the one with the lowest bit.
enum ChordBit : uint32_t {
    chord_save = 0x01,
    chord_load = 0x02,
    chord_slot_next = 0x04,
    chord_slot_previous = 0x08,
    chord_redo = 0x10,
    chord_ds_layout = 0x20,
    chord_screenshot = 0x40,
};

constexpr int trigger_threshold = 24000;
constexpr uint32_t development_hold_ms = 3000;

bool hotkey_before = false;
uint32_t down_before = 0;
bool fullscreen_was_down = false;
// The SDL tick at which both triggers were first seen down, with 0 meaning they are not held.
uint32_t both_since = 0;
bool fired = false;
bool r1_was = false;

struct Held {
    bool modifier = false;
    uint32_t chords = 0;
    bool fullscreen = false;
    bool both_triggers = false;
    bool r1 = false;
};

uint32_t chord_bits(SDL_GameController* controller) {
    const auto held = [controller](SDL_GameControllerButton button) { return button_held(controller, button); };
    const InputServices& services = input_services();
    uint32_t bits = 0;
    if (services.savestate_buttons()) {
        // When the shoulders act as triggers, the game's trigger bindings already read the
        // shoulder buttons, so save and load move to the analog triggers.
        const bool save = shoulders_are_triggers()
                              ? trigger_beyond(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, trigger_threshold)
                              : held(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        const bool load = shoulders_are_triggers()
                              ? trigger_beyond(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT, trigger_threshold)
                              : held(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
        if (save)
            bits |= chord_save;
        if (load)
            bits |= chord_load;
        if (held(SDL_CONTROLLER_BUTTON_B) || held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT))
            bits |= chord_slot_next;
        if (held(SDL_CONTROLLER_BUTTON_X) || held(SDL_CONTROLLER_BUTTON_DPAD_LEFT))
            bits |= chord_slot_previous;
    }
    if (held(SDL_CONTROLLER_BUTTON_Y) || held(SDL_CONTROLLER_BUTTON_DPAD_UP))
        bits |= chord_redo;
    if (held(SDL_CONTROLLER_BUTTON_START) && services.ds_active())
        bits |= chord_ds_layout;
    if (held(SDL_CONTROLLER_BUTTON_BACK))
        bits |= chord_screenshot;
    return bits;
}

bool fullscreen_chord(SDL_GameController* controller, unsigned setting) {
    if (setting == 0)
        return false;
    if (setting == 1) {
        return button_held(controller, SDL_CONTROLLER_BUTTON_LEFTSTICK) &&
               button_held(controller, SDL_CONTROLLER_BUTTON_RIGHTSTICK);
    }
    return button_held(controller, SDL_CONTROLLER_BUTTON_GUIDE);
}

Held look_at_pads() {
    const unsigned fullscreen_setting = input_services().fullscreen_button();
    Held held;
    std::lock_guard lock(pads_mutex);
    for (const Pad& pad : pads) {
        SDL_GameController* controller = pad.controller;
        // Chords count only from a pad that holds its own hotkey button, so a button on one pad
        // cannot complete a chord with the stick click of another.
        if (hotkey_down(controller)) {
            held.modifier = true;
            held.chords |= chord_bits(controller);
        }
        held.fullscreen |= fullscreen_chord(controller, fullscreen_setting);
        // Both triggers must be beyond the threshold on the same pad; one trigger on each of two
        // pads does not count.
        held.both_triggers |= trigger_beyond(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT, trigger_threshold) &&
                              trigger_beyond(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, trigger_threshold);
        held.r1 |= button_held(controller, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    }
    return held;
}

void fire_chord(uint32_t fresh) {
    const InputServices& services = input_services();
    // Isolates the lowest set bit: for fresh 0x05 the result is 0x01, so the save runs and the
    // slot step is dropped. The dropped chord does not follow on the next tick, because
    // check_chords has already recorded it as down.
    const uint32_t lowest = fresh & (~fresh + 1);
    // While a replay is open, only the screen layout and screenshot chords still act.
    const bool replay_open = services.replay_is_open();
    switch (lowest) {
    case chord_save:
        if (!replay_open)
            services.savestate_request(1);
        break;
    case chord_load:
        if (!replay_open)
            services.savestate_request(2);
        break;
    case chord_slot_next:
        if (!replay_open)
            services.savestate_slot_step(1);
        break;
    case chord_slot_previous:
        if (!replay_open)
            services.savestate_slot_step(-1);
        break;
    case chord_redo:
        if (!replay_open)
            services.redo_request();
        break;
    case chord_ds_layout:
        services.ds_screens_next();
        break;
    case chord_screenshot:
        services.capture_screenshot();
        break;
    default:
        break;
    }
}

void check_chords(const Held& held) {
    hotkey_held = held.modifier;
    // A chord is fresh only if the modifier was already held on the previous tick. Buttons that
    // were down before the stick click, or arrive in the same tick, are merely recorded in
    // down_before and must be released and pressed again to fire.
    const uint32_t fresh = held.modifier && hotkey_before ? held.chords & ~down_before : 0;
    down_before = held.modifier ? held.chords : 0;
    hotkey_before = held.modifier;
    if (fresh != 0)
        fire_chord(fresh);
}

void check_development_chord(const Held& held, bool menu_open) {
    if (!menu_open || !held.both_triggers) {
        both_since = 0;
        fired = false;
        return;
    }
    const uint32_t now = SDL_GetTicks();
    // A start at tick 0 is stored as 1, since 0 already means not held.
    if (both_since == 0)
        both_since = now == 0 ? 1 : now;
    // The unsigned difference stays right when the 32-bit tick counter wraps. The fired flag
    // limits a hold to one toggle until a trigger is let go or the menu closes.
    if (!fired && now - both_since >= development_hold_ms) {
        fired = true;
        input_services().toggle_development();
    }
}

} // namespace

void check_hotkeys() {
    const Held held = look_at_pads();
    const InputServices& services = input_services();
    if (held.fullscreen && !fullscreen_was_down)
        services.toggle_fullscreen();
    fullscreen_was_down = held.fullscreen;
    check_chords(held);
    const bool menu_open = dideveui::is_context_capturing_input();
    check_development_chord(held, menu_open);
    // The modifier is excluded because the right shoulder is also the save chord. r1_was is
    // updated whatever the outcome, so a shoulder already held when play mode 1 begins does not
    // open the replay.
    if (held.r1 && !r1_was && !held.modifier && services.play_mode() == 1 && !menu_open)
        services.replay_open();
    r1_was = held.r1;
}

} // namespace quarn::ports
