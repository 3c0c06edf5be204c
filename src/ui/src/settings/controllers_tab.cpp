/*
 * Registers the Players tab, whose page callback creates a ControllersPanel as a child of the page
 * element it is given.
 */
#include "players_panel.hpp"

#include <ui/settings_tabs.hpp>

#include <dideveui/config_modal.hpp>

namespace quarn {

void create_controllers_tab() {
    dideveui::config::create_tab("Players", "players",
                                 [](dideveui::ContextId context, dideveui::Element* page) {
                                     context.create_element<players::ControllersPanel>(page);
                                 },
                                 {}, {});
}

} // namespace quarn
