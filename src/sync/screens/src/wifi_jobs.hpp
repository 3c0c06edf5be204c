// Sync over Wi-Fi's jobs and prompts: sending this device's saves, getting
// the other device's by its code (or at a typed address), and the two
// on-screen keyboards that ask for the code and the address.
#pragma once

#include <string>

namespace quarn::sync_screens {

void start_wifi_send();
void start_wifi_get(const std::string& code, const std::string& address);
void open_wifi_keyboard();
void open_address_keyboard();

} // namespace quarn::sync_screens
