/*
 * Starts SDL, creates the program's window and watches the events that reach it. create_gfx has to
 * run before create_window, which needs the video subsystem and keeps its result in the variable
 * that app_window hands out. Two event watches pass events to the capture code and log window
 * changes. If SDL or the window fails to start, the process ends with SDL's error printed.
 */
#include <quarn/capture.hpp>
#include <quarn/content_services.hpp>
#include <quarn/device_services.hpp>
#include <quarn/platform.hpp>
#include <quarn/product.hpp>
#include <quarn/termination_signal.hpp>
#include <quarn/ui_tick.hpp>

#include <divederirid/error_handling.hpp>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {

SDL_Window* window = nullptr;

// Does not return, so the callers need no path for going on without SDL or a window.
[[noreturn]] void exit_error() { divederirid::error_handling::quick_exit("src/main/main", 132, "exit_error", 1); }

// SDL ignores what an event watch returns, so the 0 holds no event back. A watch is called as the
// event is added to the queue, on the thread that adds it.
int capture_watcher(void*, SDL_Event* event) {
    quarn::capture_event(*event);
    return 0;
}

int window_logger(void*, SDL_Event* event) {
    if (event->type != SDL_WINDOWEVENT) {
        return 0;
    }
    const SDL_WindowEvent& window_event = event->window;
    if (const char* name = quarn::window_event_name(window_event.event)) {
        std::fprintf(stderr, "[window] %s (%d, %d) at %u ms\n", name, window_event.data1, window_event.data2,
                     SDL_GetTicks());
    }
    // For a size change data1 is the width and data2 the height: 720 x 960 counts as portrait, 960
    // x 720 and a square do not.
    const bool portrait_size =
        window_event.event == SDL_WINDOWEVENT_SIZE_CHANGED && window_event.data2 > window_event.data1;
    if (window_event.event == SDL_WINDOWEVENT_FOCUS_GAINED || window_event.event == SDL_WINDOWEVENT_RESTORED ||
        portrait_size) {
        quarn::ios_keep_landscape();
    }
    return 0;
}

} // namespace

// Null marks an event without a name here, which window_logger then leaves out of the log. The
// names are literals, so callers may keep the pointer.
const char* quarn::window_event_name(uint8_t event) {
    switch (event) {
    case SDL_WINDOWEVENT_SHOWN:
        return "shown";
    case SDL_WINDOWEVENT_HIDDEN:
        return "hidden";
    case SDL_WINDOWEVENT_MOVED:
        return "moved";
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        return "size changed";
    case SDL_WINDOWEVENT_MINIMIZED:
        return "minimized";
    case SDL_WINDOWEVENT_MAXIMIZED:
        return "maximized";
    case SDL_WINDOWEVENT_RESTORED:
        return "restored";
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        return "focused";
    case SDL_WINDOWEVENT_FOCUS_LOST:
        return "unfocused";
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        return "display changed";
    default:
        return nullptr;
    }
}

// Null until create_window has run.
SDL_Window* quarn::app_window() { return window; }

void* create_gfx() {
    // The hints come before SDL_Init because the joystick drivers read theirs while starting. With
    // button labels off, a button is reported by its position, not by the letter printed on it.
    SDL_SetHint("SDL_GAMECONTROLLER_USE_BUTTON_LABELS", "0");
    SDL_SetHint("SDL_JOYSTICK_HIDAPI_PS4_RUMBLE", "1");
    SDL_SetHint("SDL_JOYSTICK_HIDAPI_PS5_RUMBLE", "1");
    SDL_SetHint("SDL_JOYSTICK_HIDAPI_PS4", "1");
    SDL_SetHint("SDL_JOYSTICK_HIDAPI_PS5", "1");
    SDL_SetHint("SDL_JOYSTICK_HIDAPI_PS5_PLAYER_LED", "1");
    SDL_SetHint("SDL_JOYSTICK_HIDAPI_SWITCH_PLAYER_LED", "1");
    SDL_SetHint("SDL_MOUSE_FOCUS_CLICKTHROUGH", "1");
    SDL_SetHint("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1");
    SDL_SetHint("SDL_ACCELEROMETER_AS_JOYSTICK", "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "Failed to initialize SDL2: %s\n", SDL_GetError());
        exit_error();
    }
    std::printf("SDL Video Driver: %s\n", SDL_GetCurrentVideoDriver());
    quarn::watch_termination_signals();
    quarn::controllers_init();
    quarn::watch_app_state();
    // Added before the window exists, so its first events are seen as well.
    SDL_AddEventWatch(capture_watcher, nullptr);
    SDL_AddEventWatch(window_logger, nullptr);
    return nullptr;
}

// On the desktop the window is a plain centred, resizable one that the
// renderer can draw into with Vulkan; the renderer reaches everything else
// (surface, size, display) through the SDL window the handle carries.
divederirid::renderer::WindowHandle create_window(void*) {
    // The defaults stand for whatever the variable does not supply: "800x600" replaces both, "800"
    // only the width, giving 800 x 720.
    int width = 960;
    int height = 720;
    if (const char* size = std::getenv("QUARN_WINDOW_SIZE")) {
        quarn::parse_window_size(size, width, height);
    }
    // The size is in screen coordinates; with high DPI allowed the drawable may have more pixels
    // than that.
    window = SDL_CreateWindow(quarn::program_name, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_VULKAN);
    if (window == nullptr) {
        std::fprintf(stderr, "Failed to create window: %s\n", SDL_GetError());
        exit_error();
    }
    quarn::touch_controls_init();
    quarn::window_created(window);
    quarn::ds_window_created(window);
    quarn::install_app_menu("Velmor");
    return {window, nullptr};
}
