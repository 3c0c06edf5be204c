// The Controls settings tab: its page is the controls page, and leaving the
// tab writes the input bindings to "controls.json" in the configuration
// folder. The bindings themselves live in the input mapping's profiles.
#pragma once

#include <string>

namespace dideveui::config {

namespace controls {
inline const std::string id = "controls";
inline const std::string tab_name = "Controls";
} // namespace controls

void create_controls_tab(const std::string& tab_name);

} // namespace dideveui::config
