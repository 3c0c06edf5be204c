// The runtime's front door: the application hands over its version, its
// window and its callback tables, and the calling thread becomes the UI
// thread until the program quits.
#pragma once

#include <dideve/rsp.hpp>
#include <dideve/version.hpp>

#include <divederirid/callbacks.hpp>

#include <cstdint>

namespace dideve {

void start(const Version& project_version, divederirid::renderer::WindowHandle window_handle,
           const rsp::callbacks_t& rsp_callbacks, const divederirid::renderer::callbacks_t& renderer_callbacks,
           const divederirid::audio_callbacks_t& audio_callbacks,
           const divederirid::input::callbacks_t& input_callbacks, const divederirid::gfx_callbacks_t& gfx_callbacks,
           const divederirid::events::callbacks_t& events_callbacks,
           const divederirid::error_handling::callbacks_t& error_handling_callbacks,
           const divederirid::threads::callbacks_t& threads_callbacks);

// One pass of the "Game Start Thread": waits for the launcher's start, then
// loads the ROM, prepares console RAM, loads the mods and enters the game.
// True when the thread is done.
bool wait_for_game_started(uint8_t* rdram, dideve_context* context);

} // namespace dideve
