/*
 * Registers the mods tab, whose content is a ModMenu created when the tab's builder callback runs.
 */
#include <dideveui/config_modal.hpp>
#include <dideveui/mod_menu.hpp>
#include <dideveui/mods_tab.hpp>

namespace dideveui::config {

void create_mods_tab(const std::string& tab_name)
{
    create_tab(
        tab_name, mods::id, [](ContextId context, Element* parent) { context.create_element<ModMenu>(parent); }, {},
        {});
}

} // namespace dideveui::config
