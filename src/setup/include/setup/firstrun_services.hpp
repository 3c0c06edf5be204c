// What the first-run flow uses of the layers above it: the ROM store, the
// game and the launcher, the season pack and rosters, save sync, the engine
// switch and sending to other devices. The shell hands them in once at
// start; every entry starts inert (nothing stored, nothing available,
// nothing running), so that a missing one never loses what the user has.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace quarn {

// Sending the game to a phone, a handheld or a PS5. Each send returns at
// once; its state then reads 2 when it succeeded and 3 when it failed,
// anything lower while it runs.
struct DeviceSending {
    std::function<bool()> android_kit_available = [] { return false; };
    std::function<bool()> iphone_ipa_available = [] { return false; };
    std::function<bool()> iphone_kit_available = [] { return false; };
    std::function<int()> state = [] { return 3; };
    std::function<std::string()> message = [] { return std::string("This device can't send to another."); };
    std::function<std::string()> progress = [] { return std::string(); };
    std::function<std::string()> problem = [] { return std::string(); };
    std::function<std::filesystem::path()> folder = [] { return std::filesystem::path(); };
    std::function<std::string()> ps5_last_address = [] { return std::string(); };
    std::function<std::string()> ps5_stable_label = [] { return std::string(); };
    std::function<bool()> ps5_stable_tested = [] { return false; };
    std::function<bool()> ps5_beta_available = [] { return false; };
    std::function<void(const std::string& address, bool beta)> send_to_ps5 = [](const std::string&, bool) {};
    std::function<void()> send_to_android = [] {};
    std::function<void()> send_to_android_replacing = [] {};
    std::function<void()> send_to_iphone = [] {};
    std::function<void()> save_android_apk = [] {};
    std::function<void()> save_iphone_ipa = [] {};
};

struct FirstRunServices {
    // The stored ROM: `kind` 2 damaged, 3 unreadable, any other the wrong
    // game; `message` says it to the user.
    std::function<bool(const std::filesystem::path& path, int& kind, std::string& message)> store_rom =
        [](const std::filesystem::path&, int& kind, std::string& message) {
            kind = 3;
            message.clear();
            return false;
        };
    std::function<std::filesystem::path()> stored_rom_path = [] { return std::filesystem::path(); };
    std::function<bool()> rom_valid = [] { return false; };
    std::function<std::string()> stored_rom_display_name = [] { return std::string(); };
    // The stored ROM changed: what shows it reads it again.
    std::function<void()> stored_rom_changed = [] {};
    std::function<void(const std::string& text)> post_status = [](const std::string&) {};

    // The game and the launcher; the mod game id names the game to the
    // Settings.
    std::function<std::string()> mod_game_id = [] { return std::string(); };
    std::function<void()> start_game = [] {};
    std::function<void()> leave_to_main_menu = [] {};
    std::function<void()> show_launcher = [] {};
    std::function<void()> checkpoint_discard_on_quit = [] {};
    // Saves now and calls back with the outcome; false when nothing can be
    // saved.
    std::function<bool(std::function<void(bool)> done)> save_then = [](std::function<void(bool)>) { return false; };
    std::function<void()> switch_engine = [] {};

    // The season pack, the game's teams and the rosters.
    std::function<bool()> season_content = [] { return false; };
    // Whether this build names a server to download the season from.
    std::function<bool()> season_server = [] { return true; };
    // Starts the season download; false while one already runs.
    std::function<bool(std::function<void(bool ok, const std::string& message)> done)> season_download =
        [](std::function<void(bool, const std::string&)> done) {
            done(false, "");
            return true;
        };
    // The season settings' game: 0 today's teams, 1 the game's 1999 teams.
    std::function<int()> season_game = [] { return 0; };
    std::function<void(int game)> set_season_game = [](int) {};
    std::function<bool()> live_rosters_on = [] { return false; };
    std::function<void(bool on)> set_live_rosters = [](bool) {};
    std::function<void()> rosters_check_again = [] {};

    // Save sync and its screens.
    std::function<bool()> cloud_available = [] { return false; };
    std::function<bool()> cloud_on = [] { return false; };
    std::function<void()> save_sync_update = [] {};
    std::function<bool()> save_sync_showing = [] { return false; };
    std::function<void()> save_sync_open = [] {};
    std::function<void()> save_sync_open_cloud = [] {};

    // The Export ROM screen, whose step the builder's N64 target needs.
    std::function<bool()> export_available = [] { return false; };
    std::function<void()> export_screen_close = [] {};
    // Opens it for the setup: `back` runs when the user leaves it without
    // exporting, `exported` when Export is pressed.
    std::function<void(const std::string& note, std::function<void()> back, std::function<void()> exported)>
        export_screen_open_for_setup = [](const std::string&, std::function<void()>, std::function<void()>) {};

    DeviceSending devices;
};

// Empty entries keep their inert behaviour.
void set_firstrun_services(FirstRunServices services);
const FirstRunServices& firstrun_services();

} // namespace quarn
