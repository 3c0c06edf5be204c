/*
 * Runs a whole session on the calling thread. Callbacks are registered and mods scanned, then
 * console RAM is reserved and a second thread is started that waits for the game, while this one
 * calls the graphics update until the exit flag is set. The shutdown signal and the joins follow.
 * Every step that hands out functions or memory comes before the thread that can start a game.
 */
#include <dideve/mod_heap.hpp>
#include <dideve/mods/mod_hooks.hpp>
#include <dideve/mods/mod_runtime.hpp>
#include <dideve/mods/runtime_exports.hpp>
#include <dideve/rom.hpp>
#include <dideve/runtime_start.hpp>
#include <dideve/save_memory.hpp>
#include <dideve/thread_entry.hpp>

#include <divederirid/console_memory.hpp>
#include <divederirid/console_time.hpp>
#include <divederirid/exit_flag.hpp>
#include <divederirid/game_status.hpp>
#include <divederirid/native_thread.hpp>

#include <thread>

namespace {

// Console RAM stays reserved until the process ends: threads that outlive
// the start may still touch it.
divederirid::ConsoleMemory* console_memory = nullptr;

void game_start_thread(divederirid::renderer::WindowHandle window_handle, uint8_t* rdram) {
    divederirid::set_native_thread_name("Game Start Thread");
    divederirid::preinit(rdram, window_handle);
    // The wait is inside the call, so the body is empty; a false result means try again, with the
    // same context.
    dideve_context context{};
    while (!dideve::wait_for_game_started(rdram, &context)) {
    }
}

} // namespace

void dideve::start(const Version& project_version, divederirid::renderer::WindowHandle window_handle,
                   const rsp::callbacks_t& rsp_callbacks, const divederirid::renderer::callbacks_t& renderer_callbacks,
                   const divederirid::audio_callbacks_t& audio_callbacks,
                   const divederirid::input::callbacks_t& input_callbacks,
                   const divederirid::gfx_callbacks_t& gfx_callbacks,
                   const divederirid::events::callbacks_t& events_callbacks,
                   const divederirid::error_handling::callbacks_t& error_handling_callbacks,
                   const divederirid::threads::callbacks_t& threads_callbacks) {
    set_project_version(project_version);
    check_all_stored_roms();

    // The layer runs tasks through the runtime's own microcode table; the
    // application's table only chooses the microcode.
    rsp::set_callbacks(rsp_callbacks);
    const divederirid::rsp::callbacks_t runtime_rsp_callbacks{rsp::constants_init, rsp::run_task};
    divederirid::set_callbacks(runtime_rsp_callbacks, renderer_callbacks, audio_callbacks, input_callbacks,
                               gfx_callbacks, events_callbacks, error_handling_callbacks, threads_callbacks);

    // Stays null without a create_gfx callback; create_window and update_gfx are then handed that
    // null.
    divederirid::gfx_callbacks_t::gfx_data_t gfx_data =
        gfx_callbacks.create_gfx != nullptr ? gfx_callbacks.create_gfx() : nullptr;
    // A window is made only when the caller passed none, that is when both handle fields are null.
    if (window_handle.window == nullptr && window_handle.view == nullptr && gfx_callbacks.create_window != nullptr) {
        window_handle = gfx_callbacks.create_window(gfx_data);
    }

    mods::initialize_mods();
    mods::scan_mods();
    // Every console thread the game creates starts its code through the
    // runtime's thread entry.
    install_thread_entry();

    // On failure nothing has to be joined yet, as the start thread does not exist.
    std::optional<divederirid::ConsoleMemory> reserved = divederirid::ConsoleMemory::reserve();
    if (!reserved) {
        divederirid::error_handling::message_box("Failed to allocate memory!");
        return;
    }
    // Moved to the heap because the local optional is destroyed when this function returns.
    console_memory = new divederirid::ConsoleMemory(std::move(*reserved));
    uint8_t* rdram = console_memory->rdram();

    register_heap_exports();
    mods::register_config_exports();
    mods::register_hook_exports();

    std::thread start_thread(game_start_thread, window_handle, rdram);

    // An exit raised during the sleep is still followed by one last update_gfx call.
    while (!divederirid::exited()) {
        divederirid::sleep_milliseconds(1);
        if (gfx_callbacks.update_gfx != nullptr) {
            gfx_callbacks.update_gfx(gfx_data);
        }
    }

    divederirid::signal_graphics_shutdown_ready();
    start_thread.join();
    divederirid::join_event_threads();
    divederirid::join_thread_cleaner_thread();
    // The saving thread's loop ends only once the exit flag is set, which the loop above has
    // waited for.
    divederirid::join_saving_thread();
}
