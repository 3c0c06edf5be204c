// The Mods settings tab: its page is the mod menu of the current mod game.
#pragma once

#include <string>

namespace dideveui::config {

namespace mods {
inline const std::string id = "mods";
inline const std::string tab_name = "Mods";
} // namespace mods

void create_mods_tab(const std::string& tab_name);

} // namespace dideveui::config
