#include <dideveui/config_modal.hpp>
#include <dideveui/config_page_controls.hpp>
#include <dideveui/controls_tab.hpp>

#include <dideve/config_path.hpp>
#include <dideveinput/profiles.hpp>

namespace dideveui::config {

void create_controls_tab(const std::string& tab_name) {
    create_tab(
        tab_name, controls::id,
        [](ContextId context, Element* parent) { context.create_element<ConfigPageControls>(parent); }, {},
        // A failed write keeps the bindings in memory; the next leave tries
        // again.
        [](TabCloseContext) {
            dideveinput::profiles::save_controls_config((dideve::get_config_path() / "controls.json").string());
        });
}

} // namespace dideveui::config
