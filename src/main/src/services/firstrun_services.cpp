/*
 * Connects the first-run setup and the export screens to the rest of the program.
 * install_firstrun_services fills two tables, one for the setup with the device sending functions
 * nested in it and one for the exports, and hands each over once complete. Most entries are plain
 * functions; small lambdas adapt the ones whose types differ or that read a value.
 */
#include <quarn/content_services.hpp>
#include <quarn/dev_monitor.hpp>
#include <quarn/device_sending.hpp>
#include <quarn/firstrun_services.hpp>
#include <quarn/game_entry.hpp>
#include <quarn/notices.hpp>
#include <quarn/other_engine.hpp>
#include <quarn/product.hpp>
#include <quarn/quit_resume_neighbours.hpp>
#include <quarn/rom_display_name.hpp>
#include <quarn/rom_import.hpp>
#include <quarn/save_sync_screens.hpp>
#include <quarn/ui_services.hpp>

#include <setup/firstrun_services.hpp>

#include <saves/quit_resume.hpp>

#include <crew/roster_room.hpp>

#include <presentation/game_park.hpp>

#include <season/adv_mode.hpp>

#include <content/content_dirs.hpp>
#include <content/rosters.hpp>
#include <content/season_server.hpp>

#include <dideve/config_path.hpp>
#include <dideve/rom.hpp>
#include <divederirid/game_status.hpp>

#include <chrono>

namespace {

// Builds the device part of the setup's table and returns it by value, so nothing here keeps a
// copy.
quarn::DeviceSending device_sending() {
    quarn::DeviceSending devices;
    devices.android_kit_available = quarn::android_kit_available;
    devices.iphone_ipa_available = quarn::iphone_ipa_available;
    devices.iphone_kit_available = quarn::iphone_kit_available;
    devices.state = quarn::device_send_state;
    devices.message = quarn::device_send_message;
    devices.progress = quarn::device_send_progress;
    devices.problem = quarn::device_send_problem;
    devices.folder = quarn::device_send_folder;
    devices.ps5_last_address = quarn::ps5_last_address;
    devices.ps5_stable_label = quarn::ps5_stable_label;
    devices.ps5_stable_tested = quarn::ps5_stable_tested;
    devices.ps5_beta_available = quarn::ps5_beta_available;
    devices.send_to_ps5 = [](const std::string& address, bool beta) { quarn::send_to_ps5(address, beta); };
    devices.send_to_android = quarn::send_to_android;
    devices.send_to_android_replacing = quarn::send_to_android_replacing;
    devices.send_to_iphone = quarn::send_to_iphone;
    devices.save_android_apk = quarn::save_android_apk;
    devices.save_iphone_ipa = quarn::save_iphone_ipa;
    return devices;
}

// A game thread that reaches no frame top for this long (a long load) is
// not waited for.
constexpr std::chrono::milliseconds game_park_wait{2000};

// Runs read on the game's memory while the game thread is parked. False comes back without read
// being called when no game has started or its memory isn't known yet; otherwise the answer is
// run_with_game_parked's.
bool with_game_parked(const std::function<void(uint8_t*)>& read) {
    uint8_t* rdram = quarn::monitor_rdram();
    if (!divederirid::is_game_started() || rdram == nullptr)
        return false;
    // The lambda borrows read and rdram from this call's frame, so it must not run after this
    // function has returned.
    return quarn::run_with_game_parked([&] { read(rdram); }, game_park_wait);
}

} // namespace

// The setup's choice of teams is the Teams tab's "game", which the next
// start plays.
void quarn::install_firstrun_services() {
    FirstRunServices services;
    services.store_rom = store_rom;
    // The path is put together at each call from the config folder and the game id: an id of "abc"
    // would give "abc.z64" in that folder.
    services.stored_rom_path = [] { return dideve::get_config_path() / (std::string(game_id) + ".z64"); };
    services.rom_valid = [] { return dideve::is_rom_valid(game_id); };
    services.stored_rom_display_name = stored_rom_display_name;
    // Adds one to the counter that the ROM import code defines. fetch_add is a single atomic step,
    // so two changes at once both count.
    services.stored_rom_changed = [] { stored_rom_changes.fetch_add(1); };
    services.post_status = post_status;
    services.mod_game_id = [] { return std::string(mod_game_id); };
    services.start_game = start_game_now;
    services.leave_to_main_menu = leave_to_main_menu;
    services.show_launcher = show_launcher;
    services.checkpoint_discard_on_quit = checkpoint_discard_on_quit;
    services.save_then = savestate_save_then;
    services.switch_engine = experience_switch;
    services.season_content = [] { return season_content(); };
    // An empty server text counts as having no server.
    services.season_server = [] { return !pak_server().empty(); };
    services.season_download = pak_download_start;
    services.season_game = [] { return static_cast<int>(chosen_game()); };
    // The setup deals in int and the game choice in uint32_t. A negative number would wrap, -1
    // becoming 4294967295, so the setup has to pass a real choice.
    services.set_season_game = [](int game) { choose_game(static_cast<uint32_t>(game)); };
    services.live_rosters_on = live_rosters_on;
    services.set_live_rosters = set_live_rosters;
    services.rosters_check_again = rosters_check_again;
    services.cloud_available = save_sync_cloud_available;
    services.cloud_on = save_sync_cloud_on;
    services.save_sync_update = save_sync_update;
    services.save_sync_showing = save_sync_showing;
    services.save_sync_open = save_sync_open;
    services.save_sync_open_cloud = save_sync_open_cloud;
    // Export is offered unconditionally in this table.
    services.export_available = [] { return true; };
    services.export_screen_close = export_screen_close;
    services.export_screen_open_for_setup = export_screen_open_for_setup;
    services.devices = device_sending();
    // The table is moved from here, so an entry assigned after this line would not reach the
    // setup.
    set_firstrun_services(std::move(services));
    ExportNeighbours neighbours;
    neighbours.roster_room_open = roster_room_open;
    neighbours.export_rosters = export_rosters;
    neighbours.uniform_export_2026 = uniform_export_2026;
    // Lets the exports read the game's memory without the game changing it meanwhile; they have to
    // handle a false answer.
    neighbours.with_game_parked = with_game_parked;
    set_export_neighbours(std::move(neighbours));
}
