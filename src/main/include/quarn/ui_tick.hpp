// The graphics callbacks the runtime runs on the UI thread: SDL and window
// set-up, and the UI tick, the product's main loop.
#pragma once

#include <divederirid/callbacks.hpp>

#include <atomic>
#include <cstdint>

struct SDL_Window;

void* create_gfx();
divederirid::renderer::WindowHandle create_window(void* gfx_data);
void update_gfx(void* gfx_data);

namespace quarn {

// The application window, once created.
SDL_Window* app_window();

// Width in the high 16 bits, height in the low 16; 0 = nothing pending.
extern std::atomic<uint32_t> wanted_size;
extern std::atomic<bool> wanted_centre;
// SDL ticks of the last party start; 0 = none pending.
extern std::atomic<uint32_t> party_started_at;

// Any thread: the next tick applies it.
void request_window_size(int width, int height, bool centre);
void window_size_update(SDL_Window* window);
void party_update();

// The window size from "%dx%d" text; what does not parse stays as it was.
void parse_window_size(const char* text, int& width, int& height);
// The name the window logger gives an event, or null when not logged.
const char* window_event_name(uint8_t event);
// Watches the app's move to the background and back: the game gets up to
// 2 s to hold before the renderer gives up the GPU.
void watch_app_state();

} // namespace quarn
