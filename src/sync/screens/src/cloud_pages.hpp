// The Cloud Sync pages: off, just turned on, on with its slot and last
// sync, the full code, the slots, switching, turning off, Add a Device's
// number and the join pad. Each returns its back action's code.
#pragma once

#include <setup/firstrun_ui.hpp>

#include <chrono>
#include <cstdint>
#include <string>

namespace quarn::sync_screens {

// False for a page that is not one of Cloud Sync's.
bool cloud_page(firstrun_ui::Screen& screen, int& back);
// "just now", "12 minutes ago" and so on; "not yet" for 0.
std::string synced_when(int64_t last_sync, int64_t now);
// "Works once, for 1:05 more. …", or empty when no time is left.
std::string offer_note(std::chrono::steady_clock::time_point now);

} // namespace quarn::sync_screens
