// The device-send jobs; each runs on the send worker and answers true when
// it is done.
#pragma once

#include <string>

namespace quarn::devices {

bool save_iphone_package();
bool save_android_package();
bool send_android_usb(bool replacing);
// Reads which build (stable or beta) from the flag the start set.
bool send_ps5(const std::string& address);
bool ps5_beta_chosen();

} // namespace quarn::devices
