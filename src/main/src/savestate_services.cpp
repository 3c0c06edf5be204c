/*
 * Connects the save-state code to the rest of the program: one table of functions is filled here
 * and passed to set_savestate_services, so that code calls its neighbours through the table.
 */
#include <quarn/content_services.hpp>
#include <quarn/frame_stats.hpp>
#include <quarn/notices.hpp>
#include <quarn/save_services.hpp>
#include <quarn/settings_services.hpp>
#include <quarn/thread_hooks.hpp>

#include <dideveui/file.hpp>

namespace {

// The table holds functions, while replay_pause_menu is a value. Wrapping it means the value is
// read at each call, not once at installation.
bool pause_menu_up() { return quarn::replay_pause_menu; }

} // namespace

void quarn::install_savestate_services() {
    SaveStateServices services;
    services.post_status = post_status;
    services.post_status_held = post_status_held;
    services.release_status = release_status;
    services.fps_last_second = fps_last_second;
    services.overlay_current = quarn_overlay_current;
    services.overlay_load = quarn_overlay_load;
    services.app_folder = dideveui::file::get_app_folder_path;
    services.redo_play_enabled = redo_play_enabled;
    services.settings_hold_settling = quarn_settings_hold_settling;
    services.active_pack_id = active_pack_id;
    services.fs_sync_ram_toc = fs_sync_ram_toc;
    services.replay_is_open = replay_is_open;
    services.play_select_on_screen = quarn_play_select_on_screen;
    services.play_select_draws = quarn_play_select_draws;
    services.replay_pause_menu = pause_menu_up;
    services.ds_press = ds_press;
    // Has to come last, after the fields above are filled.
    set_savestate_services(services);
}
