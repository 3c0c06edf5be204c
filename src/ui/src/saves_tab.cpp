/*
 * Builds the Saves tab from entries that other code registers. Registration must come before
 * create_saves_tab, which runs the list once, in the order added.
 */
#include <ui/settings_tabs.hpp>

#include <dideveui/config_modal.hpp>

namespace quarn {
namespace {

std::vector<std::function<void(dideve::config::Config&)>>& entry_adders() {
    // Built on first use, so registering during static initialisation works too.
    static std::vector<std::function<void(dideve::config::Config&)>> adders;
    return adders;
}

} // namespace

void saves_tab_add_entries(std::function<void(dideve::config::Config&)> entries) {
    entry_adders().push_back(std::move(entries));
}

void saves_tab_entries(dideve::config::Config& saves) {
    for (const auto& entries : entry_adders())
        entries(saves);
}

void create_saves_tab() { saves_tab_entries(dideveui::config::create_config_tab("Saves", "saves", false)); }

} // namespace quarn
