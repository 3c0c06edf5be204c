/*
 * Turns SDL touch events into controller buttons and a stick. The event watch keeps a map of the
 * fingers that are down, and dideveute works out the held bits and the stick from that whole map
 * after a change. The controller poll merges the result into its caller's values through
 * touch_controls_read. The watch, the poll and the UI update share one Shared under its mutex;
 * action buttons bypass the bits and run as a finger lifts.
 */
#include "touch_state.hpp"

#include <input/services.hpp>
#include <input/touch_controls.hpp>

#include <divederirid/game_status.hpp>

#include <cmath>
#include <cstdio>

namespace quarn::touch {

std::atomic<bool> visible{false};
std::atomic<bool> pad_look{false};
std::atomic<bool> menu_open{false};
std::atomic<uint32_t> last_touch{0};
std::atomic<uint32_t> last_pad{0};
std::atomic<SDL_Window*> window{nullptr};

namespace {

constexpr int axis_press = 12001;
// Only the left of the window starts the stick.
constexpr float stick_side = 0.45f;

// The UI handles SDL's Escape key as the settings' toggle. The pushed keys
// come back through this watch, on this thread, and take no lock.
void open_settings() {
    for (const uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event key{};
        key.type = type;
        key.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        key.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&key);
    }
}

// Runs with the shared mutex held, from follow_finger. The mutex is not recursive, so an action
// must not lock it again on this thread.
void run_action(int action) {
    const InputServices& services = input_services();
    switch (action) {
    case action_settings:
        open_settings();
        break;
    case action_save:
        services.savestate_request(1);
        break;
    case action_load:
        services.savestate_request(2);
        break;
    case action_next_slot:
        services.savestate_slot_step(1);
        break;
    case action_redo:
        services.redo_request();
        break;
    default:
        break;
    }
}

bool card_took(const SDL_TouchFingerEvent& finger) {
    int width = 0;
    int height = 0;
    // The cards are hit in pixels, while the buttons use window coordinates; the two differ on a
    // high-density display. Without a window the size stays 0 and the tap lands at 0, 0.
    if (SDL_Window* shown = window.load())
        SDL_GetWindowSizeInPixels(shown, &width, &height);
    const float x = finger.x * static_cast<float>(width);
    const float y = finger.y * static_cast<float>(height);
    const InputServices& services = input_services();
    return services.toast_tap(x, y) || services.hints_tap(x, y);
}

void follow_finger(Shared& state, const SDL_Event& event) {
    const SDL_TouchFingerEvent& touch = event.tfinger;
    const Screen screen = screen_of(state);
    const Point point = {touch.x * screen.width, touch.y * screen.height};
    if (event.type == SDL_FINGERDOWN) {
        const int button = button_at(point, screen, state.on_screen);
        Finger finger{point.x, point.y, button, 0, 0};
        // A button wins over the stick. A finger that hits neither is still kept, with -1, so it
        // can press a button it slides on to.
        if (button < 0 && point.x < stick_side * screen.width)
            finger = {point.x, point.y, kind_stick, point.x, point.y};
        state.fingers[touch.fingerId] = finger;
        return;
    }
    // A finger dropped by a clear, say while a menu was open, stays ignored until it lands again.
    const auto known = state.fingers.find(touch.fingerId);
    if (known == state.fingers.end())
        return;
    if (event.type == SDL_FINGERUP) {
        const int kind = known->second.button;
        // An action needs the finger to lift over the button it landed on, so sliding off cancels
        // it. Stick and card fingers, 100 and 101, fail the range test.
        if (kind >= 0 && kind < button_count && button_at(point, screen, state.on_screen) == kind)
            run_action(buttons[kind].action);
        state.fingers.erase(known);
        return;
    }
    known->second.x = point.x;
    known->second.y = point.y;
}

int SDLCALL on_event(void*, SDL_Event* event) {
    Shared& state = shared();
    switch (event->type) {
    case SDL_WINDOWEVENT:
        if (event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            std::lock_guard lock(state.mutex);
            state.screen_w = std::max(1.0f, static_cast<float>(event->window.data1));
            state.screen_h = std::max(1.0f, static_cast<float>(event->window.data2));
        }
        return 1;
    case SDL_KEYDOWN:
    case SDL_CONTROLLERBUTTONDOWN:
        last_pad = SDL_GetTicks();
        return 1;
    case SDL_CONTROLLERAXISMOTION:
        if (std::abs(event->caxis.value) >= axis_press)
            last_pad = SDL_GetTicks();
        return 1;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        break;
    default:
        return 1;
    }
    last_touch = SDL_GetTicks();
    // The cards are asked before the lock is taken. The finger is stored so that dideveute skips
    // it and its release runs no action.
    if (event->type == SDL_FINGERDOWN && card_took(event->tfinger)) {
        std::lock_guard lock(state.mutex);
        state.fingers[event->tfinger.fingerId] = {0, 0, kind_card_tap, 0, 0};
        return 1;
    }
    std::lock_guard lock(state.mutex);
    if (menu_open || !divederirid::is_game_started())
        state.fingers.clear();
    else
        follow_finger(state, *event);
    dideveute(state);
    return 1;
}

} // namespace

