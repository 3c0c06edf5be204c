// The launcher's row that runs the builder again, one body per platform:
// Windows offers it beside Add-Ons while a ROM is stored; elsewhere the
// builder is the General settings' row alone.
#pragma once

#include <dideveui/launcher_menu.hpp>

namespace quarn::launcher {

// Adds the row to the launcher's rows; none where the platform has none.
dideveui::GameOption* add_builder_row(dideveui::GameOptionsMenu* options);

} // namespace quarn::launcher
