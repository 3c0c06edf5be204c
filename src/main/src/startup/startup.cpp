#include <detached_thread/start_detached.hpp>
#include <quarn/audio_output.hpp>
#include <quarn/capture.hpp>
#include <quarn/command_line.hpp>
#include <quarn/content_services.hpp>
#include <quarn/desktop_startup.hpp>
#include <quarn/dev_input.hpp>
#include <quarn/device_send_services.hpp>
#include <quarn/device_services.hpp>
#include <quarn/firstrun_services.hpp>
#include <quarn/game_entry.hpp>
#include <quarn/install_expiry.hpp>
#include <quarn/notices.hpp>
#include <quarn/other_engine.hpp>
#include <quarn/platform.hpp>
#include <quarn/product.hpp>
#include <quarn/quit_resume_neighbours.hpp>
#include <quarn/rom_import.hpp>
#include <quarn/save_services.hpp>
#include <quarn/save_sync_screens.hpp>
#include <quarn/settings_services.hpp>
#include <quarn/startup.hpp>
#include <quarn/texture_pack_content.hpp>
#include <quarn/toolkit_services.hpp>
#include <quarn/ui_services.hpp>
#include <quarn/ui_tick.hpp>

#include <presentation/replay_export.hpp>
#include <season/adv_mode.hpp>
#include <ui/theme.hpp>

#include <devices/utf8_path.hpp>
#include <dideveui/config_modal.hpp>
#include <dideveui/file.hpp>
#include <dideve/config_path.hpp>
#include <dideve/current_game.hpp>
#include <dideve/files.hpp>
#include <dideve/game_registry.hpp>
#include <dideve/runtime_start.hpp>
#include <dideve/version.hpp>
#include <dideveinput/players.hpp>
#include <sync/at_start.hpp>
#include <divederirid/fatal_exit.hpp>
#include <divederirid/game_status.hpp>

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

dideve::RomValidationError launcher_import(const fs::path& path, const std::string& game_id) {
    const dideve::RomValidationError result = import_rom(path, game_id);
    if (result == dideve::RomValidationError::Good)
        quarn::stored_rom_changes.fetch_add(1);
    const bool rejected =
        result == dideve::RomValidationError::IncorrectRom || result == dideve::RomValidationError::IncorrectVersion;
    if (rejected && quarn::experience_hand_over(path)) {
        quarn::mark_rom_handed_over();
    }
    return result;
}

void queue_audio_samples(int16_t* samples, size_t count) { quarn::audio::queue_samples(samples, count); }
size_t audio_frames_remaining() { return quarn::audio::get_frames_remaining(); }

bool quit_prompt() { return quarn::savestate_quit_prompt() || quarn::checkpoint_quit_prompt(); }

void move_unnamed_rom(const fs::path& app_folder) {
    const fs::path unnamed = app_folder / ".z64";
    const fs::path stored = app_folder / (std::string(quarn::game_id) + ".z64");
    std::error_code error;
    if (!fs::is_regular_file(unnamed, error) || fs::exists(stored, error)) {
        return;
    }
    fs::rename(unnamed, stored, error);
    std::fprintf(stderr, "[rom] the ROM stored without a name (0.9.2 on Windows) moved to %s: %s\n",
                 stored.filename().string().c_str(), error ? error.message().c_str() : "ok");
}

int import_from_command_line(const fs::path& app_folder, const char* path, bool exit_after_import) {
    std::error_code error;
    fs::create_directories(app_folder, error);
    if (error) {
        std::fprintf(stderr, "--import-rom: can't create %s: %s\n", app_folder.string().c_str(),
                     error.message().c_str());
    }
    // The command line is UTF-8 (SDL's entry converts Windows' own).
    const fs::path file = quarn::devices::path_from_utf8(path);
    const dideve::RomValidationError result = import_rom(file, quarn::game_id);
    const std::string verdict = quarn::rom_file_verdict(file, result);
    std::fprintf(stderr, "--import-rom %s: %s\n", path, verdict.c_str());
    if (!exit_after_import) {
        // The program goes on to its window, where the player who started
        // it so reads what became of the file.
        if (result == dideve::RomValidationError::Good) {
            quarn::post_status("ROM stored: " +
                               quarn::devices::utf8_path(quarn::devices::path_from_utf8(path).filename()));
        } else {
            quarn::post_notice(verdict);
        }
        return -1;
    }
    return result == dideve::RomValidationError::Good ? 0 : 1;
}

