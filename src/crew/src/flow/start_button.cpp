/*
 * Reports whether Start is held on any of four ports, skipping empty ones; it gives the held
 * state, not a fresh press.
 */
#include "start_button.hpp"

#include <input/controllers.hpp>

#include <SDL.h>

namespace quarn::crew {

bool start_button_down() {
    for (int port = 0; port < 4; ++port) {
        SDL_GameController* pad = pad_on_port(port);
        if (pad != nullptr && SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_START) != 0)
            return true;
    }
    return false;
}

} // namespace quarn::crew
