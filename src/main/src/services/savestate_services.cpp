/*
 * Gives the save state code its table of calls into the rest of the program: status line,
 * overlays, replay, packs, the launcher, the synced saves and the platform. Most entries are the
 * functions themselves. The adapters here turn a flag into a call, guard the launcher's context id
 * or fill in an argument that the table's signature leaves out.
 */
#include <quarn/content_services.hpp>
#include <quarn/dev_monitor.hpp>
#include <quarn/game_entry.hpp>
#include <quarn/other_engine.hpp>
#include <quarn/frame_stats.hpp>
#include <quarn/notices.hpp>
#include <quarn/platform.hpp>
#include <quarn/save_services.hpp>
#include <quarn/settings_services.hpp>
#include <quarn/thread_hooks.hpp>
#include <quarn/ui_services.hpp>

#include <dideveui/file.hpp>
#include <dideveui/ui_state.hpp>
#include <sync/staging.hpp>

namespace {

// A function rather than a copied value, so that each call reads the flag as it stands at that
// moment.
bool pause_menu_up() { return quarn::replay_pause_menu; }

bool launcher_shown() {
    // Before the launcher's context exists the id is no_context; that counts as not shown, and
    // is_context_shown is not asked about it.
    const dideveui::ContextId launcher = dideveui::get_launcher_context_id();
    return launcher != dideveui::no_context && dideveui::is_context_shown(launcher);
}

void hide_launcher() { dideveui::hide_context(dideveui::get_launcher_context_id()); }

// The Controller Pak code puts staged imports in place with its own pak
// writer; the notes go to the log only.
int apply_staged(const std::filesystem::path& folder,
                 bool (*writer)(const std::filesystem::path& pak, const std::vector<uint8_t>& image)) {
    return quarn::savesync::apply_staged(folder, writer, nullptr);
}

} // namespace

void quarn::install_savestate_services() {
    SaveStateServices services;
    services.post_status = post_status;
    services.post_status_held = post_status_held;
    services.release_status = release_status;
    services.withdraw_status = withdraw_status;
    services.fps_last_second = fps_last_second;
    services.overlay_current = quarn_overlay_current;
    services.overlay_load = quarn_overlay_load;
    services.app_folder = dideveui::file::get_app_folder_path;
    services.redo_play_enabled = redo_play_enabled;
    services.settings_hold_settling = quarn_settings_hold_settling;
    services.active_pack_id = active_pack_id;
    // The lambda fixes the entry's shape: it takes the RAM pointer and returns nothing.
    services.fs_sync_ram_toc = [](uint8_t* rdram) { fs_sync_ram_toc(rdram); };
    services.replay_is_open = replay_is_open;
    services.play_select_on_screen = quarn_play_select_on_screen;
    services.play_select_draws = quarn_play_select_draws;
    services.replay_pause_menu = pause_menu_up;
    services.ds_press = ds_press;
    services.post_notice = post_notice;
    services.advanced_mode = advanced_mode;
    services.controller_connected = controller_connected;
    services.monitor_rdram = monitor_rdram;
    services.savesync_apply_staged = apply_staged;
    services.savesync_restore_replaced_seasons = savesync::restore_replaced_seasons;
    services.documents_folder = documents_folder;
    services.experience_reset = experience_reset;
    services.launcher_shown = launcher_shown;
    services.hide_launcher = hide_launcher;
    services.show_launcher = show_launcher;
    services.restart_fresh = restart_fresh;
    services.secure_erase = secure_erase;
    services.reveal_in_file_browser = reveal_in_file_browser;
    // run_program installs this table ahead of the reset at start, because that reset forgets the
    // engine choice through it. Keep that order when moving the call.
    set_savestate_services(services);
}
