#include <quarn/content_services.hpp>
#include <quarn/firstrun_services.hpp>
#include <quarn/install_expiry.hpp>
#include <quarn/notices.hpp>
#include <quarn/other_engine.hpp>
#include <quarn/product.hpp>
#include <quarn/rom_display_name.hpp>
#include <quarn/rom_import.hpp>
#include <quarn/save_sync_screens.hpp>
#include <quarn/settings_services.hpp>
#include <quarn/dev_monitor.hpp>
#include <quarn/game_entry.hpp>

#include <crew/crew_flow.hpp>
#include <presentation/ds_mode.hpp>
#include <season/adv_mode.hpp>
#include <season/cpu_rules.hpp>
#include <quarn/frame_stats.hpp>
#include <quarn/quit_resume_neighbours.hpp>

#include <ui/services.hpp>

// The shell's share of the product UI: the status line and notices, the game and its
// stored ROM's name, the builder's requests and the first-run questions, the
// other engine, the install's expiry, the two-screen view, console RAM, the
// run's content pack, the season content with its rosters and Teams tab, and
// the frames and replay screen the settings hold asks about, the settings'
// Sync Now and the crews' switch on the Rules tab.
void quarn::install_product_ui_services() {
    ProductUiServices services;
    services.post_status = post_status;
    services.post_notice = post_notice;
    services.stored_rom_display_name = stored_rom_display_name;
    services.settings_row = firstrun_settings_row;
    services.firstrun_unfinished = firstrun_unfinished;
    services.firstrun_rom_line = firstrun_rom_line;
    services.stored_rom_changes = [] { return stored_rom_changes.load(); };
    services.firstrun_finish_setup_row = firstrun_finish_setup_row;
    services.firstrun_start = firstrun_start;
    services.firstrun_builder_done_seen = firstrun_builder_done_seen;
    services.other_engine_available = other_engine_available;
    services.other_engine_title = other_engine_title;
    services.engines_share_rom = engines_share_rom;
    services.other_engine_has_rom = other_engine_has_rom;
    services.experience_switch = experience_switch;
    services.install_expiry_line = install_expiry_line;
    services.game_id = game_id;
    services.mod_game_id = mod_game_id;
    services.monitor_rdram = monitor_rdram;
    services.active_pack_id = active_pack_id;
    services.tall_set = tall_set;
    services.ds_set_swapped = ds_set_swapped;
    services.rosters_status = rosters_status;
    services.season_content = season_content;
    services.create_season_tab = create_season_tab;
    services.season_arrived = season_arrived;
    services.season_settings_visibility = original_settings_visibility;
    services.request_restart = request_restart;
    services.create_export_tab = create_export_tab;
    services.add_crew_option = add_crew_option;
    services.add_cpu_rules = add_cpu_rules;
    services.cpu_rules_vs_screen = cpu_rules_vs_screen;
    services.game_frames = game_frames;
    services.replay_is_open = replay_is_open;
    services.replay_keep_presenting = quarn_replay_keep_presenting;
    services.save_sync_now = save_sync_now;
    services.cloud_sync_available = save_sync_cloud_available;
    set_product_ui_services(std::move(services));
}
