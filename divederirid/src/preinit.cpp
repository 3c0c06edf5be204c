#include <divederirid/callbacks.hpp>
#include <divederirid/timers.hpp>

#include <cstdio>
#include <stdexcept>

namespace divederirid {

void set_callbacks(const rsp::callbacks_t& rsp, const renderer::callbacks_t& renderer, const audio_callbacks_t& audio,
                   const input::callbacks_t& input, const gfx_callbacks_t&, const events::callbacks_t& events,
                   const error_handling::callbacks_t& error_handling, const threads::callbacks_t& threads) {
    rsp::set_callbacks(rsp);
    renderer::set_callbacks(renderer);
    error_handling::set_callbacks(error_handling);
    set_audio_callbacks(audio);
    input::set_callbacks(input);
    events::set_callbacks(events);
    threads::set_callbacks(threads);
}

void preinit(uint8_t* rdram, renderer::WindowHandle window) {
    set_main_thread();
    // The message box has already told the user; what is left is to end
    // the program with a failure status rather than an unhandled exception.
    try {
        init_events(rdram, window);
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        error_handling::quick_exit("divederirid/src/preinit", __LINE__, "preinit", 1);
    }
    init_timers(rdram);
    init_audio();
    init_thread_cleanup();
}

} // namespace divederirid
