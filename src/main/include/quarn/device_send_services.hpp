// Hands device sending the program's folders, status line, season pack and
// file browser.
#pragma once

namespace quarn {

void install_device_send_services();

} // namespace quarn
