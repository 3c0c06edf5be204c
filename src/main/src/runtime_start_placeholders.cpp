#include <quarn/runtime_start_placeholders.hpp>

#include <dideve/rom.hpp>
#include <quarn/ui_services.hpp>
#include <divederirid/exit_flag.hpp>

#include <atomic>
#include <chrono>
#include <thread>

// Until the runtime's start lands, the UI loop runs here without a game
// start thread: the window, the UI tick and quitting work, the game never
// enters.
namespace {

enum class GameStatus : int { None = 0, Running = 1, Quit = 2 };
std::atomic<GameStatus> game_status{GameStatus::None};

} // namespace

uint32_t divederirid::renderer::get_vi_origin_now() { return 0; }

void osViSetMode(uint8_t*, uint32_t) {}

bool divederirid::is_game_started() { return game_status.load() != GameStatus::None; }

void divederirid::quit() {
    set_exited();
    GameStatus expected = GameStatus::None;
    game_status.compare_exchange_strong(expected, GameStatus::Quit);
}

void dideve::start_game(const std::string&, const std::string&) { game_status = GameStatus::Running; }

void dideve::start(const Version& version, divederirid::renderer::WindowHandle window,
                   const divederirid::error_handling::callbacks_t& error_callbacks,
                   const divederirid::gfx_callbacks_t& gfx_callbacks,
                   const divederirid::threads::callbacks_t& thread_callbacks) {
    set_project_version(version);
    check_all_stored_roms();
    divederirid::error_handling::set_callbacks(error_callbacks);
    divederirid::threads::set_callbacks(thread_callbacks);
    void* gfx_data = gfx_callbacks.create_gfx != nullptr ? gfx_callbacks.create_gfx() : nullptr;
    if (window.window == nullptr && window.view == nullptr && gfx_callbacks.create_window != nullptr) {
        window = gfx_callbacks.create_window(gfx_data);
    }
    while (!divederirid::exited()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (gfx_callbacks.update_gfx != nullptr) {
            gfx_callbacks.update_gfx(gfx_data);
        }
        dideveui::renderer::present_ui_frame();
    }
}
