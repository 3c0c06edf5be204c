// What the settings pages and the assignment modal answer for the input
// mapping: the fullscreen toggle, closing the assignment modal, refreshing
// the controls page and the general tab's input settings.
#pragma once

#include <dideveinput/services.hpp>

namespace dideveui {

// The general tab's entries are filled only when that tab exists by now, so
// that the input mapping keeps its own answers otherwise; the fullscreen
// toggle does nothing while there is no graphics tab.
void fill_input_services(dideveinput::Services& services);

} // namespace dideveui
