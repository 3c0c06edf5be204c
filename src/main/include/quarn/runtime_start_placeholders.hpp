// The runtime's front door as the shell uses it: starting the runtime with
// the application's eight callback tables, starting the game, quitting. The
// runtime's own start replaces this header and its placeholder when it
// lands.
#pragma once

#include <dideve/rsp.hpp>
#include <dideve/version.hpp>
#include <divederirid/callbacks.hpp>
#include <divederirid/game_status.hpp>

#include <string>

namespace divederirid {

// Safe from any thread.
void quit();

} // namespace divederirid

namespace dideve {

// Runs the UI loop on the calling thread until quit.
void start(const Version& version, divederirid::renderer::WindowHandle window, const rsp::callbacks_t& rsp,
           const divederirid::renderer::callbacks_t& renderer, const divederirid::audio_callbacks_t& audio,
           const divederirid::input::callbacks_t& input, const divederirid::gfx_callbacks_t& gfx,
           const divederirid::events::callbacks_t& events,
           const divederirid::error_handling::callbacks_t& error_handling,
           const divederirid::threads::callbacks_t& threads);
void start_game(const std::string& game_id, const std::string& game_mode_id);

} // namespace dideve
