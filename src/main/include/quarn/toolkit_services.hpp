// What the shell hands the UI toolkit of the platform layer.
#pragma once

namespace quarn {

// Before the launcher's first page, whose mod menu shows the mods folder.
void install_toolkit_services();

} // namespace quarn
