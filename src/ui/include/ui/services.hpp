// What the product UI uses of the application shell and of the first-run
// flow: the status line, the stored ROM's name, the builder's row requests,
// the engines, the content and console RAM. The shell sits above this layer,
// so it hands them in once at start-up, before init_config. Every entry
// starts inert: nothing is posted, no ROM, no other engine, no content.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace dideve::config {
class Config;
}

namespace quarn {

struct ProductUiServices {
    std::function<void(const std::string& text)> post_status = [](const std::string&) {};
    std::function<void(const std::string& text)> post_notice = [](const std::string&) {};
    std::function<std::string()> stored_rom_display_name = [] { return std::string(); };
    // A Settings row's request for the builder's next tick.
    std::function<void(int request)> settings_row = [](int) {};
    // Whether the first-run setup still has steps to ask; the launcher shows
    // while it does.
    std::function<bool()> firstrun_unfinished = [] { return true; };
    std::function<void()> firstrun_builder_done_seen = [] {};
    std::function<bool()> other_engine_available = [] { return false; };
    std::function<std::string()> other_engine_title = [] { return std::string("Classic Quarn"); };
    std::function<void()> save_sync_now = [] {};
    // Whether this build has a Cloud Sync server for Sync Now to reach.
    std::function<bool()> cloud_sync_available = [] { return false; };
    std::function<std::string()> active_pack_id = [] { return std::string(); };
    std::function<std::string()> rosters_status = [] { return std::string(); };
    std::function<bool()> season_content = [] { return false; };
    // The Add-Ons tab's: the game choice moves to the current teams when
    // season content first arrives, the settings that depend on it show or
    // hide, and "Restart" asks the shell to start the program again.
    std::function<void()> season_arrived = [] {};
    std::function<void()> season_settings_visibility = [] {};
    std::function<void()> request_restart = [] {};
    // Registers the Teams tab (the "season" settings) in its place among the
    // tabs; without it there is none.
    std::function<void()> create_season_tab = [] {};
    // Registers the "export" settings group of the desktop's ROM export;
    // without it there is none.
    std::function<void()> create_export_tab = [] {};
    // Adds the Rules tab's options that the crews own ("pick_crew"); without
    // it there are none.
    std::function<void(dideve::config::Config& rules)> add_crew_option = [](dideve::config::Config&) {};
    // Adds the Rules tab's CPU options; without it there are none, and the
    // versus screen leaves the CPU's skill to the game.
    std::function<void(dideve::config::Config& rules)> add_cpu_rules = [](dideve::config::Config&) {};
    std::function<bool(uint8_t* rdram, bool season)> cpu_rules_vs_screen = [](uint8_t*, bool) { return false; };
    std::function<uint8_t*()> monitor_rdram = [] { return static_cast<uint8_t*>(nullptr); };
    // The launcher's: the game's ids, the stored ROM's summary and a count
    // that moves each time setup stores one, the first-run rows, the other
    // engine and the install's expiry line.
    std::string game_id;
    std::string mod_game_id;
    std::function<std::string()> firstrun_rom_line = [] { return std::string(); };
    std::function<uint32_t()> stored_rom_changes = [] { return 0u; };
    std::function<void()> firstrun_finish_setup_row = [] {};
    std::function<void(const std::string& trigger, int step)> firstrun_start = [](const std::string&, int) {};
    std::function<bool()> engines_share_rom = [] { return false; };
    std::function<bool()> other_engine_has_rom = [] { return false; };
    std::function<void()> experience_switch = [] {};
    std::function<std::string()> install_expiry_line = [] { return std::string(); };
    // A named value of the two-screen view.
    std::function<void(const std::string& name, float value)> tall_set = [](const std::string&, float) {};
    // Which window is the upper screen of the two-screen view.
    std::function<void(bool first_on_top)> ds_set_swapped = [](bool) {};
    // The settings hold's: game frames shown so far, whether the replay
    // screen is open, and the renderer presenting its last picture.
    std::function<uint64_t()> game_frames = [] { return uint64_t{0}; };
    std::function<bool()> replay_is_open = [] { return false; };
    std::function<void(bool on)> replay_keep_presenting = [](bool) {};
};

// Empty entries keep their inert behaviour.
void set_product_ui_services(ProductUiServices services);
const ProductUiServices& product_ui_services();

} // namespace quarn
