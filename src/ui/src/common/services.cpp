/*
 * Holds the one set of service callbacks the UI calls. Installing a set first gives each listed
 * empty entry its value from a default-constructed set, so a caller may leave out what it lacks.
 */
#include <ui/services.hpp>

namespace quarn {
namespace {

// Built on first use, so a call during static initialisation already finds a set.
ProductUiServices& installed() {
    static ProductUiServices services;
    return services;
}

// An entry missing from the list passed here stays as the caller set it, null included.
template <typename... Entries>
void keep_inert(ProductUiServices& services, Entries... entries) {
    const ProductUiServices inert;
    ((services.*entries ? void() : void(services.*entries = inert.*entries)), ...);
}

} // namespace

void set_product_ui_services(ProductUiServices services) {
    using S = ProductUiServices;
    keep_inert(services, &S::post_status, &S::post_notice, &S::stored_rom_display_name, &S::settings_row,
               &S::firstrun_unfinished, &S::firstrun_builder_done_seen, &S::other_engine_available,
               &S::other_engine_title, &S::save_sync_now, &S::cloud_sync_available, &S::active_pack_id,
               &S::rosters_status, &S::season_content, &S::create_season_tab, &S::season_arrived,
               &S::season_settings_visibility, &S::request_restart, &S::monitor_rdram, &S::game_frames,
               &S::replay_is_open, &S::replay_keep_presenting);
    installed() = std::move(services);
}

const ProductUiServices& product_ui_services() { return installed(); }

} // namespace quarn