// For tests of the whole program: quits as the Quit button does, a while
// after the game has started.
void start_test_quit() {
    const char* value = std::getenv("QUARN_TEST_QUIT_AFTER");
    const double seconds = value != nullptr ? std::atof(value) : 0.0;
    if (seconds <= 0) {
        return;
    }
    detached_thread::start_detached([seconds] {
        while (!divederirid::is_game_started()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        const auto milliseconds = static_cast<int64_t>(seconds * 1000);
        if (milliseconds >= 1) {
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        }
        std::printf("[test] QUARN_TEST_QUIT_AFTER: quitting as the Quit button does\n");
        divederirid::quit();
    });
}

void register_launcher_and_prompts() {
    dideveui::set_rom_import(launcher_import, rom_error_text);
    dideveui::register_ui_exports();
    quarn::register_overlays();
    dideveinput::players::set_single_player_mode(true);
    quarn::install_expires();
    quarn::install_toolkit_services();
    quarn::install_product_ui_services();
    quarn::install_firstrun_services();
    quarn::init_config();
    quarn::original_settings_visibility();
    // The settings header restarts the game through the program's restart.
    dideveui::config::set_restart_callback(quarn::request_restart);
    quarn::install_input_services();
    quarn::firstrun_settings_loaded();
    quarn::dev_input_early();
    quarn::install_pad_services();
    quarn::install_crash_report_services();
    quarn::install_quit_resume_services();
    quarn::crash_report_at_start();
    dideveui::set_quit_prompt_override(quit_prompt);
    dideveui::register_launcher_init_callback(quarn::on_launcher_init);
    dideveui::register_launcher_update_callback(quarn::on_launcher_update);
}

void load_controller_mappings() {
    const fs::path database = dideveui::file::get_program_path() / "didevecontrollerdb.txt";
    // A missing file is reported by its own open error, which names it.
    SDL_RWops* stream = SDL_RWFromFile(database.string().c_str(), "rb");
    if (stream == nullptr || SDL_GameControllerAddMappingsFromRW(stream, 1) < 0) {
        std::fprintf(stderr, "Failed to load controller mappings: %s\n", SDL_GetError());
    }
}

void register_fonts() {
    dideveui::register_primary_font("InterVariable.ttf", "Inter Variable");
    // The UI loads its emoji and button-glyph faces itself.
    dideveui::register_extra_font(quarn::display_font_file, quarn::display_font);
    quarn::ui::register_decorators();
}

void register_game(const fs::path& app_folder) {
    dideve::register_config_path(app_folder);
    dideve::GameEntry& entry = quarn::supported_games().front();
    entry.game_id = quarn::game_id;
    entry.mod_game_id = quarn::mod_game_id;
    entry.display_name = quarn::display_name;
    move_unnamed_rom(app_folder);
    for (const dideve::GameEntry& game : quarn::supported_games()) {
        dideve::register_game(game);
    }
}

} // namespace

