#include <quarn/audio_output.hpp>

#include <SDL.h>

#include <cstdio>

// A Linux desktop without a sound device (a server, a container) plays
// silently through SDL's dummy driver rather than stopping at a message box
// nobody may be able to answer. A driver that cannot list its devices
// reports -1: its default device may well play, so it is no reason to fall
// back.
void quarn::audio::open_output() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "SDL audio init failed: %s\n", SDL_GetError());
    }
    if (SDL_GetNumAudioDevices(0) == 0 && SDL_AudioInit("dummy") == 0) {
        std::fprintf(stderr, "[audio] no output device; playing without sound\n");
    }
    if (!reset(48000)) {
        std::fprintf(stderr, "[audio] no audio output; playing without sound\n");
    }
}
