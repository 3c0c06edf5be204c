#include <quarn/runtime_start_placeholders.hpp>
#include <quarn/ui_services.hpp>

#include <dideve/rom.hpp>
#include <divederirid/exit_flag.hpp>

#include <chrono>
#include <thread>

// Until the runtime's start lands, the UI loop runs here without a game
// start thread or the console OS layer's threads: the window, the UI tick,
// the launcher hooks and quitting work, the game never enters.
void divederirid::quit() {
    set_exited();
    if (get_game_status() == GameStatus::None) {
        set_game_status(GameStatus::Quit);
    }
}

void dideve::start_game(const std::string&, const std::string&) {
    divederirid::set_game_status(divederirid::GameStatus::Running);
}

void dideve::start(const Version& version, divederirid::renderer::WindowHandle window, const rsp::callbacks_t& rsp,
                   const divederirid::renderer::callbacks_t& renderer, const divederirid::audio_callbacks_t& audio,
                   const divederirid::input::callbacks_t& input, const divederirid::gfx_callbacks_t& gfx,
                   const divederirid::events::callbacks_t& events,
                   const divederirid::error_handling::callbacks_t& error_handling,
                   const divederirid::threads::callbacks_t& threads) {
    set_project_version(version);
    check_all_stored_roms();
    rsp::set_callbacks(rsp);
    divederirid::set_callbacks({rsp::constants_init, rsp::run_task}, renderer, audio, input, gfx, events,
                               error_handling, threads);
    void* gfx_data = gfx.create_gfx != nullptr ? gfx.create_gfx() : nullptr;
    if (window.window == nullptr && window.view == nullptr && gfx.create_window != nullptr) {
        window = gfx.create_window(gfx_data);
    }
    while (!divederirid::exited()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (gfx.update_gfx != nullptr) {
            gfx.update_gfx(gfx_data);
        }
        dideveui::renderer::present_ui_frame();
    }
}
