// The replay's keys, controller buttons, stick and pointer, as SDL delivers
// them. Closed, only F9 is taken (it opens the replay); while the game is
// stopping or the screen shows, every event is taken.
#include <presentation/replay_playback.hpp>
#include <presentation/replay_screen_state.hpp>

#include <SDL2/SDL.h>

extern "C" bool quarn_hotkey_held();

namespace {

using namespace quarn::replay;

// A key-up clears a held direction only while it still holds that one.
void release(std::atomic<int32_t>& held, int32_t direction) {
    // A failed exchange overwrites its first argument, hence the local copy. If Right is pressed,
    // then Left, then Right let go, held is -1 and not the expected 1, so Left stays held.
    int32_t expected = direction;
    held.compare_exchange_strong(expected, 0);
}

void key(const SDL_KeyboardEvent& event, PlaybackInput& input) {
    input.touched = true;
    const SDL_Scancode code = event.keysym.scancode;
    if (code == SDL_SCANCODE_RIGHT || code == SDL_SCANCODE_LEFT) {
        const int32_t direction = code == SDL_SCANCODE_RIGHT ? 1 : -1;
        if (event.type == SDL_KEYDOWN)
            input.held_keys = direction;
        else
            release(input.held_keys, direction);
        return;
    }
    // The arrows have returned by now. The other keys act once per press, so key-ups and the
    // repeats of a held key end here; otherwise a held Space would keep asking for play.
    if (event.type != SDL_KEYDOWN || event.repeat != 0)
        return;
    switch (code) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_SPACE:
        input.press_play = true;
        break;
    case SDL_SCANCODE_H:
        input.press_hide = true;
        break;
    case SDL_SCANCODE_S:
        // Only a request is left here; start_export_when_asked takes it later and begins the save.
        want_save = true;
        break;
    case SDL_SCANCODE_V:
        input.press_speed = true;
        break;
    case SDL_SCANCODE_BACKSPACE:
    case SDL_SCANCODE_F9:
        want_close = true;
        break;
    default:
        break;
    }
}

void button_down(uint8_t button, PlaybackInput& input) {
    // A press made while the hotkey is held is dropped before it counts as a touch. button_up has
    // no such check, so a direction held from before can still be released.
    if (quarn_hotkey_held())
        return;
    input.touched = true;
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        input.press_play = true;
        break;
    case SDL_CONTROLLER_BUTTON_B:
        input.press_speed = true;
        break;
    case SDL_CONTROLLER_BUTTON_X:
        want_close = true;
        break;
    case SDL_CONTROLLER_BUTTON_Y:
        want_save = true;
        break;
    case SDL_CONTROLLER_BUTTON_START:
        input.press_hide = true;
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        // The D-pad, the arrow keys and the stick each have their own held value, so letting go of
        // one does not clear another.
        input.held_dpad = -1;
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        input.held_dpad = 1;
        break;
    default:
        break;
    }
}

void button_up(uint8_t button, PlaybackInput& input) {
    input.touched = true;
    if (button == SDL_CONTROLLER_BUTTON_DPAD_LEFT)
        release(input.held_dpad, -1);
    else if (button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT)
        release(input.held_dpad, 1);
}

void stick(const SDL_ControllerAxisEvent& event, PlaybackInput& input) {
    if (event.axis != SDL_CONTROLLER_AXIS_LEFTX)
        return;
    // The division maps the axis to -1.0 up to just below 1.0. A direction needs more than half:
    // 16384 is exactly 0.5 and gives 0, while 16385 gives 1.
    const float value = static_cast<float>(event.value) / 32768.0F;
    const int32_t direction = value > 0.5F ? 1 : value < -0.5F ? -1 : 0;
    // The exchange returns the former direction, so only a change of direction counts as a touch
    // and a slightly drifting stick does not.
    if (input.held_stick.exchange(direction) != direction)
        input.touched = true;
}

} // namespace

extern "C" bool quarn_replay_event(const SDL_Event* event) {
    switch (static_cast<Screen>(screen.load())) {
    case Screen::closed:
        // F9 also closes the replay, so the repeats of a key still held after closing must not
        // open it again.
        if (event->type == SDL_KEYDOWN && event->key.repeat == 0 && event->key.keysym.scancode == SDL_SCANCODE_F9) {
            want_open = true;
            return true;
        }
        return false;
    case Screen::stopping:
        return true;
    case Screen::showing:
        break;
    }
    PlaybackInput& input = playback().input;
    switch (event->type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        key(event->key, input);
        break;
    case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN:
        input.touched = true;
        break;
    case SDL_CONTROLLERAXISMOTION:
        stick(event->caxis, input);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        button_down(event->cbutton.button, input);
        break;
    case SDL_CONTROLLERBUTTONUP:
        button_up(event->cbutton.button, input);
        break;
    default:
        break;
    }
    return true;
}