Shared& shared() {
    // Never destroyed, so a watch called during exit still finds it.
    static auto* state = new Shared;
    return *state;
}

Screen screen_of(const Shared& state) { return {state.screen_w, state.screen_h, pad_look}; }

void dideveute(Shared& state) {
    const Screen screen = screen_of(state);
    const float radius = stick_radius(screen.pad_look) * screen.height;
    uint16_t bits = 0;
    float vx = 0;
    float vy = 0;
    state.base_x = -1;
    state.base_y = -1;
    for (auto& [id, finger] : state.fingers) {
        if (finger.button == kind_card_tap)
            continue;
        if (finger.button != kind_stick) {
            const int under = button_at({finger.x, finger.y}, screen, state.on_screen);
            if (under >= 0)
                bits |= buttons[under].mask;
            continue;
        }
        vx = (finger.x - finger.origin_x) / radius;
        vy = (finger.y - finger.origin_y) / radius;
        const float length = std::hypot(vx, vy);
        // Past full tilt the centre is dragged after the finger. With a radius of 150 and a finger
        // 300 to the right, vx goes from 2 to 1 and the centre moves 150 right, so turning back
        // takes effect at once.
        if (length > 1) {
            vx /= length;
            vy /= length;
            finger.origin_x = finger.x - vx * radius;
            finger.origin_y = finger.y - vy * radius;
        }
        state.base_x = finger.origin_x;
        state.base_y = finger.origin_y;
    }
    // Only new presses latch: held 8000 and bits C000 latch 4000. A tap that ends between two
    // polls is thus still read once.
    state.latched |= bits & ~state.held;
    if (bits != state.held)
        std::fprintf(stderr, "[touch] buttons %04X\n", bits);
    state.held = bits;
    state.stick_dx = vx;
    state.stick_dy = -vy;
}

} // namespace quarn::touch

using namespace quarn::touch;

void quarn::touch_controls_init() {
    SDL_SetHint("SDL_TOUCH_MOUSE_EVENTS", "1");
    SDL_AddEventWatch(on_event, nullptr);
}

// Buttons are merged in and the stick is written only when off centre, so values the caller
// already holds survive.
void quarn::touch_controls_read(uint16_t* buttons, float* x, float* y) {
    if (!visible)
        return;
    Shared& state = shared();
    std::lock_guard lock(state.mutex);
    *buttons |= state.held | state.latched;
    state.latched = 0;
    if (state.stick_dx != 0 || state.stick_dy != 0) {
        *x = state.stick_dx;
        *y = state.stick_dy;
    }
}

bool quarn::touch_controls_showing() { return visible; }
