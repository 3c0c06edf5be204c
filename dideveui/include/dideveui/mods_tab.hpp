// The id of the settings tab that holds the mod menu.
#pragma once

#include <string>

namespace dideveui::config::mods {

inline const std::string id = "mods";

} // namespace dideveui::config::mods
