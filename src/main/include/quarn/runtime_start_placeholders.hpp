// The runtime's front door as the shell uses it: starting the runtime with
// the application's tables, starting the game, quitting. The runtime's own
// start replaces this header and its placeholder when it lands.
#pragma once

#include <dideve/version.hpp>
#include <divederirid/error_handling.hpp>
#include <divederirid/threads.hpp>

#include <cstdint>
#include <string>

namespace divederirid::renderer {

// Both words zero while no window exists.
struct WindowHandle {
    void* window = nullptr;
    void* view = nullptr;
};

// The origin register as the video thread latched it last.
uint32_t get_vi_origin_now();

} // namespace divederirid::renderer

namespace divederirid {

struct gfx_callbacks_t {
    void* (*create_gfx)() = nullptr;
    renderer::WindowHandle (*create_window)(void* gfx_data) = nullptr;
    void (*update_gfx)(void* gfx_data) = nullptr;
};

bool is_game_started();
// Safe from any thread.
void quit();

} // namespace divederirid

// Sets the video mode from the game's mode record at `mode`.
void osViSetMode(uint8_t* rdram, uint32_t mode);

namespace dideve {

// Runs the UI loop on the calling thread until quit.
void start(const Version& version, divederirid::renderer::WindowHandle window,
           const divederirid::error_handling::callbacks_t& error_callbacks,
           const divederirid::gfx_callbacks_t& gfx_callbacks,
           const divederirid::threads::callbacks_t& thread_callbacks);
void start_game(const std::string& game_id, const std::string& game_mode_id);

} // namespace dideve