int quarn::run_program(int argc, char** argv) {
    // Asked for its usage or version, the program answers and ends before
    // it makes a folder, a log or a window.
    switch (command_line_question(argc, argv)) {
    case CommandLineQuestion::Usage:
        std::fputs(usage_text().c_str(), stdout);
        return 0;
    case CommandLineQuestion::Version:
        std::fputs(version_text().c_str(), stdout);
        return 0;
    case CommandLineQuestion::None:
        break;
    }
    quarn::ignore_broken_pipes();
    early_init();
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    wait_for_predecessor();
    SDL_SetHint("SDL_WINDOWS_DPI_AWARENESS", "permonitorv2");
    SDL_SetHint("SDL_WINDOWS_DPI_SCALING", "1");
    set_resources_beside_program();
    choose_vulkan_driver_beside_program();
    dideveui::file::keep_dialog_settings_in_memory();
    disable_press_and_hold();

    const StartupFlags flags = scan_command_line(argc, argv);
    if (flags.autostart_game) {
        builder_autostarted();
    }
    set_autostart_game(flags.autostart_game);

    dideve::Version version;
    if (!dideve::Version::from_string(version_string, version)) {
        divederirid::error_handling::message_box((std::string("Invalid version string: ") + version_string).c_str());
        return 1;
    }
    dideveui::programconfig::set_program_name(program_name);
    dideveui::programconfig::set_program_id(program_id);
    const fs::path app_folder = dideveui::file::get_app_folder_path();
    log_crash_details(quarn_crash_details);
    log_init(app_folder, version_string);
    divederirid::set_fatal_exit_hook(log_drain);
    // The reset at start forgets the engine choice through the saves' table.
    install_savestate_services();
    install_content_services();
    install_device_send_services();
    // A settings or state file that cannot be read is set aside, and the
    // player reads so on screen once the UI is up.
    dideve::set_unreadable_file_notice(post_notice);
    reset_data_pending(app_folder, "start");
    reset_clean_backup_leftovers();
    save_sync_at_start(app_folder);
    firstrun_app_up(app_folder, version_string);

    audio::open_output();
    load_controller_mappings();
    register_fonts();
    register_game(app_folder);

    if (flags.import_rom_path != nullptr) {
        const int status = import_from_command_line(app_folder, flags.import_rom_path, flags.exit_after_import);
        if (status >= 0) {
            return status;
        }
    }
    experience_started();
    paks_at_launch();
    rosters_check_start();
    register_launcher_and_prompts();

    const dideve::rsp::callbacks_t rsp_callbacks{get_rsp_microcode};
    const divederirid::renderer::callbacks_t renderer_callbacks{create_render_context, nullptr};
    const divederirid::audio_callbacks_t audio_callbacks{queue_audio_samples, audio_frames_remaining,
                                                         audio::set_frequency};
    const divederirid::gfx_callbacks_t gfx_callbacks{create_gfx, create_window, update_gfx};
    const divederirid::events::callbacks_t event_callbacks{vi_callback, nullptr};
    const divederirid::error_handling::callbacks_t error_callbacks{dideveui::message_box};
    const divederirid::threads::callbacks_t thread_callbacks{get_game_thread_name};
    quarn::register_texture_pack_content();
    start_test_quit();
    dideve::start(version, {}, rsp_callbacks, renderer_callbacks, audio_callbacks, input_callbacks(), gfx_callbacks,
                  event_callbacks, error_callbacks, thread_callbacks);

    capture_shutdown();
    // A replay's GIF that is still being written stops and takes its
    // temporary file away: the renderer it reads its frames from is gone.
    replay::stop_export(std::chrono::milliseconds(5000));
    // Downloads and uploads still under way (a season pack, a cloud sync)
    // end now rather than hold the quit for their deadlines.
    http_set_stopped(true);
    // A Save Logs still writing its zip finishes before the process ends.
    stop_off_ui_jobs(5000);
    // A sync job that has not committed is cancelled and none writes into
    // the app folder while it is reset or left.
    save_sync_shutdown();
    pak_quit();
    savestate_offer_at_quit();
    reset_data_pending(app_folder, "quit");
    experience_exec(argv);
    if (restart_requested()) {
        relaunch_self(argv);
    }
    std::fprintf(stderr, "[quit] the process ends\n");
    return 0;
}

// Other threads (the log pump, detached workers, the runtime's parked
// console threads) may still run: the process ends at once, after the log
// has everything, without static destructors racing them.
void quarn::end_process(int status) {
    log_shutdown();
    log_drain();
    std::_Exit(status);
}
