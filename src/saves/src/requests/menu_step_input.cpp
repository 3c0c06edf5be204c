#include <saves/redo_play.hpp>
#include <saves/requests.hpp>
#include <saves/savestate.hpp>

namespace quarn::savestate {

std::atomic<bool> offer_open{false};
std::atomic<bool> offer_pressed{false};
std::atomic<bool> offer_dismiss{false};
MenuStepPort menu_step_ports[4];

namespace {

constexpr uint16_t button_a = 0x8000;
constexpr uint16_t button_b = 0x4000;
constexpr uint16_t button_start = 0x1000;
constexpr uint16_t button_c_left = 0x0002;

// Longer than the capture's own passes take, so that the press goes to
// the game after its snapshot, or after the capture gave up.
constexpr int32_t step_wait_polls = 80;
constexpr int32_t release_polls = 4;

} // namespace
} // namespace quarn::savestate

using namespace quarn::savestate;

// A confirming A press in the menus is held back until the tick has kept the
// screen before it as a menu step (or 80 polls have passed), then given to
// the game as held for 4 polls. B on team select steps back instead, for
// as long as console RAM shows team select up.
extern "C" void quarn_menu_step_input(int32_t port, uint16_t* buttons) {
    if (port < 0 || port > 3 || buttons == nullptr)
        return;
    MenuStepPort& state = menu_step_ports[port];
    const uint16_t held = *buttons;
    const uint16_t pressed = held & ~state.prev;
    state.prev = held;
    const bool menus = in_menus;

    if ((held & button_c_left) == 0)
        state.eat_cl = 0;
    if (offer_open) {
        if (pressed & button_c_left) {
            state.eat_cl = 1;
            offer_pressed = true;
        } else if ((pressed & (button_b | button_start)) || (menus && (pressed & button_a))) {
            offer_dismiss = true;
        }
    }
    if (state.eat_cl)
        *buttons &= static_cast<uint16_t>(~button_c_left);

    if ((held & button_b) == 0)
        state.eat_b = 0;
    if ((pressed & button_b) && menus && menu_steps_on() && team_select_up) {
        state.eat_b = 1;
        redo_request = true;
    }
    if (state.eat_b)
        *buttons &= static_cast<uint16_t>(~button_b);

    if (state.releasing >= 1) {
        --state.releasing;
        *buttons |= button_a;
    } else if (state.waiting >= 1) {
        *buttons &= static_cast<uint16_t>(~button_a);
        if (step_capture && state.waiting < step_wait_polls) {
            ++state.waiting;
            return;
        }
        state.waiting = 0;
        state.releasing = release_polls;
    } else if ((pressed & button_a) && menus && menu_steps_on()) {
        step_capture = true;
        state.waiting = 1;
        *buttons &= static_cast<uint16_t>(~button_a);
    }
}
