/*
 * Holds the one table of calls through which setup reaches the rest of the program.
 * set_firstrun_services() fills the gaps in a caller's table from a default-built one and then
 * replaces the stored table; firstrun_services() hands out a reference to it. Before the first
 * set, that table holds the defaults.
 */
#include <setup/firstrun_services.hpp>

namespace quarn {

namespace {

FirstRunServices& installed() {
    static FirstRunServices services;
    return services;
}

// Every empty entry of a table takes the inert one.
template <typename Table, typename... Entries>
void keep_inert(Table& table, const Table& inert, Entries... entries) {
    ((table.*entries ? void() : void(table.*entries = inert.*entries)), ...);
}

} // namespace

void set_firstrun_services(FirstRunServices services) {
    const FirstRunServices inert;
    using S = FirstRunServices;
    // An entry missing from these lists stays empty if the caller left it empty, so a new member
    // has to be added here too.
    keep_inert(services, inert, &S::store_rom, &S::stored_rom_path, &S::rom_valid, &S::stored_rom_display_name,
               &S::stored_rom_changed, &S::post_status, &S::mod_game_id, &S::start_game, &S::leave_to_main_menu,
               &S::show_launcher, &S::checkpoint_discard_on_quit, &S::save_then, &S::switch_engine, &S::season_content,
               &S::season_server, &S::season_download, &S::season_game, &S::set_season_game, &S::live_rosters_on,
               &S::set_live_rosters, &S::rosters_check_again, &S::cloud_available, &S::cloud_on, &S::save_sync_update,
               &S::save_sync_showing, &S::save_sync_open, &S::save_sync_open_cloud, &S::export_available,
               &S::export_screen_close, &S::export_screen_open_for_setup);
    using D = DeviceSending;
    keep_inert(services.devices, inert.devices, &D::android_kit_available, &D::iphone_ipa_available,
               &D::iphone_kit_available, &D::state, &D::message, &D::progress, &D::problem, &D::folder,
               &D::ps5_last_address, &D::ps5_stable_label, &D::ps5_stable_tested, &D::ps5_beta_available,
               &D::send_to_ps5, &D::send_to_android, &D::send_to_android_replacing, &D::send_to_iphone,
               &D::save_android_apk, &D::save_iphone_ipa);
    // Replaces rather than merges: a listed entry filled by an earlier call but empty in this one
    // is inert afterwards.
    installed() = std::move(services);
}

const FirstRunServices& firstrun_services() { return installed(); }

} // namespace quarn
