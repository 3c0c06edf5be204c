// The Mods settings tab's id: the mod menu of the current mod game is the
// page of a tab of this id, where a program registers one, and dropped mod
// files select it.
#pragma once

#include <string>

namespace dideveui::config {

namespace mods {
inline const std::string id = "mods";
inline const std::string tab_name = "Mods";
} // namespace mods

} // namespace dideveui::config
