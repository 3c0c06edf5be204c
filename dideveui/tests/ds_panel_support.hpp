// The UI as far as the two-screen panel's tests need it: the settings modal
// the main draw looks for (built once per run, as the UI's start does), a
// UI state, and no panel movers or panel on the main screen left from an
// earlier test.
#pragma once

#include <dideveui/config_modal.hpp>
#include <dideveui/ds_panel.hpp>
#include <dideveui/ui_context.hpp>
#include <dideveui/ui_state.hpp>
#include <lantern/frames/lantern_second_screen.hpp>

#include <stdexcept>

namespace dideveui_test {

// The UI state exists from the first shown context on.
inline void start_ui_state() {
    dideveui::ContextId context = dideveui::create_context();
    dideveui::show_context(context, "");
    dideveui::hide_context(context);
    dideveui::destroy_context(context);
}

inline void start_ds_panel_ui() {
    static const bool configs_loaded = [] {
        dideveui::config::finalize();
        return true;
    }();
    (void)configs_loaded;
    // A test that ends the UI takes the settings modal with it.
    try {
        dideveui::config::get_config_context_id();
    } catch (const std::runtime_error&) {
        dideveui::config::init_modal();
    }
    start_ui_state();
    dideveui::ds_panel_move(nullptr, 0);
    quarn_ds_panel_first = 0;
}

} // namespace dideveui_test
