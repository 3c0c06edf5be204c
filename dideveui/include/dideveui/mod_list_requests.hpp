// Requests to the mod menu from code that does not know whether one exists;
// without a menu they do nothing.
#pragma once

namespace dideveui {

// Asks the menu to refresh its list at its next update, rescanning the
// mods folder first when `rescan` is set.
void update_mod_list(bool rescan);

} // namespace dideveui
