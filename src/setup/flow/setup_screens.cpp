/*
 * Picks the screen for the run's current step: the four builders are asked in turn and the first
 * that returns one wins, while the export step goes to its own screen instead.
 */
#include "setup_screens.hpp"

#include <divederirid/game_status.hpp>
#include <dideveui/launcher_menu.hpp>
#include <dideveui/ui_state.hpp>

namespace quarn::firstrun {

// The launcher's context before it exists.
constexpr dideveui::ContextId no_launcher{0xFFFFFFFF};

void show_step() {
    static int32_t last_asked = idle;
    const int32_t step = state().step;
    if (step == idle || step == customize || step == leave_game || step == cloud_wait || step > cloud)
        return;
    if (step == export_rom) {
        ask_export();
        last_asked = step;
        return;
    }
    std::optional<firstrun_ui::Screen> screen = start_screen(step);
    if (!screen)
        screen = question_screen(step);
    if (!screen)
        screen = sending_screen(step);
    if (!screen)
        screen = export_screen(step);
    if (!screen)
        return;
    // This test needs the step asked before, so last_asked is set only after it. Sending drawn
    // again right after sending logs nothing, and season_download never logs here.
    if (step != season_download && !(step == sending && last_asked == sending))
        log("asked %s", step_name(step));
    last_asked = step;
    const dideveui::ContextId launcher = dideveui::get_launcher_context_id();
    if (!divederirid::is_game_started() && launcher != no_launcher && dideveui::is_context_shown(launcher))
        dideveui::hide_context(launcher);
    firstrun_ui::show(*screen);
}

} // namespace quarn::firstrun
