// Installing the application's callback tables in the console OS layer,
// and starting the layer's threads.
#pragma once

#include <divederirid/audio.hpp>
#include <divederirid/error_handling.hpp>
#include <divederirid/events.hpp>
#include <divederirid/input.hpp>
#include <divederirid/renderer.hpp>
#include <divederirid/rsp.hpp>
#include <divederirid/threads.hpp>

namespace divederirid {

// The window and the per-frame drawing of the application; the runtime
// start uses it, this layer only passes it through.
struct gfx_callbacks_t {
    using gfx_data_t = void*;
    gfx_data_t (*create_gfx)();
    renderer::WindowHandle (*create_window)(gfx_data_t data);
    void (*update_gfx)(gfx_data_t data);
};

void set_callbacks(const rsp::callbacks_t& rsp, const renderer::callbacks_t& renderer, const audio_callbacks_t& audio,
                   const input::callbacks_t& input, const gfx_callbacks_t& gfx, const events::callbacks_t& events,
                   const error_handling::callbacks_t& error_handling, const threads::callbacks_t& threads);

// Marks the calling thread as the main game thread and starts the event
// threads, the timers, audio and the thread cleaner. A renderer that does
// not start ends the program with status 1 once the user has been told why.
void preinit(uint8_t* rdram, renderer::WindowHandle window);

} // namespace divederirid
