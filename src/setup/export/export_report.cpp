/*
 * Starts an export and reports how it went. When the game runs and its memory is there,
 * export_rom_go exports at once; otherwise it marks the export as pending and starts the game, and
 * the work is left to a later export_rom_finish.
 */
#include "export_run.hpp"
#include "export_writer.hpp"

#include <setup/export_rom.hpp>
#include <setup/firstrun.hpp>

#include <ui/services.hpp>

#include <dideve/current_game.hpp>
#include <dideveui/mod_game_id.hpp>
#include <dideveui/ui_prompt.hpp>
#include <dideveui/ui_state.hpp>
#include <divederirid/game_status.hpp>

#include <cstdio>

namespace quarn {
namespace {

bool export_pending = false;

} // namespace

void cart::end_pending_export() { export_pending = false; }
bool cart::export_waiting() { return export_pending; }

void export_rom_go() {
    if (divederirid::is_game_started() && product_ui_services().monitor_rdram() != nullptr) {
        export_rom_finish();
        return;
    }
    // Set before the game starts, so that export_waiting already answers true while it comes up.
    export_pending = true;
    std::fprintf(stderr, "[export] starting the game to export from it\n");
    dideveui::update_game_mod_id(product_ui_services().mod_game_id);
    dideve::start_game(product_ui_services().game_id, "");
    dideveui::hide_all_contexts();
}

void export_rom_finish() {
    std::string message;
    std::filesystem::path written;
    const std::string error = cart::export_now(message, written);
    const bool ok = error.empty();
    const std::string report = ok ? message : "The ROM wasn't saved: " + error + ".";
    // The first-run setup gets the result before the user does; when it returns true, no prompt
    // opens here.
    if (firstrun_export_finished(ok, written.string(), report))
        return;
    dideveui::open_info_prompt(
        ok ? "ROM exported" : "Couldn't export", report, "OK", [] {}, dideveui::ButtonStyle::Secondary);
}

std::string cart::export_for_development() {
    std::string message;
    std::filesystem::path written;
    const std::string error = export_now(message, written);
    return error.empty() ? message : error;
}

} // namespace quarn
