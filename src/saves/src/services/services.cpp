/*
 * Holds the table of functions through which the save code reaches the rest of the program, such
 * as status messages, folders and the launcher. It starts out filled with inert functions, so code
 * that runs before anything is installed still gets an answer. Installing completes a copy of the
 * caller's table and then assigns it whole, and the getter hands out a reference to that one
 * shared table.
 */
#include <saves/services.hpp>

namespace quarn {
namespace {

void no_text(const std::string&) {}
void nothing() {}
float no_frames() { return 0.0f; }
// Both results are written without a null check, so callers must pass two valid pointers; -1
// stands for no overlay.
void no_overlays(int32_t* overlay, int32_t* stadium) {
    *overlay = -1;
    *stadium = -1;
}
void no_overlay_load(int32_t, int32_t) {}
// An empty path makes names joined to it relative: app_folder() / "reset_pending" becomes plain
// "reset_pending" in the working folder.
std::filesystem::path working_folder() { return {}; }
// One answer serves several questions. For launcher_shown, false means that show_over_launcher has
// no launcher to hide; for play_select_on_screen, it makes quarn_play_mode return 2 during a game.
bool off() { return false; }
std::string no_pack() { return {}; }
void no_file_table(uint8_t*) {}
int32_t no_draws() { return 0; }
void no_press(uint16_t, int) {}
bool no_controller(int) { return false; }
// Callers of monitor_rdram have to expect null, which is the answer until a real function is
// installed.
uint8_t* no_ram() { return nullptr; }
// Returns 0 without ever calling the function it is given.
int nothing_staged(const std::filesystem::path&, bool (*)(const std::filesystem::path&, const std::vector<uint8_t>&)) {
    return 0;
}
int no_seasons(const std::filesystem::path&, const std::vector<uint8_t>&) { return 0; }
void no_secret(const std::string&) {}
void no_file(const std::filesystem::path&) {}

// The order must follow the fields of SaveStateServices. Many entries share a signature, so the
// compiler won't notice, say, hide_launcher and show_launcher changing places.
constexpr SaveStateServices inert{no_text,
                                  no_text,
                                  nothing,
                                  nothing,
                                  no_frames,
                                  no_overlays,
                                  no_overlay_load,
                                  working_folder,
                                  off,
                                  off,
                                  no_pack,
                                  no_file_table,
                                  off,
                                  off,
                                  no_draws,
                                  off,
                                  no_press,
                                  no_text,
                                  off,
                                  no_controller,
                                  no_ram,
                                  nothing_staged,
                                  no_seasons,
                                  working_folder,
                                  nothing,
                                  no_secret,
                                  off,
                                  nothing,
                                  nothing,
                                  nothing,
                                  no_file};

// Function is deduced from both arguments, so a fallback of another signature does not compile.
// One of the same signature does, so each call must name the same field twice.
template <typename Function>
void fill(Function& entry, Function fallback) {
    if (entry == nullptr)
        entry = fallback;
}

// Being local, the table is built on first use, so it is ready even for code that runs while other
// globals are still being initialised.
SaveStateServices& installed() {
    static SaveStateServices services = inert;
    return services;
}

} // namespace

std::atomic<bool> background_hold{false};

// A field added to the table needs a line here as well as a value in inert; without the line, a
// null from the caller would be installed and then called. Entries left null return to inert,
// whatever an earlier call had set.
void set_savestate_services(const SaveStateServices& services) {
    SaveStateServices complete = services;
    fill(complete.post_status, inert.post_status);
    fill(complete.post_status_held, inert.post_status_held);
    fill(complete.release_status, inert.release_status);
    fill(complete.withdraw_status, inert.withdraw_status);
    fill(complete.fps_last_second, inert.fps_last_second);
    fill(complete.overlay_current, inert.overlay_current);
    fill(complete.overlay_load, inert.overlay_load);
    fill(complete.app_folder, inert.app_folder);
    fill(complete.redo_play_enabled, inert.redo_play_enabled);
    fill(complete.settings_hold_settling, inert.settings_hold_settling);
    fill(complete.active_pack_id, inert.active_pack_id);
    fill(complete.fs_sync_ram_toc, inert.fs_sync_ram_toc);
    fill(complete.replay_is_open, inert.replay_is_open);
    fill(complete.play_select_on_screen, inert.play_select_on_screen);
    fill(complete.play_select_draws, inert.play_select_draws);
    fill(complete.replay_pause_menu, inert.replay_pause_menu);
    fill(complete.ds_press, inert.ds_press);
    fill(complete.post_notice, inert.post_notice);
    fill(complete.advanced_mode, inert.advanced_mode);
    fill(complete.controller_connected, inert.controller_connected);
    fill(complete.monitor_rdram, inert.monitor_rdram);
    fill(complete.savesync_apply_staged, inert.savesync_apply_staged);
    fill(complete.savesync_restore_replaced_seasons, inert.savesync_restore_replaced_seasons);
    fill(complete.documents_folder, inert.documents_folder);
    fill(complete.experience_reset, inert.experience_reset);
    fill(complete.secure_erase, inert.secure_erase);
    fill(complete.launcher_shown, inert.launcher_shown);
    fill(complete.hide_launcher, inert.hide_launcher);
    fill(complete.show_launcher, inert.show_launcher);
    fill(complete.restart_fresh, inert.restart_fresh);
    fill(complete.reveal_in_file_browser, inert.reveal_in_file_browser);
    installed() = complete;
}

// The reference stays valid for the whole run and shows whichever table was installed last.
const SaveStateServices& savestate_services() { return installed(); }

} // namespace quarn
