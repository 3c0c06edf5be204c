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

namespace quarn {

struct SaveStateServices {
    // The status line: a text, a text held until released, the release.
    void (*post_status)(const std::string& text) = nullptr;
    void (*post_status_held)(const std::string& text) = nullptr;
    void (*release_status)() = nullptr;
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
};

// Null entries are replaced by inert ones.
void set_savestate_services(const SaveStateServices& services);
const SaveStateServices& savestate_services();

// Set while the game is held for the app's stay in the background; the
// replay gate holds the game thread while it is set.
extern std::atomic<bool> background_hold;

} // namespace quarn
