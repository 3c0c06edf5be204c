/*
 * Plays scripted input through up to five SDL virtual controllers. init_virtual_pads sizes the
 * slot table from QUARN_VIRTUAL_PADS and asks for the pads, carry_out_virtual_pad_request attaches
 * or detaches one, and feed_virtual_pads copies the script into the devices. The table's size is
 * also the switch: while it is empty, requests are turned away and nothing is fed.
 */
#include "pads.hpp"
#include "requests.hpp"
#include "virtual_joystick.hpp"

#include <input/controllers.hpp>
#include <input/services.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace quarn::ports {
namespace {

// Five slots when asked for: one more than there are ports, so the fifth
// pad shows what a controller without a port does.
constexpr int max_virtual_pads = 5;

// Pad number n lives in slot n - 1, null while it is detached. Only init_virtual_pads sets the
// size.
std::vector<SDL_Joystick*> virtual_pads;

struct ButtonFeed {
    int sdl_button;
    uint16_t bits;
};

// SDL button numbers, from the console bits of the scripted state; bits
// 0x0080 and 0x0040 are the right stick click and right shoulder.
constexpr ButtonFeed button_feeds[] = {
    {SDL_CONTROLLER_BUTTON_A, 0x8000},          {SDL_CONTROLLER_BUTTON_X, 0x4000},
    {SDL_CONTROLLER_BUTTON_START, 0x1000},      {SDL_CONTROLLER_BUTTON_DPAD_UP, 0x0800},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0x0400},  {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0x0200},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0x0100}, {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0x0020},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 0x0080}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0x0040},
};

// Folds two opposite C buttons into one axis. With both held the positive one wins, and -32767
// keeps the two directions equally strong.
Sint16 c_axis(uint16_t buttons, uint16_t positive, uint16_t negative) {
    if (buttons & positive)
        return 32767;
    return buttons & negative ? -32767 : 0;
}

void feed(SDL_Joystick* joystick, int port) {
    uint16_t buttons = 0;
    float x = 0;
    float y = 0;
    bool active = false;
    input_services().dev_scripted_state(port, &buttons, &x, &y, &active);
    for (const ButtonFeed& button : button_feeds)
        SDL_JoystickSetVirtualButton(joystick, button.sdl_button, (buttons & button.bits) != 0);
    // 0x2000 and 0x0010 are plain on/off bits, but SDL has the triggers as axes, so they are
    // written as full travel or zero.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, buttons & 0x2000 ? 32767 : 0);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, buttons & 0x0010 ? 32767 : 0);
    set_virtual_stick(joystick, SDL_CONTROLLER_AXIS_LEFTX, x);
    // SDL's Y axis grows downward, so the sign is turned: a scripted y of 1 is written as -32767.
    set_virtual_stick(joystick, SDL_CONTROLLER_AXIS_LEFTY, -y);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTX, c_axis(buttons, 0x0001, 0x0002));
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTY, c_axis(buttons, 0x0004, 0x0008));
}

} // namespace

void init_virtual_pads() {
    const char* count = std::getenv("QUARN_VIRTUAL_PADS");
    if (count == nullptr)
        return;
    const int wanted = std::atoi(count);
    // The slots have to exist before the requests below, because a number beyond the table is
    // dropped. Text that is no number counts as 0, -3 is clamped to 0, and 9 gives five slots.
    virtual_pads.assign(static_cast<size_t>(std::clamp(wanted, 0, max_virtual_pads)), nullptr);
    for (int number = 1; number <= std::min(wanted, max_virtual_pads); number++)
        quarn::dev_virtual_pad(true, number);
}

void carry_out_virtual_pad_request(bool add, int number) {
    if (number < 1 || number > static_cast<int>(virtual_pads.size()))
        return;
    // A reference, so the branches below change the table itself. Adding to a filled slot or
    // removing from an empty one does nothing, and a failed attach leaves null, so a later request
    // can try again.
    SDL_Joystick*& slot = virtual_pads[static_cast<size_t>(number - 1)];
    if (add && slot == nullptr) {
        slot = attach_virtual_pad(("Quarn virtual pad " + std::to_string(number)).c_str());
        if (slot == nullptr)
            std::fprintf(stderr, "[pads] virtual pad failed: %s\n", SDL_GetError());
    } else if (!add && slot != nullptr) {
        detach_virtual_pad(slot);
        slot = nullptr;
    }
}

void feed_virtual_pads() {
    std::lock_guard lock(pads_mutex);
    for (SDL_Joystick* joystick : virtual_pads) {
        if (joystick == nullptr)
            continue;
        const SDL_JoystickID instance_id = SDL_JoystickInstanceID(joystick);
        // The script is kept per port, so the port that holds the pad decides what it plays, not
        // the pad's number. A pad that no port holds is not fed.
        for (int port = 0; port < port_count; port++) {
            if (port_pad[port] == instance_id)
                feed(joystick, port);
        }
    }
}

} // namespace quarn::ports
