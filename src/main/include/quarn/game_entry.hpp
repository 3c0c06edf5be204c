// The one game the program runs, the answers it gives the runtime, the
// launcher hooks and the ways the application leaves.
#pragma once

#include <dideve/game.hpp>
#include <dideve/rsp.hpp>
#include <divederirid/console_records.hpp>
#include <divederirid/input.hpp>
#include <divederirid/renderer.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dideveui {
class LauncherMenu;
}

namespace quarn {

// XXH3-64 of the accepted ROM image (USA v1.1, big-endian order). A build
// links one definition: the product's value, or a test's.
uint64_t expected_rom_hash();

std::vector<dideve::GameEntry>& supported_games();

// Runtime callbacks.
dideve::rsp::microcode_func_t* get_rsp_microcode(const OSTask* task);
std::unique_ptr<divederirid::renderer::RendererContext>
create_render_context(uint8_t* rdram, divederirid::renderer::WindowHandle window, bool developer_mode);
divederirid::input::ConnectedDeviceInfo get_connected_device_info(int controller);
// The runtime's input table: the input mapping's poll, the input callback,
// the rumble setter and the connected devices.
divederirid::input::callbacks_t input_callbacks();
// Gives the input mapping what it asks of the layers above it: the game's
// state, the quit, and the UI's answers where the UI exists.
void install_input_services();
std::string get_game_thread_name(const OSThread_t* thread);
bool controller_connected(int port);
void vi_callback();

// Launcher hooks and their state.
void on_launcher_init(dideveui::LauncherMenu* menu);
void on_launcher_update(dideveui::LauncherMenu* menu);
void set_autostart_game(bool autostart);
void show_launcher();
// Starts the stored game at once, over every UI context.
void start_game_now();
void request_quarn_party();
void start_quarn_party();
extern std::atomic<bool> party_requested;

// Ways out.
void leave_to_main_menu();
void request_restart();
bool restart_requested();
// Whether the program was asked to go back to its launcher.
bool launcher_requested();
void restart_fresh();

// The game's code sections and the overlays indexed by number.
void register_overlays();

} // namespace quarn
