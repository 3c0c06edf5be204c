// The UI as far as the two-screen panel's tests need it: the settings modal
// the main draw looks for (built once per run, as the UI's start does), a
// UI state, and no panel movers or panel on the main screen left from an
// earlier test.
#pragma once

#include <dideveui/config_modal.hpp>
#include <dideveui/ds_panel.hpp>
#include <dideveui/presentation_extras_placeholder.hpp>
#include <dideveui/ui_context.hpp>
#include <dideveui/ui_state.hpp>

namespace dideveui_test {

// The UI state exists from the first shown context on.
inline void start_ui_state()
{
    dideveui::ContextId context = dideveui::create_context();
    dideveui::show_context(context, "");
    dideveui::hide_context(context);
    dideveui::destroy_context(context);
}

inline void start_ds_panel_ui()
{
    static const bool settings_built = [] {
        dideveui::config::finalize();
        dideveui::config::init_modal();
        return true;
    }();
    (void)settings_built;
    start_ui_state();
    dideveui::ds_panel_move(nullptr, 0);
    quarn_ds_panel_first = 0;
}

} // namespace dideveui_test
