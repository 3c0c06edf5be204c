// What the settings pages and the assignment modal answer for the input
// mapping: the fullscreen toggle, closing the assignment modal, refreshing
// the controls page, the general tab's input settings, and the files
// dropped on the window, which the mod installer takes.
#pragma once

#include <dideveinput/services.hpp>

namespace dideveui {

// The general tab's entries are filled only when that tab exists by now, so
// that the input mapping keeps its own answers otherwise; the fullscreen
// toggle does nothing while there is no graphics tab.
void fill_input_services(dideveinput::Services& services);

} // namespace dideveui
