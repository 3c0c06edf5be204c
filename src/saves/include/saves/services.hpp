// What the save states use of the program around them: the status line, the
// frame rate, the loaded overlays, the app folder, settings, content packs
// and the presentation extras. Those live in higher layers, so the program
// hands them in as a table at start-up; until then, and for any entry left
// null, the save states see a program without that neighbour (no texts
// shown, nothing open, features off).
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quarn {

struct SaveStateServices {
    // The status line: a text, a text held until released, the release,
    // and the withdrawal of a held text that is no longer so.
    void (*post_status)(const std::string& text) = nullptr;
    void (*post_status_held)(const std::string& text) = nullptr;
    void (*release_status)() = nullptr;
    void (*withdraw_status)() = nullptr;
    // Frames presented in the last second.
    float (*fps_last_second)() = nullptr;
    // The loaded shared-address and stadium overlays (-1 none), and loading
    // others.
    void (*overlay_current)(int32_t* overlay, int32_t* stadium) = nullptr;
    void (*overlay_load)(int32_t overlay, int32_t stadium) = nullptr;
    // The root of the app's own files; the state files lie in "savestates"
    // below it.
    std::filesystem::path (*app_folder)() = nullptr;
    // Settings: whether Redo Play is on, and whether the settings hold is
    // still settling.
    bool (*redo_play_enabled)() = nullptr;
    bool (*settings_hold_settling)() = nullptr;
    // Content packs: the active league pack's id (empty for none), and
    // bringing the game-file table in console RAM in line after a load.
    std::string (*active_pack_id)() = nullptr;
    void (*fs_sync_ram_toc)(uint8_t* rdram) = nullptr;
    // Presentation extras: instant replay, the play-select screen, the
    // game's pause menu and pressing buttons for the game.
    bool (*replay_is_open)() = nullptr;
    bool (*play_select_on_screen)() = nullptr;
    int32_t (*play_select_draws)() = nullptr;
    bool (*replay_pause_menu)() = nullptr;
    void (*ds_press)(uint16_t buttons, int reads) = nullptr;
    // The Controller Pak's neighbours: the notice line, the season mode,
    // the controllers, console RAM (null before the game runs), and save
    // sync's staged imports (put in place through `writer`, which answers
    // whether the pak file now holds the image; 2 when a part failed) and
    // its season files brought back for a restored pak.
    void (*post_notice)(const std::string& text) = nullptr;
    bool (*advanced_mode)() = nullptr;
    bool (*controller_connected)(int port) = nullptr;
    uint8_t* (*monitor_rdram)() = nullptr;
    int (*savesync_apply_staged)(const std::filesystem::path& folder,
                                 bool (*writer)(const std::filesystem::path& pak,
                                                const std::vector<uint8_t>& image)) = nullptr;
    int (*savesync_restore_replaced_seasons)(const std::filesystem::path& folder,
                                             const std::vector<uint8_t>& image) = nullptr;
    // Full backups and resets: the user's Documents folder (empty when there
    // is none), forgetting the stored engine choice, and erasing a secret
    // from the platform's secret store.
    std::filesystem::path (*documents_folder)() = nullptr;
    void (*experience_reset)() = nullptr;
    void (*secure_erase)(const std::string& key) = nullptr;
    // The Reset Data and Controller Pak screens: the launcher (whether it
    // is shown, hiding it, bringing it back), closing the app so that it
    // starts over, and showing a file in the system's file browser.
    bool (*launcher_shown)() = nullptr;
    void (*hide_launcher)() = nullptr;
    void (*show_launcher)() = nullptr;
    void (*restart_fresh)() = nullptr;
    void (*reveal_in_file_browser)(const std::filesystem::path& file) = nullptr;
};

// Null entries are replaced by inert ones.
void set_savestate_services(const SaveStateServices& services);
const SaveStateServices& savestate_services();

// Set while the game is held for the app's stay in the background; the
// replay gate holds the game thread while it is set.
extern std::atomic<bool> background_hold;

} // namespace quarn
