// The one way messages of work done off the UI thread (an install of picked
// add-ons, the season download) reach the Add-Ons tab: the latest message
// waits under a lock until the tab's next frame takes it.
#pragma once

#include <optional>
#include <string>

namespace quarn::addons_handover {

void post(const std::string& message);
// The message posted since the last take, if any.
std::optional<std::string> take();

} // namespace quarn::addons_handover
