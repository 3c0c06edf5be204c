#include <quarn/ui_services.hpp>

#include <SDL.h>

#include <cstdio>

// Until the UI toolkit exists, the message box is SDL's own and the volume
// is the settings' default.
void dideveui::message_box(const char* text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Velmor", text, nullptr);
    std::printf("[ERROR] %s\n", text);
    std::fflush(stdout);
}

double dideveui::config::sound::get_main_volume() { return 100.0; }
