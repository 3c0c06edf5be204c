/*
 * Turns a key name into a synthetic press and release on SDL's event queue, press first.
 */
#include "live_command_parts.hpp"

#include <SDL.h>

#include <cstdio>

namespace {

void push_key_event(uint32_t type, SDL_Scancode scancode) {
    SDL_Event event{};
    event.type = type;
    event.key.timestamp = SDL_GetTicks();
    event.key.windowID = 0;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = 0;
    event.key.keysym.scancode = scancode;
    // The key symbol comes from the current keyboard layout, so listeners by symbol and by
    // scancode both recognise the press. No modifier is ever set.
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    event.key.keysym.mod = KMOD_NONE;
    SDL_PushEvent(&event);
}

} // namespace

// The UI sees a press and a release as if the key had been typed.
void quarn::push_key(const std::string& name) {
    const SDL_Scancode scancode = SDL_GetScancodeFromName(name.c_str());
    if (scancode == SDL_SCANCODE_UNKNOWN) {
        std::fprintf(stderr, "[input] unknown key '%s'\n", name.c_str());
        return;
    }
    push_key_event(SDL_KEYDOWN, scancode);
    push_key_event(SDL_KEYUP, scancode);
}
